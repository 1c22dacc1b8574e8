#pragma once

#include "core/Handle.h"
#include "core/Matrix.h"
#include "game/gui/Button.h"
#include "game/presentation/Curve.h"

#include <cstdint>

namespace Game
{
// A button that plays curves on its transform.
class AnimatedButton : public Button
{
public:
    explicit AnimatedButton(const char* templateName);

    // The constructor body.
    void Init();

    Curve curve1;
    Curve curve2;
    Transform2D transform;
    bool flag = false;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
};
} // namespace Game

Handle<Game::AnimatedButton> CreateAnimatedButton(const char* templateName);
