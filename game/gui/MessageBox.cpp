#include "game/gui/MessageBox.h"

#include "game/objects/CheckedCast.h"

namespace Game
{
MessageBox::MessageBox(const char16_t* text)
{
    Init(text);
}

void MessageBox::Init(const char16_t*) {}
} // namespace Game

Handle<Game::MessageBox> CastToMessageBox(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::MessageBox>(slot, object);
}

Handle<Game::MessageBox> CreateMessageBox(const char16_t* text)
{
    return CreateObject<Game::MessageBox>(text);
}
