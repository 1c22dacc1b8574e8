/*
 * Public entry points of the sound library. sndInit creates the library lock, the output device
 * and the streaming thread. sndDone stops the thread first, then deletes every table entry and
 * frees the device and the lock. Entries live in the shared table. Operations that touch an
 * entry's buffers take SoundLock and hand the work to the sndPlayEntry, sndStopEntry and sndApply
 * helpers.
 */
#include "engine/sound/SoundLib.h"

#include "engine/sound/SoundEnv.h"
#include "engine/sound/SoundLibEntry.h"
#include "engine/sound/SynchMutex.h"
#include "host/SoundDevice.h"

#include <algorithm>
#include <string>

namespace
{

// Four groups, one for each groupVolume slot.
bool ValidGroup(int group)
{
    return group >= 0 && group < 4;
}

} // namespace

void sndInit(void* /*window*/)
{
    SoundLibState& state = sndState();
    // The lock must exist before sndCreateDevice, which takes it. Without a device, sndDone frees
    // it again.
    if (!state.mutex)
    {
        state.mutex = std::make_unique<gSynchMutex>();
    }
    sndCreateDevice();
    if (!state.device)
    {
        sndDone();
        return;
    }
    sndStartStreamer();
}

void sndCreateDevice()
{
    SoundLibState& state = sndState();
    // A device whose output was removed is released first, as a failed status would do, so
    // that the device-change notice brings the sound back.
    if (state.device && state.device->IsLost())
    {
        sndReleaseDevice();
    }
    if (state.device)
    {
        return;
    }
    // The device opens outside the lock; only publishing it into the state is locked.
    auto device = std::make_unique<host::SoundDevice>();
    if (!device->Open())
    {
        return;
    }
    sndLog("Device was created");
    SoundLock lock;
    state.device = std::move(device);
}

void sndDone()
{
    SoundLibState& state = sndState();
    // The thread is asked to finish and joined, so it never dies holding the lock.
    sndStopStreamer();
    for (size_t i = sndTableCount(); i-- > 0;)
    {
        sndDeleteEntry(sndTableAt(i));
    }
    state.device.reset();
    state.mutex.reset();
}

bool sndIsInited()
{
    return sndState().device != nullptr;
}

bool sndIsEnabled()
{
    return sndState().device != nullptr;
}

SoundLibEntry* sndGetByName(const char* name, int group)
{
    if (!name || !*name)
    {
        return nullptr;
    }
    // The lookup happens before locking. A once entry is shared and refused while it plays. Other
    // entries are cloned, so each caller plays its own copy.
    if (SoundLibEntry* found = sndTableFind(name))
    {
        if (found->Has(kSndOnce))
        {
            return found->Has(kSndPlaying) ? nullptr : found;
        }
        return sndCloneEntry(found, group);
    }
    SoundLock lock;
    // Names not in the table become entries only for .wav or .ogg, such as "sfx/Door.WAV". The new
    // entry has a single variant that is fully prepared.
    if (!sndHasExtension(name, "wav") && !sndHasExtension(name, "ogg"))
    {
        return nullptr;
    }
    auto entry = sndNewEntry(name, group, 1);
    entry->variants[0].file = gString(name);
    sndPrepareVariant(entry.get(), entry->variants[0], group, false);
    return sndTableAdd(std::move(entry));
}

void sndPlay(SoundLibEntry* entry, int loop)
{
    if (!entry)
    {
        return;
    }
    // 0 turns looping off, and any positive value turns it on.
    if (loop >= 0)
    {
        entry->Set(kSndLoop, loop != 0);
    }
    SoundLock lock;
    sndPlayEntry(entry);
}

void sndStop(SoundLibEntry* entry)
{
    // Only pointers still in the table are stopped, so a deleted entry is ignored.
    if (!sndTableContains(entry))
    {
        return;
    }
    SoundLock lock;
    sndStopEntry(entry);
}

void sndPause(SoundLibEntry* entry)
{
    if (!entry)
    {
        return;
    }
    SoundLock lock;
    // Unlike sndStopEntry, this leaves the variant's counters, reader and buffer position as they
    // are.
    entry->Set(kSndPlaying | kSndStreaming, false);
    if (SoundVariant* variant = entry->Current(); variant && variant->buffer)
    {
        variant->buffer->Stop();
    }
}

