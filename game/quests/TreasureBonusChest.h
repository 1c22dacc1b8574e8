#pragma once

#include "core/Handle.h"
#include "game/quests/TreasureChest.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A chest with a bonus; its body gives it its records and then runs the chest's.
class TreasureBonusChest : public TreasureChest
{
public:
    TreasureBonusChest(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    int32_t value1 = 0;
    int32_t value2 = 0;
};
} // namespace Game

Handle<Game::TreasureBonusChest> CreateTreasureBonusChest(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
