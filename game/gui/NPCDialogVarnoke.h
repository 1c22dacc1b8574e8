#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"
#include "game/gui/Button.h"
#include "game/gui/Dialog.h"
#include "game/presentation/Anm2Player.h"

#include <cstdint>

namespace Game
{
// A comic clip from "data\comics\" played over the dimmed, paused level, with "skip" and
// "next_animation" buttons. It closes itself at the clip's end or on skip, fades out and leaves
// the screen.
class NPCDialogVarnoke : public Dialog
{
public:
    // For a character: its first clip; a character without clips throws the int 0.
    explicit NPCDialogVarnoke(Handle<> object);
    explicit NPCDialogVarnoke(const char* clipName);
    ~NPCDialogVarnoke() override = default;

    // Constructor bodies.
    void Init(Handle<> object);
    void LoadClip(const char* clipName);

    void ReleaseLinks() override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // Opens, pauses the level (unless already paused) and holds its sounds.
    void Open() override;
    // Closes; the level runs again unless the pause menu is open.
    void Close() override;

    void OnSkipClicked(Handle<> sender);
    void OnNextClicked(Handle<> sender);

    Handle<> owner;
    Anm2PlayerRef clip;
    Handle<Button> skipButton;
    PoolString clipName;
    bool finished = false;
    bool skipRequested = false;
    float clipTime = 0.0f;
    int32_t nextTrack = 0;
    float clipLength = 0.0f;
    // Set by a creator that wants the dialog to open by itself after openDelay seconds.
    bool delayedOpen = false;
    float openDelay = 0.0f;
};
} // namespace Game

Handle<Game::NPCDialogVarnoke> CreateNPCDialogVarnoke(const Handle<>& object);
Handle<Game::NPCDialogVarnoke> CreateNPCDialogVarnoke(const char* clipName);
