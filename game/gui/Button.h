#pragma once

#include "core/Callback.h"
#include "core/Color.h"
#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolString.h"
#include "core/PoolWString.h"
#include "game/gui/Control.h"
#include "game/presentation/Animation.h"
#include "game/presentation/FontResource.h"
#include "game/presentation/SoundResource.h"
#include "game/presentation/TextInfo.h"

#include <cstdint>

namespace Game
{
// The push button of every screen and dialog, drawn from a four-state image template ("normal",
// "over", "pressed", "innactive"), with a caption, an optional icon and overlays, a click sound,
// hover and press highlights, a short blink and an optional toggle behaviour.
class Button : public Control
{
public:
    Button();
    Button(const char* templatePath, uint8_t toggle);
    ~Button() override = default;

    // Constructor bodies.
    void Init();
    // A template without a "normal" image throws the int 0 and leaves the button as it was.
    void LoadTemplate(const char* templatePath, uint8_t toggle);

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseMove(const FloatPoint& point, int32_t button) override;
    void OnMouseUp(const FloatPoint& point, int32_t button) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    virtual void DrawNormal(RenderQueue& queue);
    virtual void DrawOver(RenderQueue& queue);
    virtual void DrawPressed(RenderQueue& queue);
    virtual void DrawInactive(RenderQueue& queue);

    bool Inside(const FloatPoint& point) const
    {
        return x <= point.x && point.x < x + width && y <= point.y && point.y < y + height;
    }
    // Where a template image is drawn: its layout place moved along with the button.
    FloatPoint ImagePosition() const;
    // The caption in the colour, placed centred (integer arithmetic) plus the text offsets.
    void DrawCaption(RenderQueue& queue, Color colour, bool lightBacking);

    Callback onClick;
    Callback onEnter;
    Callback onLeave;
    int32_t pressed = 0;
    Handle<Animation> icon;
    Handle<Animation> normalImage;
    Handle<Animation> pressedImage;
    Handle<Animation> overImage;
    Handle<Animation> inactiveImage;
    Color textColour{{0, 0, 0, 255}};
    FontRef font;
    SoundRef clickSound;
    PoolArray<Handle<TextInfo>> overlays;
    PoolWString text;
    bool isToggle = false;
    bool toggledOn = false;
    bool enabled = true;
    float overBlend = 0.0f;
    float pressedBlend = 0.0f;
    int32_t textOffsetX = 0;
    int32_t textOffsetY = 0;
    float blinkTime = 0.0f;
    bool blinking = false;
    bool clickable = true;
};
} // namespace Game

// A button without a template: it draws plain rectangles.
Handle<Game::Button> CreateButton();
// A button on the template; a missing "normal" image throws the int 0.
Handle<Game::Button> CreateButton(const char* templatePath, uint8_t toggle = 0);
// A button on the dialog template "data\images\gui\dialog_button".
Handle<Game::Button> CreateDialogButton();
// The handle with a new count when its object is a button, else none.
Handle<Game::Button> CastToButton(const Handle<>& object);
// The sound every widget plays when pressed.
SoundRef ButtonClickSound();
