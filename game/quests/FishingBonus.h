#pragma once

#include "core/Color.h"
#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/ambience/Ring.h"
#include "game/buildings/FishingNet.h"

#include <cstdint>

namespace MetadataNative
{
class Level_Bonus_Fishing;
}

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// The fishing platform of bonus levels: the net fills with a little, medium or big fish drawn at
// random by the level's chances; workers empty it as any food source, which pays the catch's
// yield and counts one catch; while the net is empty, rings spread on the water around it.
class FishingBonus : public FishingNet
{
public:
    FishingBonus(Handle<> screen, ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(Handle<> screen, ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    // Draws the next catch by the variant's chances.
    void ChooseCatch();
    // The level's fishing settings, none without level metadata.
    static MetadataNative::Level_Bonus_Fishing* LevelFishing();
    // The catches' balance rows and info keys, little to big (null past the last).
    static constexpr int32_t kCatchCount = 3;
    static const char* CatchRow(int32_t fishCatch);
    static const char* CatchInfoKey(int32_t fishCatch);

    // The most rings a net makes, whatever the level asks for.
    static constexpr int32_t kMaxRings = 256;
    // Where the rings spread from, off the placement point: the middle of the variant's platform as
    // its picture lies; these when the platform has no picture (a full-size platform's middle).
    FloatPoint RingCentre() const;
    static constexpr float kRingCentreX = 95.0f, kRingCentreY = 65.0f;

    int32_t variant = 0;
    // Goal type 102.
    Handle<> goalItem;
    // 0 little, 1 medium, 2 big.
    int32_t fishCatch = 0;
    // The rings in play: the first this many of the list.
    int32_t ringCount = 0;
    // Tint of the fish; all zero until a catch is drawn.
    Color catchColour{{0, 0, 0, 0}};
    PoolArray<Handle<Ring>> rings{16};
};
} // namespace Game

Handle<Game::FishingBonus> CreateFishingBonus(const Handle<>& screen, Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
