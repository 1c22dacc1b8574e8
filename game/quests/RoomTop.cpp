#include "game/quests/RoomTop.h"

namespace Game
{
RoomTop::RoomTop(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void RoomTop::Init(ObjectEditor*) {}
} // namespace Game

Handle<Game::RoomTop> CreateRoomTop(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::RoomTop>(editorRecord);
}
