/*
 * Builds a road stone from the editor record's variant. It sets the image, a snow image for the
 * plain stones, an optional companion object (a sand shadow or the troll overlay), the info row
 * and key, and the troll's goal link. A variant out of range is logged, disabled and taken out of
 * play. A companion is anchored to placementCopy and added to the current screen when that screen
 * is a GameScreen.
 */
#include "game/obstacles/RoadStone.h"

#include "engine/app/Log.h"
#include "game/app/Game.h"
#include "game/level/Level.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/units/ActiveObject.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationObject.h"
#include "game/types/Editor.h"

namespace Game
{
namespace
{
// The troll stone's goal type, used in place of kGoalType.
constexpr int32_t kTrollGoalType = 103;
// The troll stone's picture, which also serves as its overlay.
constexpr const char* kTrollImage = "data\\images\\objects\\RoadObstacles\\trol_obstacle";
} // namespace

// A variant is a row index: 0 to 2 are plain stones with snow pictures, 3 to 5 sand stones with
// shadows, and 6 the troll stone.
const RoadStone::Look RoadStone::kLooks[kVariants] = {
    {"Objects\\RoadStoneSmall", "data\\images\\objects\\RoadObstacles\\Stone\\stone_0",
     "data\\images\\objects\\RoadObstacles\\Stone\\stone_0_snow", nullptr, "road stone small", "road stone info"},
    {"Objects\\RoadStone", "data\\images\\objects\\RoadObstacles\\Stone\\stone_1",
     "data\\images\\objects\\RoadObstacles\\Stone\\stone_1_snow", nullptr, "road stone", "road stone info"},
    {"Objects\\RoadStoneBig", "data\\images\\objects\\RoadObstacles\\Stone\\stone_2",
     "data\\images\\objects\\RoadObstacles\\Stone\\stone_2_snow", nullptr, "road stone big", "road stone info"},
    {"Objects\\RoadStoneSmallSands", "data\\images\\objects\\RoadObstacles\\Stone\\stone_3", nullptr,
     "data\\images\\objects\\RoadObstacles\\Stone\\stone_3_shadow", "road stone small sands", "road stone sands info"},
    {"Objects\\RoadStoneSands", "data\\images\\objects\\RoadObstacles\\Stone\\stone_4", nullptr,
     "data\\images\\objects\\RoadObstacles\\Stone\\stone_4_shadow", "road stone sands", "road stone sands info"},
    {"Objects\\RoadStoneBigSands", "data\\images\\objects\\RoadObstacles\\Stone\\stone_5", nullptr,
     "data\\images\\objects\\RoadObstacles\\Stone\\stone_5_shadow", "road stone big sands", "road stone sands info"},
    {"Objects\\TrolRoadStone", kTrollImage, nullptr, kTrollImage, "road_trol_stone", "road trol stone info"},
};

RoadStone::RoadStone(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void RoadStone::Init(ObjectEditor* editorRecord)
{
    const int32_t variant = editorRecord != nullptr ? editorRecord->variant : -1;
    const char* prototype = editorRecord != nullptr ? editorRecord->name.CStr() : "";
    // For example, variant 7 or a null record (-1) logs and returns before any image is set.
    if (variant < 0 || variant >= kVariants)
    {
        // Nothing to show or to clear: the stone stays out of play.
        appLog("road stone %s: variant %d has no look, the stone stays inert", prototype, variant);
        enabled = false;
        NormalSelectable = glowOnHover = hittable = false;
        // An empty handle, so no goal counts this stone.
        goalLink = Handle<>();
        return;
    }
    const Look& look = kLooks[variant];
    image = ImageOrBlank(look.image);
    if (look.snow != nullptr)
        snowImage = ImageOrBlank(look.snow);
    // Both branches build a shadow object from the same picture for the troll stone, since its
    // companion entry is kTrollImage.
    if (look.companion != nullptr)
        companion = variant == kTrollVariant ? CreateTrollStoneOverlay(placementCopy)
                                             : MakeShadowObject(look.companion, placementCopy);
    // With no gGame the stone has no Info row.
    Info = gGame != nullptr ? gGame->objects.FindRow(look.row) : nullptr;
    InfoKey = PoolString(look.infoKey);
    // Only the troll stone fetches a goal link here; for the other stones goalType is used only in
    // the log message below.
    const int32_t goalType = variant == kTrollVariant ? kTrollGoalType : kGoalType;
    if (variant == kTrollVariant)
        goalLink = LevelGoalItem(goalType);
    // The message is logged only while a level is current, so a missing goal outside a level stays
    // silent.
    if (goalLink.Get() == nullptr && CurrentLevel() != nullptr)
        appLog("road stone %s: goal type %d is not on the level's goals panel, it counts for none", prototype,
               goalType);
    // Stones without a companion keep placementCopy pickable and add nothing to the screen.
    if (companion.Get() == nullptr)
        return;
    placementCopy.pickable = false;
    // The screen being loaded.
    if (auto* screen = gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr)
        screen->AddObject(Handle<GameObject>::FromIndex(companion.Slot()));
}

void RoadStone::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

Handle<AnimationObject> CreateTrollStoneOverlay(GameObjectEditor& anchor)
{
    return MakeShadowObject(kTrollImage, anchor);
}
} // namespace Game

Handle<Game::RoadStone> CreateRoadStone(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::RoadStone>(editorRecord);
}
