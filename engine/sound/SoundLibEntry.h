#pragma once

// The sound library's table and entries, shared by its source files and tests.

#include "engine/sound/FileSND.h"
#include "engine/text/gString.h"
#include "host/SoundBuffer.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace host
{
class SoundDevice;
}
class gSynchMutex;

constexpr uint32_t kSndPlaying = 1u << 0;
constexpr uint32_t kSndLoop = 1u << 1;
constexpr uint32_t kSndGroupShift = 2;
constexpr uint32_t kSndGroupMask = 3u << kSndGroupShift;
constexpr uint32_t kSndStreaming = 1u << 4;
constexpr uint32_t kSndAuto = 1u << 5;
constexpr uint32_t kSndVariantShift = 12;
constexpr uint32_t kSndVariantMask = 0xFu << kSndVariantShift;
constexpr uint32_t kSndCountShift = 16;
constexpr uint32_t kSndCountMask = 0xFu << kSndCountShift;
constexpr uint32_t kSndPausedAll = 1u << 20;
constexpr uint32_t kSndOnce = 1u << 21;

constexpr uint32_t kSndStaticLimit = 1048576;
constexpr uint32_t kSndStreamBufferSize = 131072;
constexpr int kSndMaxVariants = 8;

struct SoundVariant
{
    uint32_t rSquared = 0;
    gString file;
    float minVolume = 0.0f;
    float maxVolume = 1.0f;
    float minFrequency = 0.0f;
    float maxFrequency = 0.0f;
    float panFactor = 0.0f;
    host::SoundBuffer* buffer = nullptr;
    std::unique_ptr<CFileSND> reader; // only while the variant streams
    uint32_t written = 0;
    uint32_t played = 0;
    double length = 0.0;
    uint32_t bufferSize = 0;
};

struct SoundLibEntry
{
    // Flags are read by the main thread outside the library lock while the
    // streaming thread may change them under it.
    std::atomic<uint32_t> flags{0};
    float volume = 1.0f;
    float pan = 0.0f;
    gString name;
    std::vector<SoundVariant> variants; // one (plain form) or eight (variant form)

    bool Has(uint32_t flag) const { return (flags.load() & flag) != 0; }
    void Set(uint32_t flag, bool on);
    int Group() const { return static_cast<int>((flags.load() & kSndGroupMask) >> kSndGroupShift); }
    void SetGroup(int group);
    int VariantIndex() const
    {
        return static_cast<int>((flags.load() & kSndVariantMask) >> kSndVariantShift);
    }
    void SetVariantIndex(int index);
    int VariantCount() const { return static_cast<int>((flags.load() & kSndCountMask) >> kSndCountShift); }
    void SetVariantCount(int count);
    // The current variant, or none when the index is not below the count.
    SoundVariant* Current();
};

// The library's state. The table may grow on the main thread while the
// streaming thread walks it, so the slot array has its own short lock.
struct SoundLibState
{
    std::unique_ptr<host::SoundDevice> device;
    std::unique_ptr<gSynchMutex> mutex;
    float groupVolume[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    uint32_t random = 125423;
    std::atomic<uint32_t> lastRefill{0};
    // The refill clock; the engine clock unless a test drives it.
    std::atomic<uint32_t (*)()> clock{nullptr};

    std::thread streamer;
    std::mutex streamerMutex;
    std::condition_variable streamerWake;
    bool streamerStop = false;

    ~SoundLibState();
};

SoundLibState& sndState();

// Table access.
SoundLibEntry* sndTableAdd(std::unique_ptr<SoundLibEntry> entry);
// The entry in slot `index`, none for an empty slot or an index past the end.
SoundLibEntry* sndTableAt(size_t index);
size_t sndTableCount();
bool sndTableContains(const SoundLibEntry* entry);
SoundLibEntry* sndTableFind(const char* name);
// Entry and file names match without regard to ASCII case, with '/' and '\' equal.
bool sndNamesMatch(const char* a, const char* b);
// Empties the entry's slot and frees it with its buffers and readers.
void sndDeleteEntry(SoundLibEntry* entry);
// Stops and releases the variant's buffer and closes its reader.
void sndReleaseVariant(SoundVariant& variant);
// The output device is gone: "Release Direct Sound!", every entry's buffers and the device are
// released. Streamed entries keep their readers and rebuild their buffers on a later refill.
void sndReleaseDevice();
// Asks the variant's buffer for its status; when that cannot be read the device is released.
void sndCheckStatus(SoundVariant& variant);

// The library's random draw and a variant index drawn from it.
uint32_t sndRandomDraw();
int sndDrawVariant(int count);

// Holds the library lock (when there is one) for a scope.
class SoundLock
{
public:
    SoundLock();
    ~SoundLock();
    SoundLock(const SoundLock&) = delete;
    SoundLock& operator=(const SoundLock&) = delete;

private:
    gSynchMutex* m_Mutex;
};

// Entry operations that expect the caller to hold the lock.
std::unique_ptr<SoundLibEntry> sndNewEntry(const char* name, int group, int variantSlots);
SoundLibEntry* sndCloneEntry(SoundLibEntry* source, int group);
void sndPrepareVariant(SoundLibEntry* entry, SoundVariant& variant, int group, bool bufferOnly);
bool sndFillBuffer(SoundVariant& variant, uint32_t offset, uint32_t bytes, bool wrap);
void sndPlayEntry(SoundLibEntry* entry);
void sndStopEntry(SoundLibEntry* entry);
void sndApplyVolume(SoundLibEntry* entry, float volume);
void sndApplyPan(SoundLibEntry* entry);
void sndRefillEntry(SoundLibEntry* entry);
void sndEndOfData(SoundLibEntry* entry);
// The streaming thread: a refill pass every 100 ms until stopped.
void sndStartStreamer();
void sndStopStreamer();

// The refill pass at a given engine time.
void sndUpdateStreamsAt(bool fromThread, uint32_t now);

// Buffer volume and pan in hundredths of a decibel.
int32_t sndVolumeToBuffer(float volume);
int32_t sndPanToBuffer(float pan);
