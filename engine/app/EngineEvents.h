#pragma once

#include <deque>
#include <memory>
#include <vector>

namespace KQEngine
{

class CEvent
{
public:
    explicit CEvent(int type) : m_Type(type) {}
    virtual ~CEvent() = default;
    virtual CEvent* Clone() const = 0;
    int GetType() const { return m_Type; }

protected:
    int m_Type;
};

class CGameMessageEvent : public CEvent
{
public:
    CGameMessageEvent(int type, int param1, int param2, int param3)
        : CEvent(type), m_Param1(param1), m_Param2(param2), m_Param3(param3)
    {
    }
    CEvent* Clone() const override { return new CGameMessageEvent(m_Type, m_Param1, m_Param2, m_Param3); }

    int m_Param1;
    int m_Param2;
    int m_Param3;
};

// The per-frame event the main loop posts every turn.
constexpr int kFrameEventType = 0x20100;

class IEventHandler
{
public:
    virtual ~IEventHandler() = default;
    // Nonzero consumes the event: later handlers do not see it.
    virtual int HandleEvent(const CEvent& event) = 0;
    // Finds the handler again for Unsubscribe.
    virtual bool Matches(const void* identity) const = 0;
};

class IEventManager
{
public:
    virtual ~IEventManager() = default;
    virtual void Subscribe(IEventHandler* handler, int filter) = 0;
    virtual void Unsubscribe(const void* identity) = 0;
};

class CEventQueue : public IEventManager
{
public:
    struct CEventSubscriber
    {
        CEventSubscriber(IEventHandler* h, int f) : handler(h), filter(f) {}
        std::unique_ptr<IEventHandler> handler;
        int filter; // 0 takes every type
    };

    CEventQueue() = default;
    CEventQueue(const CEventQueue&) = delete;
    CEventQueue& operator=(const CEventQueue&) = delete;
    ~CEventQueue() override = default;

    // Takes ownership of the handler.
    void Subscribe(IEventHandler* handler, int filter) override;
    void Unsubscribe(const void* identity) override;
    virtual void LockPending() {}
    virtual void UnlockPending() {}
    // Queues a copy; the caller keeps its own event.
    virtual void Post(const CEvent& event);
    // Dispatches pending events, including those posted meanwhile, until none is left.
    virtual void Process();
    void Dispatch(const CEvent& event);

    std::size_t SubscriberCount() const;
    std::size_t PendingCount() const { return m_Pending.size(); }

private:
    // Shared so that a record unsubscribed while its handler runs lives until
    // the dispatch that called it has returned.
    std::vector<std::shared_ptr<CEventSubscriber>> m_Subscribers;
    std::deque<std::unique_ptr<CEvent>> m_Pending;
};

// The engine's one queue.
CEventQueue& GetEventQueue();

} // namespace KQEngine

void appPostFrameEvent();
