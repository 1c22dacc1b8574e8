#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"
#include "game/presentation/FormattedText.h"
#include "game/presentation/Particle.h"

#include <cstdint>

namespace Game
{
// The large "level completed" text of the completion sequence, centred on the screen: its letters
// drop from above and bounce into place while the whole text fades in; it fades out on request.
class LevelCompletedLabel : public GameObject
{
public:
    LevelCompletedLabel();
    ~LevelCompletedLabel() override = default;

    // The constructor body.
    void Init();

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    // Fading in while set, out while clear.
    bool showing = false;
    float fade = 0.0f;
    float age = 0.0f;
    Handle<FormattedText> text;
    // One drop per glyph, in glyph order.
    PoolArray<Particle> letters;
};
} // namespace Game

Handle<Game::LevelCompletedLabel> CreateLevelCompletedLabel();
