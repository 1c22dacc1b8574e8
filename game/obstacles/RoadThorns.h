#pragma once

#include "core/Handle.h"
#include "game/obstacles/RoadObstacle.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
class AnimationObject;

// Thorns on a road, cut with an axe; their shadow stands on the level as an object of its own and
// fades as they are cut.
class RoadThorns : public RoadObstacle
{
public:
    explicit RoadThorns(Handle<> screen);

    // The constructor body: the shadow joins the given screen.
    void Init(Handle<> screen);

    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;

    static const Look kLook;
    static constexpr const char* kShadowImage =
        "data\\images\\objects\\RoadObstacles\\RoadThorns\\road_thorns_shadow";

    // Where the shadow stands: the thorns' own placement position.
    GameObjectEditor shadowPlacement;
    Handle<AnimationObject> shadow;
};

// The thorns' shadow standing on the anchor; none when its picture is missing.
Handle<AnimationObject> CreateThornsShadow(GameObjectEditor& anchor);
// The alpha byte of a road obstacle's shadow: it fades out as the obstacle is cleared.
void FadeRoadShadow(AnimationObject& shadow, float removal);
// Takes the shadow off the screen when it stands there.
void RemoveRoadShadow(const Handle<>& screen, const Handle<AnimationObject>& shadow);
// Puts the shadow on the screen being loaded (nothing on anything else).
void AddRoadShadow(const Handle<>& screen, const Handle<AnimationObject>& shadow);
} // namespace Game

Handle<Game::RoadThorns> CreateRoadThorns(const Handle<>& screen);
