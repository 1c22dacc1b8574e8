/*
 * Gives the field list for one information window, read in Plain mode with no reset first.
 */
#include "game/metadata/InfoWindow.h"

namespace MetadataNative
{
const MetaSchema& InfoWindowTip::Schema()
{
    // Only Trigger carries a text table, kInfoWindowTriggerTexts, whose positions are the
    // InfoWindowTrigger codes; for example, "FoodGE" is code 3.
    static const MetaSchema schema{MetaReadMode::Plain,
                                   {
                                       {u"Text", &InfoWindowTip::Text},
                                       {u"Margin", &InfoWindowTip::Margin},
                                       {u"Images", &InfoWindowTip::Images},
                                       {u"Delay", &InfoWindowTip::Delay},
                                       {u"Trigger", &InfoWindowTip::Trigger, kInfoWindowTriggerTexts},
                                       {u"Value", &InfoWindowTip::Value},
                                   }};
    return schema;
}
} // namespace MetadataNative
