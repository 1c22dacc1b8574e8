/*
 * Builds road thorns and keeps their shadow as a separate object on the screen. Init applies the
 * look, builds the shadow on shadowPlacement and adds it to the screen given at construction.
 * Update fades the shadow's alpha by removal, UpdateBounds keeps the shadow at the thorns'
 * placement, and Detach takes the shadow off the screen. The shadow helpers below are also used by
 * RoadWoods.
 */
#include "game/obstacles/RoadThorns.h"

#include "core/Color.h"
#include "game/level/Level.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/presentation/AnimationObject.h"
#include "game/units/ActiveObject.h"

namespace Game
{
const RoadObstacle::Look RoadThorns::kLook = {"Objects\\road_thorns",
                                              "data\\images\\objects\\RoadObstacles\\RoadThorns\\road_thorns",
                                              "road_thorns", "road thorns info"};

RoadThorns::RoadThorns(Handle<> screen)
{
    Init(screen);
}

void RoadThorns::Init(Handle<> screen)
{
    ApplyLook(kLook);
    // Set before the shadow is built on this placement.
    shadowPlacement.pickable = false;
    shadow = CreateThornsShadow(shadowPlacement);
    // Nothing is added when the screen is not a GameScreen or the shadow could not be made.
    AddRoadShadow(screen, shadow);
}

void RoadThorns::Detach(Handle<> screen)
{
    // After the base detach and the shadow's removal, quest flower overlaps are checked again
    // without the thorns.
    RoadObstacle::Detach(screen);
    RemoveRoadShadow(screen, shadow);
    if (Level* level = CurrentLevel())
        level->CheckQuestFlowerOverlaps();
}

void RoadThorns::Update(float dt)
{
    RoadObstacle::Update(dt);
    if (shadow.Get() != nullptr)
        FadeRoadShadow(*shadow.Get(), removal);
}

void RoadThorns::UpdateBounds()
{
    RoadObstacle::UpdateBounds();
    // Without a placement record the shadow stays where it last was.
    if (placementRecord == nullptr)
        return;
    shadowPlacement.x = placementRecord->x;
    shadowPlacement.y = placementRecord->y;
}

void RoadThorns::Draw(RenderQueue& queue)
{
    RoadObstacle::Draw(queue);
}

void RoadThorns::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

Handle<AnimationObject> CreateThornsShadow(GameObjectEditor& anchor)
{
    return MakeShadowObject(RoadThorns::kShadowImage, anchor);
}

// Only the alpha byte changes and RGB is left as it is. For example, removal 0.25 asks WithAlpha
// for a factor of 0.75.
void FadeRoadShadow(AnimationObject& shadow, float removal)
{
    // Unclamped as every fade here: a removal below 0 wraps the byte.
    shadow.colour.bytes[3] = Color::WithAlpha(Color{{255, 255, 255, 255}}, 1.0f - removal).bytes[3];
}

void RemoveRoadShadow(const Handle<>& screen, const Handle<AnimationObject>& shadow)
{
    auto* onScreen = dynamic_cast<GameScreen*>(screen.Get());
    if (onScreen == nullptr || shadow.Get() == nullptr)
        return;
    // The shadow is found by its slot. When it is absent IndexOf gives a negative index, so a
    // second removal does nothing.
    const int32_t at = onScreen->objects.IndexOf(Handle<>::FromIndex(shadow.Slot()));
    if (at >= 0)
        onScreen->RemoveObjectAt(at);
}

void AddRoadShadow(const Handle<>& screen, const Handle<AnimationObject>& shadow)
{
    if (auto* onScreen = dynamic_cast<GameScreen*>(screen.Get());
        onScreen != nullptr && shadow.Get() != nullptr)
        onScreen->AddObject(Handle<GameObject>::FromIndex(shadow.Slot()));
}
} // namespace Game

Handle<Game::RoadThorns> CreateRoadThorns(const Handle<>& screen)
{
    return CreateObject<Game::RoadThorns>(screen);
}
