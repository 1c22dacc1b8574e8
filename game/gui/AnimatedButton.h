#pragma once

#include "core/Handle.h"
#include "core/Matrix.h"
#include "game/gui/Button.h"
#include "game/presentation/Curve.h"

#include <cstdint>

namespace Game
{
// A button that pops into view: it grows from nothing with a slight overshoot and a small turn,
// and shrinks away again, as its owner shows or hides it.
class AnimatedButton : public Button
{
public:
    explicit AnimatedButton(const char* templateName);
    ~AnimatedButton() override = default;

    // The constructor body (after the template): the two curves, hidden.
    void Init();

    // The button's own update, then the delay or the appear progress at 3 per second.
    void Update(float dt) override;
    // Nothing at appear 0; else the button scaled and turned about its centre.
    void Draw(RenderQueue& queue) override;

    Curve scaleCurve{16, 4};
    Curve angleCurve{16, 4};
    // A copy of the identity taken at construction; not used further.
    Transform2D transform;
    bool showTarget = false;
    float delayCap = 0.0f;
    // Thirds of a second still to wait before the appear progress moves.
    float delay = 0.0f;
    float appear = 0.0f;
};
} // namespace Game

Handle<Game::AnimatedButton> CreateAnimatedButton(const char* templateName);
// An animated button on the large menu button template.
Handle<Game::AnimatedButton> CreateLargeMenuAnimatedButton();
