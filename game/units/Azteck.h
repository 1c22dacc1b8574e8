#pragma once

#include "core/Handle.h"
#include "game/units/NPC.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A level character.
class Azteck : public NPC
{
public:
    Azteck(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    Handle<> handle;
};
} // namespace Game

Handle<Game::Azteck> CreateAzteck(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
