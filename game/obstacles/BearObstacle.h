#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class ObjectEditor;

// A polar bear sitting on a road: it rocks in its seat, growls once at a pointer resting on it,
// and once driven away frees the road at once and fades out.
class BearObstacle : public MapObject
{
public:
    explicit BearObstacle(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void Detach(Handle<> screen) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkDone(Handle<> task);

    // The goal of driving the bear away.
    static constexpr int32_t kGoalType = 61;
    // Fade per second, in and out.
    static constexpr float kFadeSpeed = 3.0f;
    // The growl's sound starts as this frame follows the one before.
    static constexpr int32_t kGrowlSoundFrame = 14;

    // The pictures of a direction, by the prototype's variant; the sample data builder reads the
    // same names.
    struct Look
    {
        const char* prototype;
        const char* seat;
        const char* growl;
    };
    static constexpr int32_t kVariants = 3;
    static const Look kLooks[kVariants];

    // The seat or the growl animation (the same object), none for a variant without pictures.
    Handle<Animation> current;
    Handle<Animation> seat;
    Handle<Animation> growl;
    // The growl of the present hover has started.
    bool growled = false;
    // 1 while the bear sits on the road.
    bool present = true;
    float fade = 1.0f;
};

// Overrides the creatures and growing things of the roads share (lianas, spiders, the tree obstacle).
// The pointer highlights the object even while it is being removed.
void HighlightOnEnter(MapObject& object);
// Leaving the screen lets the build places it covered be used again.
void DetachAndCheckBuildPlaces(MapObject& object, Handle<> screen);
// In the highlight pass (a blend preset selected) the creatures draw only while one of their two
// blink channels runs and the other rests.
bool DrawsInHighlightPass(const MapObject& object, const RenderQueue& queue);
} // namespace Game

Handle<Game::BearObstacle> CreateBearObstacle(Game::ObjectEditor* editorRecord);
