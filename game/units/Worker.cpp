#include "game/units/Worker.h"

namespace Game
{
Worker::Worker()
{
    Init();
}

void Worker::Init() {}
} // namespace Game

Handle<Game::Worker> CreateWorker()
{
    return CreateObject<Game::Worker>();
}
