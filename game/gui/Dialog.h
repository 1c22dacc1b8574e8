#pragma once

#include "core/Color.h"
#include "core/Handle.h"
#include "game/gui/Control.h"
#include "game/gui/DialogFrame.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
// The window of every dialog: a nine-slice frame with a drop shadow and an additive glow, opened
// and closed with a fade and a scale about its centre over a dimmed screen. A modal dialog sits on
// the current screen's modal stack and holds the input focus while it is open.
class Dialog : public Control
{
public:
    Dialog();
    ~Dialog() override = default;

    // The constructor body: the twelve frame images (a missing one throws the int 0), the default
    // size, closed and not drawn, layer 600.
    void Init();

    // Escape opens a closed dialog and closes an open one, once per key press.
    void OnKeyDown(int32_t key, int32_t flags) override;
    void OnKeyUp(int32_t key, int32_t flags) override;
    // The children, then the open value toward the open state at 3 per second.
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    // A modal dialog, when it opens, goes on top of the current screen's modal stack and takes the
    // focus; when it closes, the focus goes to the new top.
    virtual void Open();
    virtual void Close();
    // Drawn inside the dialog's fade and scale: the overlay after the children, the content
    // between the frame and the children.
    void DrawOverlay(RenderQueue& queue) override;
    virtual void DrawContent(RenderQueue& queue);

    // Moves the open value toward the open state at 3 per second, within 0..1.
    void StepOpenValue(float dt);

    // 0 closed and not drawn, 1 fully open.
    float openValue = 0.0f;
    float lightAlpha = 1.0f;
    bool isOpen = false;
    // The twelve frame images; the window is drawn with its glow unrounded.
    DialogFrame frame;
    // Set by a key press, cleared by a release: a held key acts once.
    bool escapeLatch = false;
};

// Multiplies the colour by the other, channel by channel (c1 x c2 / 255, truncated).
void ModulateColor(Color& colour, const Color& other);
} // namespace Game
