#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"
#include "game/gui/Dialog.h"
#include "game/presentation/Anm2Player.h"

#include <cstdint>

namespace Game
{
// The character dialogue of a level.
class NPCDialogVarnoke : public Dialog
{
public:
    explicit NPCDialogVarnoke(Handle<> object);
    explicit NPCDialogVarnoke(const char* clipName);

    // Constructor bodies.
    void Init(Handle<> object);
    void LoadClip(const char* clipName);

    Handle<> handle1;
    Anm2PlayerRef player;
    int32_t value1 = 0;
    int32_t value2 = 0;
    Handle<> handle2;
    PoolString name;
    int32_t value3 = 0;
    // Set by a creator that wants the dialog to open by itself after openDelay seconds.
    bool delayedOpen = false;
    float openDelay = 0.0f;
};
} // namespace Game

Handle<Game::NPCDialogVarnoke> CreateNPCDialogVarnoke(const Handle<>& object);
Handle<Game::NPCDialogVarnoke> CreateNPCDialogVarnoke(const char* clipName);
