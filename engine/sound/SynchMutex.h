#pragma once

#include "engine/text/gString.h"

#include <cstdint>

// A waitable engine object: a name and a handle.
class gSynchObject
{
public:
    virtual ~gSynchObject() = default;
    virtual uint32_t Wait(int32_t milliseconds) = 0;

    const gString& GetName() const { return m_Name; }
    void* GetHandle() const { return m_Handle; }

    gString m_Name;
    void* m_Handle = nullptr;
};

// Wait results.
constexpr uint32_t kSynchWaitSignaled = 0;
constexpr uint32_t kSynchWaitTimeout = 258;
constexpr uint32_t kSynchWaitFailed = 0xFFFFFFFF;

// A mutex that its owner may take again while holding it, as many times as it
// releases it. Names are kept for display; every mutex is private to the process.
class gSynchMutex : public gSynchObject
{
public:
    explicit gSynchMutex(const char* name = nullptr);
    ~gSynchMutex() override;
    gSynchMutex(const gSynchMutex&) = delete;
    gSynchMutex& operator=(const gSynchMutex&) = delete;

    // -1 waits without limit.
    uint32_t Wait(int32_t milliseconds) override;
    bool Release();
};

bool synchCreateMutex(gSynchObject* holder, const char* name);
uint32_t synchWait(gSynchObject* holder, int32_t milliseconds);
bool synchRelease(gSynchObject* holder);
void synchClose(gSynchObject* holder);
