#include "game/obstacles/PartialStructure.h"

#include "game/level/ObjectSelection.h"

namespace Game
{
PartialStructure::PartialStructure()
{
    hittable = true;
    glowOnHover = true;
    NormalSelectable = true;
    TutorialDoneWhenEmpty = true;
    Selection->big = true;
}

void PartialStructure::OnWorkStart(Handle<>) {}

void PartialStructure::OnWorkProgress(Handle<>) {}

void PartialStructure::OnWorkDone(Handle<>) {}

int32_t PartialStructure::CallOnWorkStart(__BaseClass__* target, Handle<> task)
{
    static_cast<PartialStructure*>(target)->OnWorkStart(task);
    return 0;
}

int32_t PartialStructure::CallOnWorkProgress(__BaseClass__* target, Handle<> task)
{
    static_cast<PartialStructure*>(target)->OnWorkProgress(task);
    return 0;
}

int32_t PartialStructure::CallOnWorkDone(__BaseClass__* target, Handle<> task)
{
    static_cast<PartialStructure*>(target)->OnWorkDone(task);
    return 0;
}
} // namespace Game
