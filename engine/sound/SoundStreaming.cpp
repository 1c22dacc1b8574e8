// Refilling streamed sounds, from the main loop and from the streaming thread.
#include "engine/sound/SoundEnv.h"
#include "engine/sound/SoundLib.h"
#include "engine/sound/SoundLibEntry.h"
#include "host/SoundDevice.h"

#include <chrono>

// Acts only once the played count reaches the reader's data size.
void sndEndOfData(SoundLibEntry* entry)
{
    SoundVariant* variant = entry->Current();
    if (!variant || !variant->reader)
    {
        return;
    }
    const uint32_t dataSize = variant->reader->GetDataSize();
    if (variant->played < dataSize)
    {
        return;
    }
    const bool loop = entry->Has(kSndLoop);
    // An empty file would end again as soon as it starts: stop it for good.
    if (!loop || dataSize == 0)
    {
        sndStopEntry(entry);
    }
    // With several variants, the sound stops and then restarts on a newly drawn variant if it
    // loops, so a loop cycles through random variants.
    if (entry->VariantCount() > 1)
    {
        sndStopEntry(entry);
        sndApplyVolume(entry, entry->volume);
        entry->SetVariantIndex(sndDrawVariant(entry->VariantCount()));
        if (loop && dataSize > 0)
        {
            sndPlayEntry(entry);
        }
    }
}

void sndRefillEntry(SoundLibEntry* entry)
{
    if (!entry->Has(kSndPlaying) || !entry->Has(kSndStreaming))
    {
        return;
    }
    SoundVariant* variant = entry->Current();
    if (!variant || !variant->reader)
    {
        return;
    }
    // The buffer was dropped by sndReleaseDevice and a device exists again, so the buffer is
    // rebuilt and play restarts. Current is then read again and checked.
    if (!variant->buffer && sndState().device)
    {
        sndPrepareVariant(entry, *variant, entry->Group(), true);
        if (variant->buffer)
        {
            sndLog("Wow! Buffer re-created");
            sndPlayEntry(entry);
            variant = entry->Current();
            if (!variant || !variant->reader)
            {
                return;
            }
        }
    }
    if (variant->buffer)
    {
        const uint32_t size = variant->bufferSize;
        const uint32_t previous = variant->played % size;
        const uint32_t cursor = variant->buffer->GetPosition();
        // This is ring arithmetic. With size 1000, a previous position of 900 and the cursor at
        // 100, played grows by 1000-900+100 = 200.
        variant->played += cursor >= previous ? cursor - previous : size - previous + cursor;
        const uint32_t played = variant->played % size;
        const uint32_t written = variant->written % size;
        // The free span runs from the write position up to the play position. With played 300 and
        // written 800 in a 1000-byte ring, 500 bytes are refilled.
        const uint32_t bytes = played >= written ? played - written : size - written + played;
        if (bytes > 0 && !sndFillBuffer(*variant, written, bytes, entry->Has(kSndLoop)))
        {
            // A failed fill leads to a status check, which may release the device.
            sndCheckStatus(*variant);
        }
    }
    else
    {
        // Without a buffer, both counters advance one buffer per pass, so the data still ends and
        // sndEndOfData can stop or loop the sound.
        variant->played += kSndStreamBufferSize;
        variant->written += kSndStreamBufferSize;
    }
    sndEndOfData(entry);
}

void sndUpdateStreamsAt(bool fromThread, uint32_t now)
{
    SoundLibState& state = sndState();
    const uint32_t last = state.lastRefill.load();
    // The signed difference survives wraparound of the 32-bit clock: last 4294967290 and now 10
    // give 16. The thread refills at most every 100 ms, the main loop every 50 ms.
    const auto elapsed = static_cast<int32_t>(now - last);
    if (elapsed < (fromThread ? 100 : 50))
    {
        return;
    }
    state.lastRefill.store(now);
    for (size_t i = 0, n = sndTableCount(); i < n; ++i)
    {
        // An unlocked check skips empty slots without taking the sound lock.
        if (!sndTableAt(i))
        {
            continue;
        }
        // The entry is looked at only under the lock: the main thread may delete it until then.
        SoundLock lock;
        SoundLibEntry* entry = sndTableAt(i);
        if (entry && entry->Has(kSndStreaming))
        {
            sndRefillEntry(entry);
        }
    }
}

void sndUpdateStreams(int fromThread)
{
    // An installed clock function takes the place of sndNowMs.
    uint32_t (*clock)() = sndState().clock.load();
    sndUpdateStreamsAt(fromThread != 0, clock ? clock() : sndNowMs());
}

void sndStartStreamer()
{
    SoundLibState& state = sndState();
    if (state.streamer.joinable())
    {
        return;
    }
    // The flag is cleared before the thread starts, so a stop followed by a start runs again.
    state.streamerStop = false;
    state.streamer = std::thread(
        [&state]
        {
            std::unique_lock lock(state.streamerMutex);
            while (!state.streamerStop)
            {
                // The mutex is dropped during the refill so sndStopStreamer can set the flag. The
                // wait then ends after 100 ms or as soon as stop is set.
                lock.unlock();
                sndUpdateStreams(1);
                lock.lock();
                state.streamerWake.wait_for(lock, std::chrono::milliseconds(100),
                                            [&state] { return state.streamerStop; });
            }
        });
}

void sndStopStreamer()
{
    SoundLibState& state = sndState();
    if (!state.streamer.joinable())
    {
        return;
    }
    {
        std::lock_guard lock(state.streamerMutex);
        state.streamerStop = true;
    }
    state.streamerWake.notify_all();
    state.streamer.join();
}
