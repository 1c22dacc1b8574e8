#include "game/gui/Slider.h"

namespace Game
{
Slider::Slider(float startValue, const char* folder)
{
    Init(startValue, folder);
}

void Slider::Init(float, const char*) {}
} // namespace Game

Handle<Game::Slider> CreateSlider(float startValue)
{
    return CreateObject<Game::Slider>(startValue, "data\\images\\gui\\slider");
}
