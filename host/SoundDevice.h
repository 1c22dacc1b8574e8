#pragma once

#include "host/SoundMixer.h"

#include <cstdint>

namespace host
{

// The audio output: a SoundMixer played through SDL's audio thread at
// 44,100 Hz, 16-bit, stereo. Without an output device it stays closed and
// creates no buffers.
class SoundDevice
{
public:
    SoundDevice() = default;
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    bool Open();
    // Open without an output: whoever owns the device pulls the mixer
    // (headless runs that check the mixed samples themselves).
    void OpenWithoutOutput() { pulled_ = true; }
    void Close();
    bool IsOpen() const { return device_ != 0 || pulled_; }

    // None while closed.
    SoundBuffer* CreateBuffer(const WaveFormat& format, uint32_t bytes, bool streaming);
    void ReleaseBuffer(SoundBuffer* buffer);

    SoundMixer& Mixer() { return mixer_; }
    // The SDL audio device id; 0 while closed or pulled.
    uint32_t Id() const { return device_; }
    bool IsLost() const { return mixer_.IsLost(); }

    // SDL reported the removal of an output device: an open device with that id is lost.
    static void NotifyRemoved(uint32_t id);

private:
    static void Callback(void* user, uint8_t* stream, int length);

    SoundMixer mixer_;
    uint32_t device_ = 0;
    bool pulled_ = false;
};

} // namespace host
