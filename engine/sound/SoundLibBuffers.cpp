// Buffer work of the sound library: preparing, filling, playing, stopping,
// volume and pan. Callers hold the library lock.
#include "engine/sound/SoundEnv.h"
#include "engine/sound/SoundLib.h"
#include "engine/sound/SoundLibEntry.h"
#include "engine/app/MissingFile.h"
#include "engine/files/FileManager.h"
#include "host/SoundDevice.h"

#include <algorithm>
#include <cmath>

namespace
{

// The perceptual curve shared by volume and pan: 1 gives 0, 0 gives -10,000.
int32_t Curve(double level)
{
    // Worked values: 1 gives 256 steps, log2 8 and log10(10) = 1, so 0. 0 gives 1 step and -10000.
    // 0.5 gives 129 steps and about -512.
    level = std::clamp(level, 0.0, 1.0);
    const double steps = std::round(255.0 * level) + 1.0;
    return static_cast<int32_t>(std::lround(10000.0 * std::log10(1.0 + 9.0 * std::log2(steps) / 8.0))) -
           10000;
}

} // namespace

int32_t sndVolumeToBuffer(float volume)
{
    return Curve(volume);
}

int32_t sndPanToBuffer(float pan)
{
    if (pan == 0.0f)
    {
        return 0;
    }
    // The quieter side is attenuated by Curve(1 - |pan|), and the sign picks the side: pan 1 gives
    // +10000, pan -0.5 about -512.
    const double magnitude = std::min(1.0, std::fabs(static_cast<double>(pan)));
    const int32_t attenuation = Curve(1.0 - magnitude);
    return pan > 0 ? -attenuation : attenuation;
}

void sndPrepareVariant(SoundLibEntry* entry, SoundVariant& variant, int group, bool bufferOnly)
{
    (void)entry;
    SoundLibState& state = sndState();
    if (!bufferOnly)
    {
        // Preparing again replaces what the variant held.
        sndReleaseVariant(variant);
    }
    // A stream that lost its buffer keeps its reader and position.
    if (!(bufferOnly && variant.reader))
    {
        // Sound names come from data: nothing outside the game folder and the pack.
        if (!fileIsConfinedName(variant.file.c_str()))
        {
            sndLog("Refused a data file name outside the game folder: %s", variant.file.c_str());
            return;
        }
        auto reader = sndCreateReader(variant.file.c_str());
        if (!reader || reader->Open(variant.file.c_str()) != 0)
        {
            // The sound stays silent; a file that is not there is told of, a damaged one is not a miss.
            if (reader && !fileExists(variant.file.c_str()))
                appLogMissingFile("Sound file", variant.file.c_str());
            return;
        }
        variant.reader = std::move(reader);
    }
    CFileSND& reader = *variant.reader;
    const uint32_t dataSize = reader.GetDataSize();
    const uint32_t rate = reader.GetFormat().avgBytesPerSec;
    // Length in seconds from bytes and byte rate, e.g. 1764000 / 176400 = 10. It is 0 when the
    // rate is unknown.
    variant.length = rate ? static_cast<double>(dataSize) / rate : 0.0;
    // Up to 1 MiB of non-music data goes into one static buffer, filled once without wrap. The
    // reader is then dropped, so a variant holds a reader only while it streams.
    if (dataSize <= kSndStaticLimit && group != kSoundGroupMusic)
    {
        variant.buffer =
            state.device ? state.device->CreateBuffer(reader.GetFormat(), dataSize, false) : nullptr;
        if (variant.buffer)
        {
            variant.bufferSize = dataSize;
            variant.written = 0;
            sndFillBuffer(variant, 0, dataSize, false);
        }
        variant.reader->Close(0);
        variant.reader.reset();
        return;
    }
    variant.buffer =
        state.device ? state.device->CreateBuffer(reader.GetFormat(), kSndStreamBufferSize, true) : nullptr;
    if (!variant.buffer)
    {
        return;
    }
    variant.bufferSize = kSndStreamBufferSize;
    // Larger or music data streams through a 128 KiB looping buffer. A freshly prepared one is
    // filled from the start with wrap; a rebuilt one is left unfilled here.
    if (!bufferOnly)
    {
        variant.written = 0;
        variant.played = 0;
        reader.Rewind();
        sndFillBuffer(variant, 0, kSndStreamBufferSize, true);
        variant.buffer->SetPosition(0);
    }
}

