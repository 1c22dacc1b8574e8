#pragma once

#include "core/Callback.h"
#include "core/Handle.h"
#include "game/gui/Button.h"

#include <cstdint>

namespace Game
{
// A recharging button: clickable only once its charge is full. The charge fills over chargeTime,
// drains over drainTime after use, can be sent to a target at a rate, and shows as a grey or
// coloured icon under a radial "load" overlay. Nothing moves while the level's time stands.
class LoadButton : public Button
{
public:
    LoadButton(const char* templatePath, const char* iconName, float chargeTime, float drainTime);
    ~LoadButton() override = default;

    // The constructor body (after the button's own).
    void Init(const char* templatePath, const char* iconName, float chargeTime, float drainTime);

    // Press and drag act as the button's only once full; the release clicks whatever the
    // clickable flag says.
    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseMove(const FloatPoint& point, int32_t button) override;
    void OnMouseUp(const FloatPoint& point, int32_t button) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // The normal image and the load overlay at the charge; no caption.
    void DrawNormal(RenderQueue& queue) override;

    bool draining = false;
    Handle<Animation> loadImage;
    Handle<Animation> iconImage;
    Handle<Animation> grayIconImage;
    float charge = 0.0f;
    float jumpTarget = -1.0f;
    float jumpRate = 0.0f;
    float chargeTime = 0.0f;
    float drainTime = 0.0f;
    bool fullLatch = false;
    Callback onFull;
};
} // namespace Game

Handle<Game::LoadButton> CreateLoadButton(const char* templatePath, const char* iconName, float chargeTime,
                                          float drainTime);
