#pragma once

#include "core/Handle.h"
#include "game/presentation/SoundResource.h"
#include "game/units/Human.h"

#include <cstdint>

namespace Game
{
// A worker.
class Worker : public Human
{
public:
    Worker();

    // The constructor body.
    void Init();

    Handle<> handle1;
    Handle<> handle2;
    SoundRef sound1;
    SoundRef sound2;
    SoundRef sound3;
    SoundRef sound4;
    SoundRef sound5;
    SoundRef sound6;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
};
} // namespace Game

Handle<Game::Worker> CreateWorker();
