#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A shore wave: every period it rolls in along its direction, swelling and fading in, shows its
// foam while it fades out, then rests until the next period.
class Wave : public GameObject
{
public:
    Wave(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    // The wave's rectangle turned by its angle about its centre.
    void DrawBounds(RenderQueue& queue, const Color& colour, float lineWidth) override;

    // Where the roll stands (0 to the period) at the wave image's clock; above 3 the wave rests.
    double RollTime() const;

    float timeScale = 1.5f;
    Handle<Animation> waveImage;
    // Never advanced.
    Handle<Animation> foamImage;
};
} // namespace Game

Handle<Game::Wave> CreateWave(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
