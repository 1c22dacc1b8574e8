/*
 * Stores one PCM buffer in its file format and mixes it into an interleaved stereo float stream.
 * Lock copies a range that may wrap into staging memory, and Unlock writes it back. MixInto reads
 * frames under the same mutex, steps a 32.32 fixed-point cursor at the source rate and
 * interpolates between neighbouring frames. It applies left and right gains that SetVolume and
 * SetPan recompute. A lost flag attached by the owner makes Lock, Play and QueryStatus fail.
 */
#include "host/SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host
{

namespace
{

// Hundredths of a decibel of attenuation to a linear gain; the bottom of the
// range is silence rather than -100 dB.
float AttenuationGain(int32_t hundredthsDb)
{
    if (hundredthsDb <= SoundBuffer::kVolumeMin)
    {
        return 0.0f;
    }
    if (hundredthsDb >= 0)
    {
        return 1.0f;
    }
    // Decibels are hundredths divided by 100, and gain is 10^(dB/20): -600 gives 10^-0.3, about
    // 0.501.
    return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

} // namespace

bool IsPlayableFormat(const WaveFormat& format)
{
    if (format.formatTag != 1 || (format.channels != 1 && format.channels != 2))
    {
        return false;
    }
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16)
    {
        return false;
    }
    // Stereo 16-bit needs blockAlign 2 * 16 / 8 = 4.
    return format.samplesPerSec > 0 && format.blockAlign == format.channels * format.bitsPerSample / 8;
}

// Bytes start as silence: 0x80 is the midpoint of unsigned 8-bit samples, 0 of signed 16-bit ones.
// A zero blockAlign gives zero frames, so Play refuses.
SoundBuffer::SoundBuffer(const WaveFormat& format, uint32_t bytes, bool streaming)
    : format_(format), size_(bytes), frames_(format.blockAlign ? bytes / format.blockAlign : 0),
      streaming_(streaming), data_(bytes, format.bitsPerSample == 8 ? uint8_t{0x80} : uint8_t{0})
{
}

bool SoundBuffer::Lock(uint32_t offset, uint32_t bytes, Region& region)
{
    std::lock_guard lock(mutex_);
    region = Region{};
    // Only one lock at a time, and offset must lie inside the buffer.
    if (Lost() || locked_ || offset >= size_ || bytes == 0)
    {
        return false;
    }
    bytes = std::min(bytes, size_);
    staging_.resize(bytes);
    // With size 1000, offset 900 and 300 bytes, 100 bytes come from 900 to 999 and 200 from the
    // start.
    const uint32_t first = std::min(bytes, size_ - offset);
    std::memcpy(staging_.data(), data_.data() + offset, first);
    std::memcpy(staging_.data() + first, data_.data(), bytes - first);
    region.first = staging_.data();
    region.firstBytes = first;
    if (bytes > first)
    {
        region.second = staging_.data() + first;
        region.secondBytes = bytes - first;
    }
    lockOffset_ = offset;
    locked_ = true;
    return true;
}

void SoundBuffer::Unlock(const Region& region)
{
    std::lock_guard lock(mutex_);
    // Only the region of the current lock, recognised by its staging pointer, is taken; any other
    // is ignored and the buffer stays locked.
    if (!locked_ || region.first != staging_.data())
    {
        return;
    }
    // The counts come back from the caller and are clamped, so the copies stay within both the
    // buffer and staging.
    const uint32_t first = std::min(region.firstBytes, size_ - lockOffset_);
    std::memcpy(data_.data() + lockOffset_, staging_.data(), first);
    const uint32_t second =
        std::min<uint32_t>(region.secondBytes, static_cast<uint32_t>(staging_.size()) - first);
    std::memcpy(data_.data(), staging_.data() + first, second);
    locked_ = false;
}

bool SoundBuffer::Play(bool loop)
{
    std::lock_guard lock(mutex_);
    if (frames_ == 0 || Lost())
    {
        return false;
    }
    playing_ = true;
    looping_ = loop;
    return true;
}

void SoundBuffer::Stop()
{
    std::lock_guard lock(mutex_);
    playing_ = false;
}

bool SoundBuffer::SetPosition(uint32_t byteOffset)
{
    std::lock_guard lock(mutex_);
    if (byteOffset >= size_)
    {
        return false;
    }
    // A byte offset is rounded down to its frame, and the sub-frame fraction restarts at zero.
    frame_ = byteOffset / format_.blockAlign;
    fraction_ = 0;
    return true;
}

uint32_t SoundBuffer::GetPosition() const
{
    std::lock_guard lock(mutex_);
    return frame_ * format_.blockAlign;
}

uint32_t SoundBuffer::GetStatus() const
{
    std::lock_guard lock(mutex_);
    if (!playing_)
    {
        return 0;
    }
    // Zero when stopped; otherwise the playing bit plus the looping bit when looping.
    return kStatusPlaying | (looping_ ? kStatusLooping : 0);
}

bool SoundBuffer::QueryStatus(uint32_t& status) const
{
    status = GetStatus();
    return !Lost();
}

void SoundBuffer::SetVolume(int32_t volume)
{
    std::lock_guard lock(mutex_);
    volume_ = std::clamp(volume, kVolumeMin, 0);
    UpdateGains();
}

int32_t SoundBuffer::GetVolume() const
{
    std::lock_guard lock(mutex_);
    return volume_;
}

void SoundBuffer::SetPan(int32_t pan)
{
    std::lock_guard lock(mutex_);
    pan_ = std::clamp(pan, kPanLeft, kPanRight);
    UpdateGains();
}

int32_t SoundBuffer::GetPan() const
{
    std::lock_guard lock(mutex_);
    return pan_;
}

void SoundBuffer::UpdateGains()
{
    // A positive pan attenuates the left channel by pan/100 dB, a negative one the right.
    const float gain = AttenuationGain(volume_);
    // Pan 2000 makes left AttenuationGain(-2000) = 0.1 times the volume gain, with right
    // unchanged.
    gainLeft_ = gain * AttenuationGain(pan_ > 0 ? -pan_ : 0);
    gainRight_ = gain * AttenuationGain(pan_ < 0 ? pan_ : 0);
}

float SoundBuffer::SampleAt(uint32_t frame, int channel) const
{
    const size_t at = static_cast<size_t>(frame) * format_.blockAlign;
    if (format_.bitsPerSample == 8)
    {
        // 8-bit samples are unsigned around 128: 0xFF gives 127/128.
        return (static_cast<int>(data_[at + channel]) - 128) / 128.0f;
    }
    const size_t byte = at + static_cast<size_t>(channel) * 2;
    // 16-bit samples are signed, low byte first, with each channel 2 bytes apart in the frame.
    const auto value = static_cast<int16_t>(data_[byte] | (data_[byte + 1] << 8));
    return value / 32768.0f;
}

void SoundBuffer::MixInto(float* out, uint32_t frames, uint32_t outRate)
{
    std::lock_guard lock(mutex_);
    if (!playing_ || frames_ == 0 || outRate == 0)
    {
        return;
    }
    // The ratio of rates in 32.32: 22050 into 44100 gives 2^31, half a source frame per output
    // frame, so each source frame is heard twice.
    const uint64_t step = (static_cast<uint64_t>(format_.samplesPerSec) << 32) / outRate;
    const bool stereo = format_.channels == 2;
    for (uint32_t i = 0; i < frames; ++i)
    {
        uint32_t next = frame_ + 1;
        // At the last frame, a looping buffer blends toward frame 0; a one-shot buffer holds the
        // last frame rather than reading past the end.
        if (next >= frames_)
        {
            next = looping_ ? 0 : frame_;
        }
        const float t = fraction_ / 4294967296.0f;
        const float l0 = SampleAt(frame_, 0);
        const float left = l0 + (SampleAt(next, 0) - l0) * t;
        // Mono feeds both channels.
        float right = left;
        if (stereo)
        {
            const float r0 = SampleAt(frame_, 1);
            right = r0 + (SampleAt(next, 1) - r0) * t;
        }
        // Adds rather than stores, so several buffers sum into the same output.
        out[2 * i] += left * gainLeft_;
        out[2 * i + 1] += right * gainRight_;

        // Carries the fraction's overflow into whole frames.
        const uint64_t advanced = fraction_ + step;
        fraction_ = static_cast<uint32_t>(advanced);
        const uint64_t target = frame_ + (advanced >> 32);
        if (target < frames_)
        {
            frame_ = static_cast<uint32_t>(target);
        }
        else if (looping_)
        {
            // The modulo also covers a step that passes the end by more than one frame.
            frame_ = static_cast<uint32_t>(target % frames_);
        }
        else
        {
            // A one-shot buffer stops at its end and is ready to play again from the start.
            playing_ = false;
            frame_ = 0;
            fraction_ = 0;
            return;
        }
    }
}

} // namespace host
