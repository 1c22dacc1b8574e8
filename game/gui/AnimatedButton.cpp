#include "game/gui/AnimatedButton.h"

namespace Game
{
AnimatedButton::AnimatedButton(const char* templateName)
{
    LoadTemplate(templateName, 0);
    Init();
}

void AnimatedButton::Init() {}
} // namespace Game

Handle<Game::AnimatedButton> CreateAnimatedButton(const char* templateName)
{
    return CreateObject<Game::AnimatedButton>(templateName);
}
