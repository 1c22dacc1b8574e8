#pragma once

#include "core/Handle.h"
#include "game/presentation/AnimatedFloat.h"

namespace Game
{
// A screen's view offset: world objects are drawn shifted by it and hit-tested shifted back.
class CameraClass : public __BaseClass__
{
public:
    CameraClass() = default;
    ~CameraClass() override = default;

    AnimatedFloat x;
    AnimatedFloat y;
};
} // namespace Game

Handle<Game::CameraClass> CreateCameraClass();
