#include "game/screens/MapAttraction.h"

#include "game/types/Editor.h"

namespace Game
{
MapAttraction::MapAttraction(ObjectEditor* editorRecord)
{
    const int32_t variant = editorRecord->variant;
    if (variant >= 0 && variant <= 9)
        Init(variant);
    else
        layer = 2;
}

void MapAttraction::Init(int32_t) {}
} // namespace Game

Handle<Game::MapAttraction> CreateMapAttraction(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::MapAttraction>(editorRecord);
}
