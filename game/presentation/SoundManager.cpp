/*
 * Holds the global manager pointer and the helper that sets group volumes. The constructor starts
 * the sound library and loads the sound script. Release undoes that in the reverse order and then
 * deletes the manager. SoundResource::Start appends each new channel to the list, and
 * SweepFinishedChannels removes those that nothing else holds and that have stopped.
 */
#include "game/presentation/SoundManager.h"

#include "engine/sound/SoundLib.h"

SoundManager* gSoundManager = nullptr;

void ApplyGroupVolume(float volume, int group)
{
    // The engine gets the volume even when there is no manager. Only groups 0 and 1 are recorded.
    sndSetGroupVolume(volume, group);
    if (gSoundManager == nullptr)
        return;
    if (group == 0)
        gSoundManager->effectsVolume = volume;
    else if (group == 1)
        gSoundManager->musicVolume = volume;
}

namespace
{
const char* const kSoundScript = "data\\sound.ini";
}

SoundManager::SoundManager()
{
    sndInit(nullptr);
    sndIsEnabled();
    sndLoadScript(kSoundScript);
    effectsVolume = 1.0f;
    musicVolume = 1.0f;
}

SoundManager::~SoundManager()
{
    ClearChannels();
}

void SoundManager::Release()
{
    sndUnloadScript(kSoundScript);
    // Channels are released before sndDone because each channel's destructor calls sndRelease on
    // its engine sound.
    ClearChannels();
    sndDone();
    if (gSoundManager == this)
        gSoundManager = nullptr;
    // The manager must have been made with new, and nothing may use it after this call.
    delete this;
}

void SoundManager::AddChannel(int32_t index, SoundChannel* channel)
{
    channels.EmplaceAt(index, channel);
}

void SoundManager::RemoveChannel(int32_t index)
{
    channels.RemoveAt(index);
}

void SoundManager::ClearChannels()
{
    channels.Clear();
}

void SoundManager::StopAll()
{
    for (int32_t i = 0; i < channels.Count(); ++i)
    {
        SoundChannel* channel = channels.ItemAt(i).Get();
        if (channel->engineSound && sndIsPlaying(channel->engineSound))
            sndStop(channel->engineSound);
    }
}

void SoundManager::SweepFinishedChannels()
{
    for (int32_t i = 0; i < channels.Count(); ++i)
    {
        SoundChannel* channel = channels.ItemAt(i).Get();
        const int32_t slot = channel->resourceSlot;
        // A total above 1 means something besides the list still holds the channel, for example a
        // ChannelRef returned by Start.
        if (ResourceTable::OwnerCount(slot) + ResourceTable::ReferenceCount(slot) > 1)
            continue;
        if (channel->engineSound && sndIsPlaying(channel->engineSound))
            continue;
        RemoveChannel(i);
        // Stepping back makes the loop look at the entry that now occupies slot i, so none is
        // skipped.
        --i;
    }
}
