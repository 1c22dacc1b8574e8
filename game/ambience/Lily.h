#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A water lily, a leaf or a flower, bobbing by half a pixel on the water.
class Lily : public GameObject
{
public:
    explicit Lily(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    // Its own clock stands: the lily shows the one frame.
    Handle<Animation> animation;
    // Seconds.
    float phase = 0.0f;
};
} // namespace Game

Handle<Game::Lily> CreateLily(Game::ObjectEditor* editorRecord);
