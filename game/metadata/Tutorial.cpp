/*
 * Builds the tutorial tip's read table and its copy. The copy constructor first runs the default
 * one, so the new tip gets its own record setup from Construct. CopyFrom then assigns the nine
 * data fields.
 */
#include "game/metadata/Tutorial.h"

namespace MetadataNative
{
TutorialTip::TutorialTip(const TutorialTip& other) : TutorialTip()
{
    CopyFrom(other);
}

// Assigns only the nine fields that Schema lists and leaves alone the record state that Construct
// set. A field added to TutorialTip must go into both lists, or copies will not carry it.
void TutorialTip::CopyFrom(const TutorialTip& other)
{
    Text = other.Text;
    Type = other.Type;
    ZoneID = other.ZoneID;
    Delay = other.Delay;
    Trigger = other.Trigger;
    TriggerValue = other.TriggerValue;
    WaitObject = other.WaitObject;
    WaitClickable = other.WaitClickable;
    IsImportant = other.IsImportant;
}

const MetaSchema& TutorialTip::Schema()
{
    // Plain mode, so there is no reset before reading. Type and Trigger take text arrays: the text
    // Info stores 2, and FoodGE also stores 2 in its own array.
    static const MetaSchema schema{MetaReadMode::Plain,
                                   {
                                       {u"Text", &TutorialTip::Text},
                                       {u"Type", &TutorialTip::Type, kTipTypeTexts},
                                       {u"ZoneID", &TutorialTip::ZoneID},
                                       {u"Delay", &TutorialTip::Delay},
                                       {u"Trigger", &TutorialTip::Trigger, kTutorialTriggerTexts},
                                       {u"TriggerValue", &TutorialTip::TriggerValue},
                                       {u"WaitObject", &TutorialTip::WaitObject},
                                       {u"WaitClickable", &TutorialTip::WaitClickable},
                                       {u"IsImportant", &TutorialTip::IsImportant},
                                   }};
    return schema;
}
} // namespace MetadataNative
