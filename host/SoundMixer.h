#pragma once

#include "host/SoundBuffer.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace host
{

// Mixes every playing buffer into 44,100 Hz 16-bit stereo. It owns the
// buffers; its lock guards only the buffer list, so the audio thread never
// waits on anything but a buffer being created, released or briefly touched.
class SoundMixer
{
public:
    static constexpr uint32_t kRate = 44100;
    static constexpr uint32_t kChannels = 2;

    // None for a format a buffer cannot hold or a size of zero.
    SoundBuffer* CreateBuffer(const WaveFormat& format, uint32_t bytes, bool streaming);
    void ReleaseBuffer(SoundBuffer* buffer);
    void ReleaseAll();
    size_t BufferCount() const;

    // Writes `frames` interleaved stereo frames to `out`.
    void Mix(int16_t* out, uint32_t frames);

    // The output behind the mixer is gone: every buffer's play, lock and status fail from now on.
    void MarkLost() { lost_ = true; }
    bool IsLost() const { return lost_; }

private:
    std::atomic<bool> lost_{false};
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<SoundBuffer>> buffers_;
    std::vector<float> accumulator_;
};

} // namespace host
