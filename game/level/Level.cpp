#include "game/level/Level.h"

#include "engine/sound/SoundLib.h"
#include "game/metadata/Metadata.h"

namespace Game
{
Level::Level(int32_t levelNumber)
{
    CreateDemolitionButton(levelNumber);
}

Level::~Level()
{
    // The level sound ends at once; its reference goes with the other members.
    if (levelSound.Get() != nullptr)
        sndStop(levelSound->engineSound);
    MetadataNative::gLevelMetadataFlag = false;
}

void Level::CreateDemolitionButton(int32_t) {}

void Level::Load() {}
} // namespace Game

Handle<Game::Level> CreateLevel(int32_t levelNumber)
{
    return CreateObject<Game::Level>(levelNumber);
}
