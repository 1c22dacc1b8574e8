#pragma once

#include "core/Callback.h"
#include "core/Handle.h"
#include "core/PoolWString.h"
#include "game/gui/Control.h"
#include "game/presentation/Animation.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
// A two-state box with an optional caption at its right, drawn from a three-image template
// ("normal", "over", "checked"); a release flips it.
class CheckBox : public Control
{
public:
    explicit CheckBox(const char* templatePath);
    CheckBox(const char* templatePath, uint8_t checked, const char16_t* caption, float spacing);
    ~CheckBox() override = default;

    // Constructor bodies.
    void Init(const char* templatePath);
    void InitWithText(const char* templatePath, uint8_t checked, const char16_t* caption, float spacing);
    // A template without a "normal" image throws the int 0.
    void LoadTemplate(const char* templatePath);
    // Replaces the caption; the width changes by the difference of the two text widths.
    void SetText(const PoolWString& caption);

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseUp(const FloatPoint& point, int32_t button) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    Handle<Animation> normalImage;
    Handle<Animation> overImage;
    Handle<Animation> checkedImage;
    bool enabled = true;
    bool checked = false;
    bool pressed = false;
    float spacing = 4.0f;
    PoolWString text;
    Callback onCheck;
    Callback onChange;
    float hoverBlend = 0.0f;
    float checkBlend = 0.0f;
    SoundRef clickSound;

private:
    void SetStartState();
};
} // namespace Game

Handle<Game::CheckBox> CreateCheckBox(const char* templatePath);
Handle<Game::CheckBox> CreateCheckBox(const char* templatePath, uint8_t checked, const char16_t* caption,
                                      float spacing);
