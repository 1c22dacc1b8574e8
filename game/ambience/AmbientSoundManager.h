#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>
#include <string>

namespace MetadataNative
{
class AnimalSound;
}

namespace Game
{
// The music and ambience loops of the menus and levels.
class AmbientSoundManager : public GameObject
{
public:
    AmbientSoundManager();

    // Menu mode with the menu music, fading in; nothing when already in menu mode with music held.
    void StartMenuMusic();
    // Level mode: the level's ambience loop and music from its sound settings, fading in.
    void StartLevel(Handle<> settings);
    // The menu music in menu mode, else the level's music kind; nothing without one.
    void PlayMusic();
    // The level's ambience loop, when its settings name one.
    void PlayAmbience();
    // Counts the time and fades music and ambience in over 2 s; drops finished animal calls.
    void Update(float dt) override;
    // Whether the animal calls in this step: once per period, at the chance in percent.
    bool RollAnimalCall(const MetadataNative::AnimalSound& animal, float dt);
    // Music group and ambience loop at the fade level.
    void ApplyFade();
    // Stops and releases the music, the ambience loop and every sound it holds.
    void StopAll();
    // The last fire of the level is out: its crackle and the ambience loop stop.
    void StopFireSound();
    // Set: pauses the ambience loop and the rain without rewinding; clear: plays them on. On level
    // 8 with nothing burning the loop is already silenced for good and stays so.
    void SetAmbienceVolume(bool stop);
    // Collects the loop channels of the level's objects into the paused-effects list; set pauses
    // the playing ones (without rewinding), clear stops them and forgets them.
    void PauseEffects(bool pause);
    // Plays again every collected channel that is not playing and empties the list; nothing
    // without a level screen.
    void StopEffects();
    // False at once while the level holds voices back; else drops finished voices and is true
    // when none still plays.
    bool IsQuiet();

    ChannelRef music;
    SoundRef ambience;
    ChannelRef ambienceLoop;
    // The animal calls the update has started.
    PoolArray<ChannelRef> effects;
    PoolArray<ChannelRef> voices;
    // The level's sound settings view, none in menu mode.
    Handle<> levelSoundSettings;
    bool menu = false;
    float elapsed = 0.0f;
    // 0..1: music and ambience rise with it after every start.
    float fade = 0.0f;
    // Set while the pause menu is open.
    bool effectsPaused = false;
    // Set while the freeze-time bonus runs; like the first, it stops the looped running feet and the
    // bear's digging.
    bool freezePaused = false;
    PoolArray<ChannelRef> pausedEffects;
    // The crackle of the level's fires, handed over by whoever starts it.
    ChannelRef fireSound;
};

// The file of a level music kind: 1..8 the numbered tracks, 9 the new-year one; others none.
std::string LevelMusicFile(int32_t kind);
// The loop of an ambience kind 1..11; none for another.
const char* AmbienceSoundName(int32_t kind);
// The three animal calls a level may enable, in the order of its sound settings.
inline constexpr const char* kAnimalCallSounds[] = {"animal_elk", "animal_owl", "animal_sheep"};
} // namespace Game

Handle<Game::AmbientSoundManager> CreateAmbientSoundManager();

// The periodic chance of the animal calls, the birds and the fish: true in the step (of dt seconds)
// in which elapsed crosses a multiple of the period, when the chance in percent is at least a
// draw of 0..100. A period or chance of 0 never rolls and draws nothing.
bool RollPeriodicChance(float elapsed, float dt, float period, float chance);
