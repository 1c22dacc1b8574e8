#pragma once

#include "core/Handle.h"
#include "game/presentation/SoundResource.h"
#include "game/units/Human.h"

#include <cstdint>

namespace Game
{
// A druid, kept by its hut.
class Druid : public Human
{
public:
    explicit Druid(Handle<> hut);

    // The constructor body.
    void Init(Handle<> hut);

    Handle<> hut;
    Handle<> handle1;
    Handle<> handle2;
    SoundRef sound1;
    SoundRef sound2;
    SoundRef sound3;
};
} // namespace Game

Handle<Game::Druid> CreateDruid(const Handle<>& hut);
