#include "game/quests/QuestItem.h"

namespace Game
{

void QuestItem::OnWorkStart(Handle<>) {}

void QuestItem::OnWorkProgress(Handle<>) {}

void QuestItem::OnWorkDone(Handle<>) {}

int32_t QuestItem::CallOnWorkStart(__BaseClass__* target, Handle<> task)
{
    static_cast<QuestItem*>(target)->OnWorkStart(task);
    return 0;
}

int32_t QuestItem::CallOnWorkProgress(__BaseClass__* target, Handle<> task)
{
    static_cast<QuestItem*>(target)->OnWorkProgress(task);
    return 0;
}

int32_t QuestItem::CallOnWorkDone(__BaseClass__* target, Handle<> task)
{
    static_cast<QuestItem*>(target)->OnWorkDone(task);
    return 0;
}
} // namespace Game
