/*
 * Plays the mixer's output through an SDL audio device opened at the mixer's rate and channel
 * count as 16-bit samples. SDL's audio thread calls Callback, which has the mixer fill each block.
 * Every open device is kept in a global list under a mutex, so NotifyRemoved, given an SDL device
 * id, can mark the matching mixer lost. Close removes the device from that list before closing it,
 * then quits the audio subsystem and releases the mixer's buffers. Buffers can be created only
 * while the device is open.
 */
#include "host/SoundDevice.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace host
{

namespace
{
std::mutex g_openMutex;
std::vector<SoundDevice*> g_open;
} // namespace

void SoundDevice::NotifyRemoved(uint32_t id)
{
    std::lock_guard lock(g_openMutex);
    for (SoundDevice* device : g_open)
        if (id != 0 && device->device_ == id)
            device->mixer_.MarkLost();
}

SoundDevice::~SoundDevice()
{
    Close();
}

bool SoundDevice::Open()
{
    if (IsOpen())
    {
        return true;
    }
    // Each successful init is paired with one SDL_QuitSubSystem, in Close or on the failure below.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(SoundMixer::kRate);
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(SoundMixer::kChannels);
    wanted.samples = 1024;
    wanted.callback = &SoundDevice::Callback;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware wants.
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Unpausing starts callbacks on SDL's audio thread.
    SDL_PauseAudioDevice(device_, 0);
    std::lock_guard lock(g_openMutex);
    g_open.push_back(this);
    return true;
}

void SoundDevice::Close()
{
    if (device_ != 0)
    {
        {
            // Leaving the list before the device closes keeps NotifyRemoved from reaching a device
            // that is being torn down.
            std::lock_guard lock(g_openMutex);
            g_open.erase(std::remove(g_open.begin(), g_open.end(), this), g_open.end());
        }
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    pulled_ = false;
    mixer_.ReleaseAll();
}

SoundBuffer* SoundDevice::CreateBuffer(const WaveFormat& format, uint32_t bytes, bool streaming)
{
    return IsOpen() ? mixer_.CreateBuffer(format, bytes, streaming) : nullptr;
}

void SoundDevice::ReleaseBuffer(SoundBuffer* buffer)
{
    mixer_.ReleaseBuffer(buffer);
}

void SoundDevice::Callback(void* user, uint8_t* stream, int length)
{
    auto* device = static_cast<SoundDevice*>(user);
    // The length is in bytes, at 2 bytes per sample: with two channels, 4096 bytes are 1024
    // frames.
    device->mixer_.Mix(reinterpret_cast<int16_t*>(stream),
                       static_cast<uint32_t>(length) / (2 * SoundMixer::kChannels));
}

} // namespace host
