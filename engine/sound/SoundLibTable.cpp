/*
 * Keeps the process-wide table of sound library entries: a vector of owned entry pointers guarded
 * by its own mutex. Deleting an entry leaves a null slot that the next add reuses, so the slots of
 * other entries never shift. Each entry packs its group, current variant index and variant count
 * into one atomic flags word. The rest of the file releases variant buffers and readers, drops
 * every buffer when the device fails, draws random variants and clones entries. Deleting and
 * cloning hold SoundLock, which wraps the state's mutex, and take the table mutex only inside it.
 */
#include "engine/sound/SoundLibEntry.h"

#include "engine/sound/SynchMutex.h"
#include "engine/sound/SoundEnv.h"
#include "host/SoundDevice.h"

#include <algorithm>

namespace
{

struct SoundTable
{
    std::mutex mutex;
    std::vector<SoundLibEntry*> slots;
    // Planned reserve size; it grows by half whenever the slots fill, so 600 becomes 900, then
    // 1350.
    size_t capacity = 600;

    SoundTable() { slots.reserve(capacity); }
    ~SoundTable()
    {
        // Program exit: the memory only; buffers went with the device.
        for (SoundLibEntry* entry : slots)
        {
            delete entry;
        }
    }
};

// A function-local static is built on its first call, and C++ makes that construction thread-safe.
SoundTable& Table()
{
    static SoundTable table;
    return table;
}

} // namespace

// Names match without regard to ASCII case, with '/' and '\' equal.
bool sndNamesMatch(const char* a, const char* b)
{
    // Both strings advance together and the first differing character ends the match, so
    // "Snd/A.WAV" matches "snd\a.wav" but "a" does not match "ab". Because x equals y at that
    // point, x == 0 means both strings ended together.
    for (;; ++a, ++b)
    {
        char x = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a + 32) : *a;
        char y = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b + 32) : *b;
        x = x == '/' ? '\\' : x;
        y = y == '/' ? '\\' : y;
        if (x != y)
        {
            return false;
        }
        if (x == 0)
        {
            return true;
        }
    }
}

void SoundLibEntry::Set(uint32_t flag, bool on)
{
    if (on)
    {
        // An atomic OR or AND changes only this flag, so concurrent changes to other bits are not
        // lost.
        flags.fetch_or(flag);
    }
    else
    {
        flags.fetch_and(~flag);
    }
}

void SoundLibEntry::SetGroup(int group)
{
    // Masking after the shift keeps an out-of-range group from spilling into the neighbouring
    // fields.
    const uint32_t bits = (static_cast<uint32_t>(group) << kSndGroupShift) & kSndGroupMask;
    flags.store((flags.load() & ~kSndGroupMask) | bits);
}

void SoundLibEntry::SetVariantIndex(int index)
{
    const uint32_t bits = (static_cast<uint32_t>(index) << kSndVariantShift) & kSndVariantMask;
    flags.store((flags.load() & ~kSndVariantMask) | bits);
}

void SoundLibEntry::SetVariantCount(int count)
{
    const uint32_t bits = (static_cast<uint32_t>(count) << kSndCountShift) & kSndCountMask;
    flags.store((flags.load() & ~kSndCountMask) | bits);
}

SoundVariant* SoundLibEntry::Current()
{
    const int index = VariantIndex();
    // Null when the index is not below the declared count or the vector size, for example index 2
    // with a count of 1.
    if (index >= VariantCount() || index >= static_cast<int>(variants.size()))
    {
        return nullptr;
    }
    return &variants[static_cast<size_t>(index)];
}

SoundLibState::~SoundLibState()
{
    if (streamer.joinable())
    {
        {
            // The stop flag is set under the streamer mutex so the thread's wait predicate sees it
            // and cannot sleep through the notify.
            std::lock_guard lock(streamerMutex);
            streamerStop = true;
        }
        streamerWake.notify_all();
        streamer.join();
    }
}

SoundLibState& sndState()
{
    // Built after the table so that it goes first at exit.
    Table();
    static SoundLibState state;
    return state;
}

SoundLibEntry* sndTableAdd(std::unique_ptr<SoundLibEntry> entry)
{
    SoundTable& table = Table();
    std::lock_guard lock(table.mutex);
    // From here the table owns the raw pointer until sndDeleteEntry or program exit.
    SoundLibEntry* added = entry.release();
    // The first null slot left by a deletion is reused before the vector grows.
    auto empty = std::find(table.slots.begin(), table.slots.end(), nullptr);
    if (empty != table.slots.end())
    {
        *empty = added;
        return added;
    }
    if (table.slots.size() == table.capacity)
    {
        table.capacity += table.capacity / 2;
        table.slots.reserve(table.capacity);
    }
    table.slots.push_back(added);
    return added;
}

SoundLibEntry* sndTableAt(size_t index)
{
    SoundTable& table = Table();
    std::lock_guard lock(table.mutex);
    // Null both for an index past the end and for a freed slot.
    return index < table.slots.size() ? table.slots[index] : nullptr;
}

size_t sndTableCount()
{
    SoundTable& table = Table();
    std::lock_guard lock(table.mutex);
    return table.slots.size();
}

bool sndTableContains(const SoundLibEntry* entry)
{
    if (!entry)
    {
        return false;
    }
    SoundTable& table = Table();
    std::lock_guard lock(table.mutex);
    return std::find(table.slots.begin(), table.slots.end(), entry) != table.slots.end();
}

