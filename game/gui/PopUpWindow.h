#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/gui/Button.h"
#include "game/objects/GameObject.h"
#include "game/presentation/AnimatedFloat.h"
#include "game/presentation/Animation.h"
#include "game/presentation/TextInfo.h"

#include <cstdint>

namespace Game
{
using PopUpRow = PoolArray<Handle<TextInfo>>;

// The small framed window over the playfield next to the thing it explains: rows of text and icon
// items and controls stacked under them, sized around what is visible and placed above (or
// below) an anchor object; the frame glides to each new size, fades, pops in and can hide itself
// after a lifetime. A world object, not a control: it drives, forwards input to and draws its
// close button and controls itself.
class PopUpWindow : public GameObject
{
public:
    PopUpWindow(float lifetime, uint8_t closeButton);
    ~PopUpWindow() override = default;

    // The constructor body; a missing image or close-button template throws the int 0.
    void Init(float lifetime, uint8_t closeButton);

    // Sizes the frame around the visible content and places it at the anchor; an empty anchor
    // throws the int 0 and changes nothing.
    void Layout(float dx, float dy, Handle<GameObject> anchor);

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseUp(const FloatPoint& point, int32_t button) override;
    void OnMouseHover(const FloatPoint& point) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    Handle<Animation> cornerTop;
    Handle<Animation> cornerBottom;
    Handle<Animation> borderTop;
    Handle<Animation> borderBottom;
    Handle<Animation> side;
    Handle<Animation> background;
    Handle<Animation> shadowBackground;
    Handle<Animation> shadowCorner;
    Handle<Animation> shadowFrame;
    Handle<Button> closeButton;
    PoolArray<PopUpRow> rows{16};
    HandleArray controls{16};
    Handle<GameObject> captured;
    AnimatedFloat frameX;
    AnimatedFloat frameY;
    AnimatedFloat frameWidth;
    AnimatedFloat frameHeight;
    bool closing = false;
    bool shown = false;
    float fade = 0.0f;
    // Seconds left before the pop-up hides itself; -99 means no limit.
    float lifetime = 0.0f;
    int32_t paddingX = 15;
    int32_t paddingY = 5;

private:
    GameObject* ControlAt(int32_t index) const { return static_cast<GameObject*>(controls.ItemAt(index).Get()); }
};
} // namespace Game

// Without a lifetime and without a close button.
Handle<Game::PopUpWindow> CreatePopUpWindow();
Handle<Game::PopUpWindow> CreateTimedPopUpWindow(float lifetime);
Handle<Game::PopUpWindow> CreateClosablePopUpWindow(float lifetime, uint8_t closeButton);
// The close button of a tutorial pop-up: AllocCloseButton makes it on its template, CreateCloseButton
// hands it out; the owner installs its click.
Handle<Game::Button> AllocCloseButton();
Handle<Game::Button> CreateCloseButton();
