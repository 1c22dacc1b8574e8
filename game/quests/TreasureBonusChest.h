#pragma once

#include "core/Handle.h"
#include "game/quests/TreasureChest.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A chest hidden behind a sliding stone: it starts unclickable, stands at an offset from its record
// given by the stone, and spills by how many bonus chests were opened before it.
class TreasureBonusChest : public TreasureChest
{
public:
    TreasureBonusChest(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void OnOpened() override;

    static void ReadSpillRanges();

    // Stands the chest at the offset from its record and files it with the level.
    void Place(int32_t x, int32_t y);

    // A count range of a spill, both ends included.
    struct SpillRange
    {
        int32_t minimum = 0;
        int32_t maximum = 0;
    };
    // The first chest's range and the second and third chests', read from the level's bonus
    // settings whenever a bonus chest is built; 0 without them.
    static SpillRange firstRange;
    static SpillRange secondRange;
    // Bonus chests opened since the last one was built.
    static int32_t openedCount;

    int32_t offsetX = 0;
    int32_t offsetY = 0;
};
} // namespace Game

Handle<Game::TreasureBonusChest> CreateTreasureBonusChest(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
