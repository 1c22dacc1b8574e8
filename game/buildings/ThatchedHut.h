#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A thatched hut.
class ThatchedHut : public MapObject
{
public:
    ThatchedHut(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
};
} // namespace Game

Handle<Game::ThatchedHut> CreateThatchedHut(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