SoundLibEntry* sndTableFind(const char* name)
{
    // The count is read once and each sndTableAt locks on its own, so null slots are skipped. The
    // first match in slot order wins.
    for (size_t i = 0, n = sndTableCount(); i < n; ++i)
    {
        SoundLibEntry* entry = sndTableAt(i);
        if (entry && sndNamesMatch(entry->name.c_str(), name))
        {
            return entry;
        }
    }
    return nullptr;
}

void sndDeleteEntry(SoundLibEntry* entry)
{
    if (!entry)
    {
        return;
    }
    // The sound lock is taken before the table mutex. The slot is nulled before the variants are
    // released, so lookups no longer return the entry while it is being torn down.
    SoundLock lock;
    {
        SoundTable& table = Table();
        std::lock_guard tableLock(table.mutex);
        auto slot = std::find(table.slots.begin(), table.slots.end(), entry);
        if (slot == table.slots.end())
        {
            // A pointer that is not in the table is left alone and never deleted.
            return;
        }
        *slot = nullptr;
    }
    for (SoundVariant& variant : entry->variants)
    {
        sndReleaseVariant(variant);
    }
    delete entry;
}

void sndReleaseVariant(SoundVariant& variant)
{
    if (variant.buffer)
    {
        // The buffer is stopped first. Without a device the pointer is only dropped.
        variant.buffer->Stop();
        if (SoundLibState& state = sndState(); state.device)
        {
            state.device->ReleaseBuffer(variant.buffer);
        }
        variant.buffer = nullptr;
        variant.bufferSize = 0;
    }
    if (variant.reader)
    {
        variant.reader->Close(0);
        variant.reader.reset();
    }
}

void sndReleaseDevice()
{
    // Buffers are dropped without Stop, while readers and the played and written counters are
    // kept. sndRefillEntry rebuilds a streaming buffer once a device exists again.
    SoundLock lock;
    SoundLibState& state = sndState();
    sndLog("Release Direct Sound!");
    for (size_t i = 0, n = sndTableCount(); i < n; ++i)
    {
        SoundLibEntry* entry = sndTableAt(i);
        if (!entry)
        {
            continue;
        }
        for (SoundVariant& variant : entry->variants)
        {
            if (variant.buffer && state.device)
            {
                state.device->ReleaseBuffer(variant.buffer);
            }
            variant.buffer = nullptr;
            variant.bufferSize = 0;
        }
    }
    state.device.reset();
}

void sndCheckStatus(SoundVariant& variant)
{
    uint32_t status = 0;
    // A failed status query counts as a lost device, and every buffer is released.
    if (variant.buffer && !variant.buffer->QueryStatus(status))
    {
        sndReleaseDevice();
    }
}

uint32_t sndRandomDraw()
{
    SoundLibState& state = sndState();
    // This is a linear congruential step that wraps modulo 2^32. Bits 16 to 30 give a draw from 0
    // to 32767.
    state.random = state.random * 214013u + 2531011u;
    return (state.random >> 16) & 0x7FFF;
}

int sndDrawVariant(int count)
{
    // Scales the draw into the range 0 to count-1. With count 3, a draw of 32767 gives 98301 >> 15
    // = 2, and a draw of 0 gives 0.
    return static_cast<int>((sndRandomDraw() * static_cast<uint32_t>(count)) >> 15);
}

// The state's mutex may be null, and then the lock does nothing. Wait(-1) waits without a limit.
SoundLock::SoundLock() : m_Mutex(sndState().mutex.get())
{
    if (m_Mutex)
    {
        m_Mutex->Wait(-1);
    }
}

SoundLock::~SoundLock()
{
    if (m_Mutex)
    {
        m_Mutex->Release();
    }
}

std::unique_ptr<SoundLibEntry> sndNewEntry(const char* name, int group, int variantSlots)
{
    auto entry = std::make_unique<SoundLibEntry>();
    // A null name becomes an empty string.
    entry->name = gString(name ? name : "");
    entry->variants.resize(static_cast<size_t>(variantSlots));
    entry->SetGroup(group);
    // The variant count starts at 1 whatever the number of slots.
    entry->SetVariantCount(1);
    return entry;
}

SoundLibEntry* sndCloneEntry(SoundLibEntry* source, int group)
{
    SoundLock lock;
    auto clone = sndNewEntry(source->name.c_str(), group, static_cast<int>(source->variants.size()));
    // Only the loop and once flags and the count bits carry over. The group comes from the
    // argument, and the playing and streaming flags are left clear.
    const uint32_t kept = source->flags.load() & (kSndLoop | kSndOnce | kSndCountMask);
    clone->flags.fetch_or(kept);
    clone->SetVariantCount(source->VariantCount());
    clone->volume = source->volume;
    clone->pan = source->pan;
    for (size_t i = 0; i < source->variants.size(); ++i)
    {
        const SoundVariant& from = source->variants[i];
        SoundVariant& to = clone->variants[i];
        to.rSquared = from.rSquared;
        to.file = from.file;
        to.minVolume = from.minVolume;
        to.maxVolume = from.maxVolume;
        to.minFrequency = from.minFrequency;
        to.maxFrequency = from.maxFrequency;
        to.panFactor = from.panFactor;
        // Only variants that have a file are prepared. The clone gets its own buffers rather than
        // sharing the source's.
        if (!to.file.IsEmpty())
        {
            sndPrepareVariant(clone.get(), to, group, false);
        }
    }
    // The clone draws its own starting variant, independent of the source's.
    clone->SetVariantIndex(sndDrawVariant(clone->VariantCount()));
    return sndTableAdd(std::move(clone));
}
