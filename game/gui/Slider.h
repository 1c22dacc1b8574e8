#pragma once

#include "core/Callback.h"
#include "core/Handle.h"
#include "game/gui/Control.h"
#include "game/presentation/Animation.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
// A horizontal value from 0 to 1, drawn from six images: the two end caps, the empty and the full
// track, the indicator and its hover glow.
class Slider : public Control
{
public:
    Slider(float startValue, const char* folder);
    ~Slider() override = default;

    // The constructor body.
    void Init(float startValue, const char* folder);
    // An image that cannot be made throws the int 0.
    void LoadImages(const char* folder);

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseMove(const FloatPoint& point, int32_t button) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    Handle<Animation> beginImage;
    Handle<Animation> endImage;
    Handle<Animation> emptyImage;
    Handle<Animation> fullImage;
    Handle<Animation> indicatorImage;
    Handle<Animation> indicatorOverImage;
    float value = 0.0f;
    float hoverBlend = 0.0f;
    Callback onChange;
    SoundRef clickSound;

private:
    // Sets the value from the point's x and tells the owner.
    void SetFromPoint(const FloatPoint& point);
};
} // namespace Game

Handle<Game::Slider> CreateSlider(float startValue, const char* folder = "data\\images\\gui\\slider");
