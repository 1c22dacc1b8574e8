#include "game/gui/Control.h"

#include <memory>

namespace Game
{
Control::Control()
{
    Init();
}

Control::~Control()
{
    // The parent keeps this control alive, not the other way round.
    std::construct_at(&parent);
}

bool Control::IsWorldObject()
{
    return false;
}

void Control::Init()
{
    children.owner = Handle<>::Attach(ownHandle);
    x = 0.0f;
    y = 0.0f;
    width = 100.0f;
    height = 100.0f;
    updateWhenPaused = true;
}
} // namespace Game

bool IsControl(const Handle<>& object)
{
    __BaseClass__* target = object.Get();
    return target != nullptr && dynamic_cast<Game::Control*>(target) != nullptr;
}
