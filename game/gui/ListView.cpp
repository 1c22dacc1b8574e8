#include "game/gui/ListView.h"

namespace Game
{
ListView::ListView()
{
    Init();
}

void ListView::Init() {}
} // namespace Game

Handle<Game::ListView> CreateListView()
{
    return CreateObject<Game::ListView>();
}