bool sndFillBuffer(SoundVariant& variant, uint32_t offset, uint32_t bytes, bool wrap)
{
    if (!variant.buffer || !variant.reader)
    {
        return false;
    }
    host::SoundBuffer::Region region;
    // Lock can give two regions when the range wraps past the buffer end. Each is filled in turn,
    // and a negative read counts as 0.
    if (!variant.buffer->Lock(offset, bytes, region))
    {
        return false;
    }
    uint32_t read = static_cast<uint32_t>(
        std::max(0, variant.reader->Read(region.first, static_cast<int>(region.firstBytes), wrap)));
    if (region.second)
    {
        read += static_cast<uint32_t>(
            std::max(0, variant.reader->Read(region.second, static_cast<int>(region.secondBytes), wrap)));
    }
    variant.buffer->Unlock(region);
    variant.written += read;
    if (!wrap)
    {
        // Without wrap, Read pads with zeros and reports the full count, so written is capped at
        // the real data size.
        variant.written = std::min(variant.written, variant.reader->GetDataSize());
    }
    return true;
}

void sndApplyVolume(SoundLibEntry* entry, float volume)
{
    SoundVariant* variant = entry->Current();
    if (volume < 0 || !variant || !variant->buffer)
    {
        return;
    }
    const float group = sndState().groupVolume[entry->Group()];
    // Volume maps into the variant's min-max range, then scales by its group's level: min 0.2, max
    // 1, volume 0.5 and group 1 give 0.6.
    const float level = (variant->minVolume + (variant->maxVolume - variant->minVolume) * volume) * group;
    variant->buffer->SetVolume(sndVolumeToBuffer(level));
}

void sndApplyPan(SoundLibEntry* entry)
{
    SoundVariant* variant = entry->Current();
    if (!variant || !variant->buffer)
    {
        return;
    }
    // With panFactor at its default of 0, every pan maps to 0.
    variant->buffer->SetPan(sndPanToBuffer(entry->pan * variant->panFactor));
}

void sndPlayEntry(SoundLibEntry* entry)
{
    SoundVariant* variant = entry->Current();
    if (!variant)
    {
        return;
    }
    // A variant without a buffer is prepared on first play, when a device exists.
    if (!variant->buffer && sndState().device)
    {
        sndPrepareVariant(entry, *variant, entry->Group(), false);
    }
    entry->Set(kSndPlaying, false);
    // A streaming variant's buffer always loops, since it is refilled as it plays.
    const bool loop = entry->Has(kSndLoop) || variant->reader != nullptr;
    if (variant->buffer && variant->buffer->Play(loop))
    {
        entry->Set(kSndPlaying, true);
        sndApplyVolume(entry, entry->volume);
        sndApplyPan(entry);
    }
    else
    {
        // After a failed Play, the status check may release the device. A streaming variant stays
        // marked playing, so its stream goes on once a buffer is rebuilt.
        sndCheckStatus(*variant);
        if (!variant->buffer && !variant->reader)
        {
            sndLog("Sound fully loaded into buffer (BUFFER LOST)");
            sndStopEntry(entry);
            return;
        }
        if (variant->reader)
        {
            entry->Set(kSndPlaying, true);
        }
    }
    if (entry->Has(kSndPlaying) && variant->reader)
    {
        entry->Set(kSndStreaming, true);
        sndEndOfData(entry);
    }
}

void sndStopEntry(SoundLibEntry* entry)
{
    entry->Set(kSndPlaying | kSndStreaming, false);
    SoundVariant* variant = entry->Current();
    if (!variant)
    {
        return;
    }
    if (variant->buffer)
    {
        variant->buffer->Stop();
    }
    // Counters are reset, and a streaming reader is rewound and its buffer refilled, so the next
    // Play starts from the first byte.
    variant->written = 0;
    variant->played = 0;
    if (variant->reader)
    {
        variant->reader->Rewind();
        sndFillBuffer(*variant, 0, variant->bufferSize, true);
    }
    if (variant->buffer)
    {
        variant->buffer->SetPosition(0);
    }
}
