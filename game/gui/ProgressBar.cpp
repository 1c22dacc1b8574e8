#include "game/gui/ProgressBar.h"

namespace Game
{
ProgressBar::ProgressBar(float startValue, const char* folder, uint8_t flag)
{
    Init(startValue, folder, flag);
}

void ProgressBar::Init(float, const char*, uint8_t) {}
} // namespace Game

Handle<Game::ProgressBar> CreateProgressBar(float startValue, const char* folder, uint8_t flag)
{
    return CreateObject<Game::ProgressBar>(startValue, folder, flag);
}
