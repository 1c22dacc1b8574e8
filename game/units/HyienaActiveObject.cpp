#include "game/units/HyienaActiveObject.h"

namespace Game
{
HyienaActiveObject::HyienaActiveObject(int32_t look)
{
    Init(look);
}

void HyienaActiveObject::Init(int32_t) {}
} // namespace Game

Handle<Game::HyienaActiveObject> CreateHyienaActiveObject(int32_t look)
{
    return CreateObject<Game::HyienaActiveObject>(look);
}
