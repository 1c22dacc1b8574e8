#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A bear in the way.
class BearObstacle : public MapObject
{
public:
    explicit BearObstacle(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void Detach(Handle<> screen) override;
    void OnMouseEnter() override;

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkDone(Handle<> task);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    int32_t value = 0;
};

// Overrides the creatures and growing things of the roads share (lianas, spiders, the tree obstacle).
// The pointer highlights the object even while it is being removed.
void HighlightOnEnter(MapObject& object);
// Leaving the screen lets the build places it covered be used again.
void DetachAndCheckBuildPlaces(MapObject& object, Handle<> screen);
} // namespace Game

Handle<Game::BearObstacle> CreateBearObstacle(Game::ObjectEditor* editorRecord);
