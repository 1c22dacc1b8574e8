#pragma once

#include "core/Handle.h"
#include "game/obstacles/RoadObstacle.h"

#include <cstdint>

namespace Game
{
class Animation;
class ObjectEditor;

// A big spider on a road that a druid drives off with a spell: it breathes while it sits, answers a
// pointer once with its action, and leaves no resources, experience or sound behind.
class SpiderObstacle : public RoadObstacle
{
public:
    explicit SpiderObstacle(ObjectEditor* editorRecord);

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
    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);

    // The goal of driving the spider away.
    static constexpr int32_t kSpiderGoalType = 67;

    // The pictures of a direction, by the prototype's variant; the sample data builder reads the
    // same names.
    struct SpiderLook
    {
        const char* prototype;
        const char* idle;
        const char* action;
    };
    static constexpr int32_t kVariants = 2;
    static const SpiderLook kLooks[kVariants];

    Handle<Animation> idle;
    Handle<Animation> action;
    // The idle or the action animation (the same object), none for a variant without pictures.
    Handle<Animation> current;
    // The action has played for the present pointing.
    bool reacted = false;
};
} // namespace Game

Handle<Game::SpiderObstacle> CreateSpiderObstacle(Game::ObjectEditor* editorRecord);
