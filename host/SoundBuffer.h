#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace host
{

// PCM wave format as sound files describe it (format tag 1 = PCM).
struct WaveFormat
{
    uint16_t formatTag = 1;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

// True for the formats a buffer can hold: PCM, 8 or 16 bits, mono or stereo,
// a nonzero rate and a block alignment matching channels and bits.
bool IsPlayableFormat(const WaveFormat& format);

// One secondary buffer: PCM bytes in the file's own format, a play cursor and
// play state. Every operation takes the buffer's own short lock; the mixer
// takes the same lock while it reads the buffer, and nothing else.
class SoundBuffer
{
public:
    static constexpr uint32_t kStatusPlaying = 1;
    static constexpr uint32_t kStatusLooping = 4;
    static constexpr int32_t kVolumeMin = -10000;
    static constexpr int32_t kPanLeft = -10000;
    static constexpr int32_t kPanRight = 10000;

    // The two parts of a locked range: the second is non-empty only when the
    // range wraps past the end of the buffer.
    struct Region
    {
        uint8_t* first = nullptr;
        uint32_t firstBytes = 0;
        uint8_t* second = nullptr;
        uint32_t secondBytes = 0;
    };

    SoundBuffer(const WaveFormat& format, uint32_t bytes, bool streaming);

    // Locks `bytes` (at most the buffer size) starting at `offset`. The parts
    // point at staging memory holding the current bytes; Unlock copies them in.
    bool Lock(uint32_t offset, uint32_t bytes, Region& region);
    void Unlock(const Region& region);

    // Plays from the current position; non-looping play stops at the end.
    bool Play(bool loop);
    // Stops without moving the play cursor.
    void Stop();
    bool SetPosition(uint32_t byteOffset);
    uint32_t GetPosition() const;
    uint32_t GetStatus() const;
    // The status as above; false when it cannot be read because the output device is gone.
    bool QueryStatus(uint32_t& status) const;
    // The flag that tells the buffer its output device is gone: from then on playing, locking
    // and status queries fail. The mixer that owns the buffer sets it.
    void AttachLostFlag(const std::atomic<bool>* lost) { lost_ = lost; }
    // Hundredths of a decibel, -10,000 (silent) to 0 (full).
    void SetVolume(int32_t volume);
    int32_t GetVolume() const;
    // -10,000 (left only) to 10,000 (right only).
    void SetPan(int32_t pan);
    int32_t GetPan() const;

    uint32_t Size() const { return size_; }
    bool IsStreaming() const { return streaming_; }
    const WaveFormat& Format() const { return format_; }

    // Adds `frames` stereo frames at `outRate` into `out` (interleaved floats),
    // resampling linearly and advancing the cursor at the buffer's own rate.
    void MixInto(float* out, uint32_t frames, uint32_t outRate);

private:
    float SampleAt(uint32_t frame, int channel) const;
    void UpdateGains();

    const WaveFormat format_;
    const uint32_t size_;
    const uint32_t frames_;
    const bool streaming_;

    mutable std::mutex mutex_;
    std::vector<uint8_t> data_;
    bool playing_ = false;
    bool looping_ = false;
    uint32_t frame_ = 0;
    uint32_t fraction_ = 0; // position between frame_ and frame_ + 1, in 1/2^32
    int32_t volume_ = 0;
    int32_t pan_ = 0;
    float gainLeft_ = 1.0f;
    float gainRight_ = 1.0f;

    bool Lost() const { return lost_ && lost_->load(); }
    const std::atomic<bool>* lost_ = nullptr;

    // Only the caller's thread touches the staging area between Lock and Unlock.
    std::vector<uint8_t> staging_;
    uint32_t lockOffset_ = 0;
    bool locked_ = false;
};

} // namespace host
