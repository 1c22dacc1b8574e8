/*
 * Keeps the buffers and mixes the playing ones into interleaved 16-bit stereo at kRate. Each
 * buffer is built outside the lock and is destroyed only after the lock is released. Mix holds the
 * lock for the whole pass, so a create or release waits until the current mix ends.
 */
#include "host/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace host
{

SoundBuffer* SoundMixer::CreateBuffer(const WaveFormat& format, uint32_t bytes, bool streaming)
{
    // Fewer bytes than one block is refused.
    if (!IsPlayableFormat(format) || bytes < format.blockAlign)
    {
        return nullptr;
    }
    auto buffer = std::make_unique<SoundBuffer>(format, bytes, streaming);
    buffer->AttachLostFlag(&lost_);
    SoundBuffer* result = buffer.get();
    std::lock_guard lock(mutex_);
    buffers_.push_back(std::move(buffer));
    return result;
}

void SoundMixer::ReleaseBuffer(SoundBuffer* buffer)
{
    std::unique_ptr<SoundBuffer> doomed;
    {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(buffers_.begin(), buffers_.end(),
                               [buffer](const auto& owned) { return owned.get() == buffer; });
        if (it == buffers_.end())
        {
            return;
        }
        // The buffer is moved out so that its destructor runs after the lock ends.
        doomed = std::move(*it);
        buffers_.erase(it);
    }
}

void SoundMixer::ReleaseAll()
{
    // doomed is declared before the lock, so it is destroyed after the lock is released and the
    // buffers die outside it.
    std::vector<std::unique_ptr<SoundBuffer>> doomed;
    std::lock_guard lock(mutex_);
    doomed.swap(buffers_);
}

size_t SoundMixer::BufferCount() const
{
    std::lock_guard lock(mutex_);
    return buffers_.size();
}

void SoundMixer::Mix(int16_t* out, uint32_t frames)
{
    std::lock_guard lock(mutex_);
    accumulator_.assign(static_cast<size_t>(frames) * kChannels, 0.0f);
    for (const auto& buffer : buffers_)
    {
        buffer->MixInto(accumulator_.data(), frames, kRate);
    }
    for (size_t i = 0; i < accumulator_.size(); ++i)
    {
        // Float sums scale to 16 bits: 0.5 becomes 16384, and 1.0 gives 32768, which clamps to
        // 32767.
        const float value = std::clamp(accumulator_[i] * 32768.0f, -32768.0f, 32767.0f);
        out[i] = static_cast<int16_t>(std::lrint(value));
    }
}

} // namespace host
