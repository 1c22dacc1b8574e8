#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class GameObjectEditor;
class ObjectEditor;
class OrientedAnimation;

// A mushroom sprout: once the talk goal is done and the growing goal is open, a worker carries
// water to it and pours it; the sprout then grows once and counts towards the growing goal.
class Leaf : public MapObject
{
public:
    Leaf(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    void OnStepDone(Handle<> task);
    // The image of the sprout's look, or none.
    Animation* LookImage() const;

    // The six looks in the slots 0 to 5.
    Handle<OrientedAnimation> looks;
    // The slot this sprout shows: the tag's first digit 0..5, else 0.
    int32_t look = 0;
    bool growing = false;
};
} // namespace Game

Handle<Game::Leaf> CreateLeaf(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
