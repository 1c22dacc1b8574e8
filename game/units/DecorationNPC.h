#pragma once

#include "core/Handle.h"
#include "game/presentation/SoundResource.h"
#include "game/units/NPC.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A decorative character.
class DecorationNPC : public NPC
{
public:
    DecorationNPC(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    ChannelRef channel;
};
} // namespace Game

Handle<Game::DecorationNPC> CreateDecorationNPC(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
