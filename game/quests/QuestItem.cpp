#include "game/quests/QuestItem.h"

namespace Game
{
namespace
{
// Worked on: no more orders, and the glow goes at once.
void StopForWork(MapObject& object)
{
    object.NormalSelectable = false;
    object.glowOnHover = false;
}
} // namespace

void QuestItem::OnWorkStart(Handle<>)
{
    StopForWork(*this);
}

void QuestItem::OnWorkProgress(Handle<>) {}

void QuestItem::OnWorkDone(Handle<>) {}

// Other map objects (pick-ups, road stones) take the same start for their work.
int32_t QuestItem::CallOnWorkStart(__BaseClass__* target, Handle<> task)
{
    if (auto* item = dynamic_cast<QuestItem*>(target))
        item->OnWorkStart(task);
    else if (auto* object = dynamic_cast<MapObject*>(target))
        StopForWork(*object);
    return 0;
}

int32_t QuestItem::CallOnWorkProgress(__BaseClass__* target, Handle<> task)
{
    if (auto* item = dynamic_cast<QuestItem*>(target))
        item->OnWorkProgress(task);
    return 0;
}

int32_t QuestItem::CallOnWorkDone(__BaseClass__* target, Handle<> task)
{
    if (auto* item = dynamic_cast<QuestItem*>(target))
        item->OnWorkDone(task);
    return 0;
}
} // namespace Game
