/*
 * Keeps a list of owned handlers, each with a type filter, and a queue of cloned events. Post
 * copies an event into the queue between the pending-lock calls, and Process takes events out one
 * at a time and hands each to Dispatch. Dispatch walks the subscribers in subscription order until
 * one consumes the event. Unsubscribe only nulls records, and each Dispatch removes those null
 * slots afterwards. appPostFrameEvent posts the frame event to the engine queue and processes it
 * at once.
 */
#include "engine/app/EngineEvents.h"

#include <algorithm>

namespace KQEngine
{

void CEventQueue::Subscribe(IEventHandler* handler, int filter)
{
    m_Subscribers.push_back(std::make_shared<CEventSubscriber>(handler, filter));
}

void CEventQueue::Unsubscribe(const void* identity)
{
    // Every matching record is cleared, not just the first; a record still held by a running
    // Dispatch's snapshot lives until that dispatch ends.
    for (auto& entry : m_Subscribers)
        if (entry && entry->handler->Matches(identity))
            entry.reset();
}

void CEventQueue::Post(const CEvent& event)
{
    LockPending();
    m_Pending.emplace_back(event.Clone());
    UnlockPending();
}

void CEventQueue::Process()
{
    for (;;)
    {
        std::unique_ptr<CEvent> event;
        LockPending();
        if (!m_Pending.empty())
        {
            // The event is taken out while the lock is held and dispatched after unlocking, so
            // handlers may Post; anything they post is picked up by a later turn of this loop.
            event = std::move(m_Pending.front());
            m_Pending.pop_front();
        }
        UnlockPending();
        if (!event)
            return;
        Dispatch(*event);
    }
}

void CEventQueue::Dispatch(const CEvent& event)
{
    // Iterating a copy keeps the loop valid if a handler subscribes, which may reallocate the
    // vector; handlers added during this dispatch first see the next event.
    std::vector<std::shared_ptr<CEventSubscriber>> snapshot = m_Subscribers;
    for (const auto& sub : snapshot)
    {
        if (!sub)
            continue;
        if (sub->filter != 0 && sub->filter != event.GetType())
            continue;
        // A record reset by Unsubscribe is still alive in the snapshot, but its slot in
        // m_Subscribers is now null, so the search fails and it is skipped.
        if (std::find(m_Subscribers.begin(), m_Subscribers.end(), sub) == m_Subscribers.end())
            continue; // unsubscribed during this dispatch
        if (sub->handler->HandleEvent(event) != 0)
            break;
    }
    m_Subscribers.erase(std::remove(m_Subscribers.begin(), m_Subscribers.end(), nullptr),
                        m_Subscribers.end());
}

std::size_t CEventQueue::SubscriberCount() const
{
    return static_cast<std::size_t>(std::count_if(m_Subscribers.begin(), m_Subscribers.end(),
                                                  [](const auto& s) { return s != nullptr; }));
}

CEventQueue& GetEventQueue()
{
    static CEventQueue queue;
    return queue;
}

} // namespace KQEngine

void appPostFrameEvent()
{
    KQEngine::CGameMessageEvent event(KQEngine::kFrameEventType, 0, 0, 0);
    KQEngine::CEventQueue& queue = KQEngine::GetEventQueue();
    queue.Post(event);
    queue.Process();
}
