#include "game/gui/MessageBox.h"

#include "game/objects/CheckedCast.h"

Handle<Game::MessageBox> CastToMessageBox(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::MessageBox>(slot, object);
}
