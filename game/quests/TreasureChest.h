#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A treasure chest.
class TreasureChest : public MapObject
{
public:
    TreasureChest(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    int32_t value = 0;

protected:
    // The members without the body: the bonus chest runs it itself once its records are set.
    struct BaseOnly
    {
    };
    explicit TreasureChest(BaseOnly);
};
} // namespace Game

Handle<Game::TreasureChest> CreateTreasureChest(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
