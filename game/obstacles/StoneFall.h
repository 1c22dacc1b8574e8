#pragma once

#include "core/Handle.h"
#include "game/obstacles/DynamicObstacle.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A stone that drops from above the view onto its road, bounces once with a thud and a slap of
// dust and blocks the road until a worker picks it away; then it waits above the view again.
class StoneFall : public DynamicObstacle
{
public:
    StoneFall(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    void MarkLanded() override;
    void OnWorkStart(Handle<> task) override;
    void OnWorkProgress(Handle<> task) override;
    void OnWorkDone(Handle<> task) override;

    // The stone's frame height; 0 without a picture.
    float FrameHeight() const;

    static constexpr int32_t kVariants = 3;
    static constexpr float kGravity = 2000.0f;
    static constexpr float kFallSpeed = 1000.0f;
    static constexpr float kBounce = -0.1f;
    static constexpr float kCooldown = 30.0f;

    Handle<> stoneImage;
    Handle<> shadowImage;
    Handle<> fallDust;
    Handle<> slap;
    float fallX = 0.0f;
    // The stone's top while it falls; its resting place is the object's y.
    float fallY = 0.0f;
    float bounceBase = 0.0f;
    int32_t bounceCount = 0;
    float alpha = 1.0f;
    float angle = 0.0f;
    // Downwards positive, at the start of the current fall or bounce.
    float speed = 0.0f;
    float spin = 0.0f;
};
} // namespace Game

Handle<Game::StoneFall> CreateStoneFall(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
