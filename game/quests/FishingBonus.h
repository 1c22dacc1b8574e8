#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/buildings/FishingNet.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// The fishing bonus: a fishing net with a body of its own.
class FishingBonus : public FishingNet
{
public:
    FishingBonus(Handle<> screen, ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(Handle<> screen, ObjectEditor* editorRecord, GameObjectEditor* placement);

    PoolArray<Handle<>> list;
};
} // namespace Game

Handle<Game::FishingBonus> CreateFishingBonus(const Handle<>& screen, Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
