#include "game/gui/CheckBox.h"

namespace Game
{
CheckBox::CheckBox(const char* templateName)
{
    Init(templateName);
}

CheckBox::CheckBox(const char* templateName, uint8_t checked, const char16_t* caption, float spacing)
{
    InitWithText(templateName, checked, caption, spacing);
}

void CheckBox::Init(const char*) {}

void CheckBox::InitWithText(const char*, uint8_t, const char16_t*, float) {}
} // namespace Game

Handle<Game::CheckBox> CreateCheckBox(const char* templateName)
{
    return CreateObject<Game::CheckBox>(templateName);
}

Handle<Game::CheckBox> CreateCheckBox(const char* templateName, uint8_t checked, const char16_t* caption, float spacing)
{
    return CreateObject<Game::CheckBox>(templateName, checked, caption, spacing);
}
