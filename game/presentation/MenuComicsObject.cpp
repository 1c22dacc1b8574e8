#include "game/presentation/MenuComicsObject.h"

namespace Game
{
MenuComicsObject::MenuComicsObject(int32_t page, uint8_t flag)
{
    Init(page, flag);
}

void MenuComicsObject::Init(int32_t, uint8_t) {}
} // namespace Game
