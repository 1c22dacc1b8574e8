#pragma once

#include "core/Handle.h"
#include "game/obstacles/RoadObstacle.h"
#include "game/types/Editor.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
class AnimationObject;
class ParticlesObject;

// Fallen trees across a road, and by the prototype's variant cave roots, heaps of trash, a sand
// drift, the obstacle of level 22, the stone heaps that an earthquake brings down on level 23 and
// the two ground fractures that open in the quake of level 24.
class RoadWoods : public RoadObstacle
{
public:
    RoadWoods(Handle<> screen, ObjectEditor* editorRecord);

    // The constructor body.
    void Init(Handle<> screen, ObjectEditor* editorRecord);

    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // A hidden heap or fracture takes its place on the walk map and starts its particles.
    void Reveal();

    struct WoodsLook
    {
        int32_t variant;
        const char* prototype;
        const char* image;
        const char* snow;
        const char* shadow;
        const char* row;
        const char* infoKey;
    };
    static constexpr int32_t kLookCount = 23;
    // Every listed variant; any other looks as the first, the fallen trees.
    static const WoodsLook kLooks[kLookCount];
    // The look of the variant.
    static const WoodsLook& LookOf(int32_t variant);

    // Worked with a pick, the others with an axe.
    static constexpr int32_t kPickVariant = 40;
    static constexpr int32_t kBigTreeVariant = 1;
    // The stone heaps of level 23, hidden until a quake.
    static constexpr int32_t kQuakeHeapVariant = 42;
    static constexpr int32_t kFirstFracture = 51;
    static constexpr int32_t kSecondFracture = 52;
    static constexpr const char* kBigShadowImage =
        "data\\images\\objects\\RoadObstacles\\RoadWoods\\road_woods_shadow_big";

    int32_t variant = 0;
    // Where the shadow stands: the obstacle's own placement position.
    GameObjectEditor shadowPlacement;
    Handle<AnimationObject> shadow;
    // The fractures' opening.
    Handle<ParticlesObject> revealParticles;
    // 1 for the hidden variants; counted down while their particles run.
    float revealTimer = 0.0f;

private:
    bool IsFracture() const { return variant == kFirstFracture || variant == kSecondFracture; }
};

// True when no worker of the level's main building is out of doors (and on a level without one).
bool AllWorkersAtHome();
// The big fallen tree's shadow standing on the anchor; none when its picture is missing.
Handle<AnimationObject> CreateBigWoodsShadow(GameObjectEditor& anchor);
} // namespace Game

Handle<Game::RoadWoods> CreateRoadWoods(const Handle<>& screen, Game::ObjectEditor* editorRecord);
