/*
 * Builds the engine's re-entrant mutex from a std::timed_mutex, an atomic owner thread id and a
 * depth count. The free functions reach this state through the m_Handle of a gSynchObject, which
 * points to a heap-allocated Handle. gSynchMutex creates the Handle in its constructor and frees
 * it in its destructor, and Wait and Release forward to the functions.
 */
#include "engine/sound/SynchMutex.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace
{

// Like a system mutex: its owner may take it again, and a release by a thread
// that does not own it fails instead of corrupting the lock.
struct Handle
{
    std::timed_mutex mutex;
    std::atomic<std::thread::id> owner{};
    int depth = 0; // touched by the owner only
};

Handle* HandleOf(gSynchObject* holder)
{
    return holder ? static_cast<Handle*>(holder->m_Handle) : nullptr;
}

} // namespace

bool synchCreateMutex(gSynchObject* holder, const char* /*name*/)
{
    if (!holder)
    {
        return false;
    }
    holder->m_Handle = new Handle();
    return true;
}

uint32_t synchWait(gSynchObject* holder, int32_t milliseconds)
{
    Handle* handle = HandleOf(holder);
    if (!handle)
    {
        return kSynchWaitFailed;
    }
    const std::thread::id self = std::this_thread::get_id();
    // A repeat wait by the owner only raises the depth and never blocks.
    if (handle->owner.load() == self)
    {
        ++handle->depth;
        return kSynchWaitSignaled;
    }
    // A negative time waits without limit, and zero tries once.
    if (milliseconds < 0)
    {
        handle->mutex.lock();
    }
    else if (!handle->mutex.try_lock_for(std::chrono::milliseconds(milliseconds)))
    {
        // On a timeout the owner and depth stay as they were.
        return kSynchWaitTimeout;
    }
    handle->owner.store(self);
    handle->depth = 1;
    return kSynchWaitSignaled;
}

bool synchRelease(gSynchObject* holder)
{
    Handle* handle = HandleOf(holder);
    if (!handle || handle->owner.load() != std::this_thread::get_id())
    {
        return false;
    }
    // The mutex unlocks only when the depth returns to zero, so two Waits need two Releases.
    if (--handle->depth == 0)
    {
        handle->owner.store(std::thread::id{});
        handle->mutex.unlock();
    }
    return true;
}

void synchClose(gSynchObject* holder)
{
    if (holder)
    {
        delete HandleOf(holder);
        holder->m_Handle = nullptr;
    }
}

gSynchMutex::gSynchMutex(const char* name)
{
    m_Name = gString(name ? name : "");
    synchCreateMutex(this, name);
}

gSynchMutex::~gSynchMutex()
{
    synchClose(this);
}

uint32_t gSynchMutex::Wait(int32_t milliseconds)
{
    return synchWait(this, milliseconds);
}

bool gSynchMutex::Release()
{
    return synchRelease(this);
}
