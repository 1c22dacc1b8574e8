#include "game/gui/Dialog.h"

namespace Game
{
Dialog::Dialog()
{
    Init();
}

void Dialog::Init()
{
    openValue = 0.0f;
    secondValue = 1.0f;
    open = false;
    escapeLatch = false;
}
} // namespace Game
