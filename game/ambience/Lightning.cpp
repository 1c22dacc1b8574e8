#include "game/ambience/Lightning.h"

#include "game/app/Game.h"
#include "game/objects/GameScreen.h"

namespace Game
{
Lightning::Lightning()
{
    Init();
}

void Lightning::Init() {}
} // namespace Game

Handle<Game::Lightning> CreateLightning()
{
    return CreateObject<Game::Lightning>();
}

Handle<Game::Lightning> CreateLightning(float interval)
{
    Handle<Game::Lightning> lightning = CreateObject<Game::Lightning>();
    lightning->interval = interval;
    if (gGame != nullptr)
        if (auto* screen = dynamic_cast<Game::GameScreen*>(gGame->levelScreen.Get()))
            screen->AddObject(lightning);
    return lightning;
}
