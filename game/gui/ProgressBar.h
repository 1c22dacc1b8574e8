#pragma once

#include "core/Handle.h"
#include "game/gui/Control.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
// A fill from 0 to 1 drawn from five template images, fading in and out with its shown flag, with
// a sub-pixel fill edge and an optional "loading" or "any key" caption.
class ProgressBar : public Control
{
public:
    ProgressBar(const char* folder, uint8_t shown);
    ~ProgressBar() override = default;

    // The constructor body; an image that cannot be made throws the int 0.
    void Init(const char* folder, uint8_t shown);
    // Clamps to 0..1.
    void SetValue(float v);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    Handle<Animation> sideEmptyImage;
    Handle<Animation> sideFullImage;
    Handle<Animation> shineImage;
    Handle<Animation> emptyImage;
    Handle<Animation> fullImage;
    bool showCaption = false;
    bool promptWhenFull = false;
    float value = 0.0f;
    float fadeAlpha = 0.0f;
    float captionBlend = 0.0f;
    float pulsePhase = 0.0f;
};
} // namespace Game

Handle<Game::ProgressBar> CreateProgressBar(const char* folder, uint8_t shown);
