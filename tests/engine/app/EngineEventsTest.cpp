/*
 * Tests the engine's event queue. Handlers subscribe with a type filter, Post queues a copy of an
 * event, and Process hands pending events to subscribers in the order they subscribed. Handler
 * appends to the shared g_log on each dispatch and on its destruction. CountedEvent keeps
 * g_liveEvents equal to the number of its live objects. Together they let each test check both the
 * call order and object lifetimes, and the fixture resets both globals before every test because
 * they outlive a single test.
 */
#include "engine/app/EngineEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KQEngine;

namespace
{

// Ordered record of dispatches ("name:type", then "name done") and destructions ("~name") from all
// handlers; tests compare it as a whole.
std::vector<std::string> g_log;
// Constructions minus destructions of CountedEvent; the queue's copies count too, so an event left
// behind or freed twice shows as a wrong total.
int g_liveEvents = 0;

struct CountedEvent : CEvent
{
    explicit CountedEvent(int type) : CEvent(type) { ++g_liveEvents; }
    // Clone goes through this copy constructor, so the queued copy is counted like the caller's
    // original.
    CountedEvent(const CountedEvent& o) : CEvent(o.m_Type) { ++g_liveEvents; }
    ~CountedEvent() override { --g_liveEvents; }
    CEvent* Clone() const override { return new CountedEvent(*this); }
};

// Records what it sees; may run an extra action on the event.
struct Handler : IEventHandler
{
    // Tests create handlers with new and never delete them; the "~name" entries show the queue
    // destroying them. result is returned from every dispatch, and action runs mid-dispatch so
    // tests can unsubscribe or post from inside a handler.
    Handler(std::string name, int result, std::function<void(Handler&)> action = {})
        : name(std::move(name)), result(result), action(std::move(action))
    {
    }
    ~Handler() override { g_log.push_back("~" + name); }
    int HandleEvent(const CEvent& e) override
    {
        g_log.push_back(name + ":" + std::to_string(e.GetType()));
        if (action)
            action(*this);
        // Touches the handler after the action, so a handler destroyed too early shows.
        g_log.push_back(name + " done");
        return result;
    }
    // Compares by address only.
    bool Matches(const void* identity) const override { return identity == static_cast<const void*>(this); }

    std::string name;
    int result;
    std::function<void(Handler&)> action;
};

class EngineEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_log.clear();
        g_liveEvents = 0;
    }
    CEventQueue queue;
};

} // namespace

TEST_F(EngineEvents, FrameEventWithoutSubscribersLeavesNothingBehind)
{
    // No subscriber wants this type, yet Process must still drain it and register nothing.
    queue.Post(CGameMessageEvent(kFrameEventType, 0, 0, 0));
    EXPECT_EQ(queue.PendingCount(), 1u);
    queue.Process();
    EXPECT_EQ(queue.PendingCount(), 0u);
    EXPECT_EQ(queue.SubscriberCount(), 0u);

    // The engine's own queue, as the main loop drives it.
    appPostFrameEvent();
    // Posting through the app function leaves nothing pending on the global queue.
    EXPECT_EQ(GetEventQueue().PendingCount(), 0u);
}

TEST_F(EngineEvents, FiltersSelectTheEventType)
{
    queue.Subscribe(new Handler("frame", 0), kFrameEventType);
    queue.Subscribe(new Handler("other", 0), 0x123);
    // Filter 0 takes every type, and 0x123 rejects the frame event; the log follows subscription
    // order, so "frame" comes before "all".
    queue.Subscribe(new Handler("all", 0), 0);
    queue.Post(CGameMessageEvent(kFrameEventType, 0, 0, 0));
    queue.Process();
    std::vector<std::string> want = {"frame:131328", "frame done", "all:131328", "all done"};
    EXPECT_EQ(g_log, want);
}

TEST_F(EngineEvents, ConsumingHandlerStopsTheDispatchAndTheEventIsDestroyed)
{
    // A nonzero result consumes the event, so "second" is never called.
    queue.Subscribe(new Handler("first", 1), 0);
    queue.Subscribe(new Handler("second", 0), 0);
    {
        CountedEvent e(7);
        queue.Post(e);
        EXPECT_EQ(g_liveEvents, 2); // the caller's and the queued copy
        queue.Process();
        // Only the caller's e remains, so Process deleted the queued copy once it was consumed.
        EXPECT_EQ(g_liveEvents, 1);
    }
    std::vector<std::string> want = {"first:7", "first done"};
    EXPECT_EQ(g_log, want);
}

TEST_F(EngineEvents, UnsubscribedDuringDispatchMissesTheEvent)
{
    auto* victim = new Handler("victim", 0);
    // killer runs first and removes victim before its turn; victim never sees the event and is
    // destroyed, as "~victim" shows.
    queue.Subscribe(new Handler("killer", 0, [&](Handler&) { queue.Unsubscribe(victim); }), 0);
    queue.Subscribe(victim, 0);
    queue.Post(CGameMessageEvent(1, 0, 0, 0));
    queue.Process();
    std::vector<std::string> want = {"killer:1", "killer done", "~victim"};
    EXPECT_EQ(g_log, want);
    // Only killer is still subscribed.
    EXPECT_EQ(queue.SubscriberCount(), 1u);
}

TEST_F(EngineEvents, HandlerUnsubscribingItselfLivesUntilItsDispatchReturns)
{
    // Unsubscribing itself mid-dispatch must not destroy the handler at once: "self done" and all
    // of "next" are logged before "~self".
    queue.Subscribe(new Handler("self", 0, [&](Handler& h) { queue.Unsubscribe(&h); }), 0);
    queue.Subscribe(new Handler("next", 0), 0);
    queue.Post(CGameMessageEvent(1, 0, 0, 0));
    queue.Process();
    std::vector<std::string> want = {"self:1", "self done", "next:1", "next done", "~self"};
    EXPECT_EQ(g_log, want);
    EXPECT_EQ(queue.SubscriberCount(), 1u);
}

TEST_F(EngineEvents, EventsPostedWhileProcessingRunInTheSameCall)
{
    bool posted = false;
    queue.Subscribe(new Handler("h", 0,
                                [&](Handler&)
                                {
                                    // Guard so only the first event posts another; without it
                                    // every new event would post one more.
                                    if (!posted)
                                    {
                                        posted = true;
                                        queue.Post(CGameMessageEvent(2, 0, 0, 0));
                                    }
                                }),
                    0);
    queue.Post(CGameMessageEvent(1, 0, 0, 0));
    queue.Process();
    // The event posted during dispatch is handled in the same Process call, and nothing is left
    // pending.
    std::vector<std::string> want = {"h:1", "h done", "h:2", "h done"};
    EXPECT_EQ(g_log, want);
    EXPECT_EQ(queue.PendingCount(), 0u);
}
