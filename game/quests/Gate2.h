#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class ObjectEditor;

// The stone gate of level 36: a druid studies it, workers set the found stones into it, then it
// opens and frees the road once its animation has played.
class Gate2 : public MapObject
{
public:
    explicit Gate2(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    // Stage 0: the druid's study; later: the workers inserting stones.
    void StartAction() override;

    // The first unit's step callbacks (the start is the shared ClearInteractiveFlag).
    void OnStepProgress(Handle<> task);
    void OnStepDone(Handle<> task);

    Handle<Animation> gateAnimation;
    Handle<Animation> closedImage;
    // 0 closed, 1 studied, 2 stones inserted (opening), 3 open.
    int32_t stage = 0;
    // The stone inserting work's progress; the stones' alpha.
    float insertProgress = 0.0f;
};
} // namespace Game

Handle<Game::Gate2> CreateGate2(Game::ObjectEditor* editorRecord);
