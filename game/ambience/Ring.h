#pragma once

#include "core/Handle.h"
#include "core/Maths.h"

#include <cstdint>

namespace Game
{
// A water ring of the fishing bonus.
class Ring : public __BaseClass__
{
public:
    Ring(const FloatPoint* first, const FloatPoint* second, const FloatPoint* third);

    // The constructor body.
    void Init(const FloatPoint* first, const FloatPoint* second, const FloatPoint* third);

    Handle<> image;
    int32_t value = 0;
};
} // namespace Game

Handle<Game::Ring> CreateRing(const FloatPoint* first, const FloatPoint* second, const FloatPoint* third);
