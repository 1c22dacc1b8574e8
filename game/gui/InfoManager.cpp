#include "game/gui/InfoManager.h"

namespace Game
{
InfoManager::InfoManager(Handle<> zone)
{
    OpenWindow(zone);
}

void InfoManager::OpenWindow(Handle<>) {}
} // namespace Game
