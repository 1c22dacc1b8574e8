#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
// The music and ambience loops of the menus and levels.
class AmbientSoundManager : public GameObject
{
public:
    AmbientSoundManager();

    // Menu mode with the menu music, fading in; nothing when already in menu mode.
    void StartMenuMusic();
    // Stops and releases the music, the ambience loop and every sound it holds.
    void StopAll();
    // The last fire of the level is out: its crackle stops.
    void StopFireSound();
    // Set: pauses the ambience loop without rewinding; clear: plays it on where it is not playing.
    void SetAmbienceVolume(bool stop);
    // Collects the loop channels of the level's objects into the paused-effects list; set pauses
    // the playing ones (without rewinding), clear stops them.
    void PauseEffects(bool pause);
    // Plays again every collected channel that is not playing and empties the list; nothing
    // without a level screen.
    void StopEffects();
    // Drops finished voices; true when none still plays and the level does not hold voices back.
    bool IsQuiet();

    ChannelRef music;
    SoundRef ambience;
    ChannelRef ambienceLoop;
    // The animal calls the update has started.
    PoolArray<ChannelRef> effects;
    PoolArray<ChannelRef> voices;
    Handle<> level;
    bool menu = false;
    float timer = 0.0f;
    float fadeVolume = 0.0f;
    // Set while the pause menu is open.
    bool effectsPaused = false;
    // Set while the freeze-time bonus runs; like the first, it stops the looped running feet and the
    // bear's digging.
    bool freezePaused = false;
    PoolArray<ChannelRef> pausedEffects;
    // The crackle of the level's fires, handed over by whoever starts it.
    ChannelRef fireSound;
};
} // namespace Game

Handle<Game::AmbientSoundManager> CreateAmbientSoundManager();
