#include "game/gui/Control.h"

namespace Game
{
bool Control::IsWorldObject()
{
    return false;
}
} // namespace Game

bool IsControl(const Handle<>& handle)
{
    __BaseClass__* object = handle.Get();
    return object != nullptr && dynamic_cast<Game::Control*>(object) != nullptr;
}
