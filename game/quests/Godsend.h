#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A godsend.
class Godsend : public MapObject
{
public:
    Godsend(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    Handle<> handle1;
    Handle<> handle2;
    int32_t value = 0;
    Handle<> handle3;
};
} // namespace Game

Handle<Game::Godsend> CreateGodsend(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