bool sndIsPlaying(SoundLibEntry* entry)
{
    if (!sndTableContains(entry))
    {
        return false;
    }
    SoundLock lock;
    SoundVariant* variant = entry->Current();
    uint32_t status = 0;
    // A status that cannot be read counts as not playing.
    const bool playing = variant && variant->buffer && variant->buffer->QueryStatus(status) &&
                         (status & host::SoundBuffer::kStatusPlaying) != 0;
    // The flag is refreshed from the buffer, so later Has(kSndPlaying) checks see the last queried
    // state.
    entry->Set(kSndPlaying, playing);
    return playing;
}

void sndRelease(SoundLibEntry* entry)
{
    // Sweep: released entries are deleted once they have fallen silent.
    for (size_t i = 0, n = sndTableCount(); i < n; ++i)
    {
        SoundLibEntry* other = sndTableAt(i);
        if (other && other != entry && other->Has(kSndAuto) && !sndIsPlaying(other))
        {
            sndDeleteEntry(other);
        }
    }
    if (!sndTableContains(entry))
    {
        return;
    }
    sndStop(entry);
    // Once entries stay in the table after stopping. Others are marked auto, so a later sweep
    // deletes them when silent.
    if (!entry->Has(kSndOnce))
    {
        entry->Set(kSndAuto, true);
    }
}

void sndSetVolume(SoundLibEntry* entry, float volume)
{
    if (!entry)
    {
        return;
    }
    SoundLock lock;
    entry->volume = std::clamp(volume, 0.0f, 1.0f);
    sndApplyVolume(entry, entry->volume);
}

void sndSetGroupVolume(float volume, int group)
{
    if (!ValidGroup(group))
    {
        return;
    }
    {
        SoundLock lock;
        sndState().groupVolume[group] = std::clamp(volume, 0.0f, 1.0f);
    }
    // The new group level takes effect by re-applying each member's own volume, with the lock
    // taken per entry.
    for (size_t i = 0, n = sndTableCount(); i < n; ++i)
    {
        SoundLibEntry* entry = sndTableAt(i);
        if (entry && entry->Group() == group)
        {
            SoundLock lock;
            sndApplyVolume(entry, entry->volume);
        }
    }
}

void sndSetPan(SoundLibEntry* entry, float pan)
{
    if (!entry)
    {
        return;
    }
    SoundLock lock;
    entry->pan = std::clamp(pan, -1.0f, 1.0f);
    sndApplyPan(entry);
}

double sndGetLength(SoundLibEntry* entry)
{
    SoundVariant* variant = entry ? entry->Current() : nullptr;
    return variant ? variant->length : 0.0;
}

void sndPauseAll(int resume)
{
    for (size_t i = 0, n = sndTableCount(); i < n; ++i)
    {
        SoundLibEntry* entry = sndTableAt(i);
        if (!entry)
        {
            continue;
        }
        // resume 0 pauses playing entries and tags them. Nonzero replays only the tagged ones,
        // with loop -1 keeping each one's setting.
        if (resume == 0 && entry->Has(kSndPlaying))
        {
            entry->Set(kSndPausedAll, true);
            sndPause(entry);
        }
        else if (resume != 0 && entry->Has(kSndPausedAll))
        {
            entry->Set(kSndPausedAll, false);
            sndPlay(entry, -1);
        }
    }
}

void sndDumpStatistics()
{
    const char* banner = "----------------------- sndDumpStatistics -----------------------";
    sndSessionLog("%s", banner);
    for (size_t i = 0, n = sndTableCount(); i < n; ++i)
    {
        SoundLibEntry* entry = sndTableAt(i);
        if (!entry)
        {
            continue;
        }
        const int group = entry->Group();
        // Group 1 prints MUSIC, group 0 prints SOUND, and others print nothing. bQuant shows the
        // streaming flag.
        sndSessionLog("SoundLib[%d]: %sname=%s bQuant=%d bAuto=%d IsPlay=%d\n", static_cast<int>(i),
               group == 1   ? "MUSIC "
               : group == 0 ? "SOUND "
                            : "",
               entry->name.c_str(), entry->Has(kSndStreaming) ? 1 : 0, entry->Has(kSndAuto) ? 1 : 0,
               entry->Has(kSndPlaying) ? 1 : 0);
    }
    sndSessionLog("%s", banner);
}
