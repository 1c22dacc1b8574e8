#include "game/screens/StartScreen.h"

#include "engine/files/FileManager.h"

#include <cstdio>
#include <string>

namespace Game
{
StartScreen::StartScreen()
{
    Init();
}

void StartScreen::Init()
{
    nextFile = 0;
    for (const char* prefix : {"data\\images\\morlan", "data\\images\\druid", "data\\images\\gui", "data\\images\\objects"})
        CollectImageFiles(prefix);
    progress = 0.0f;
}

void StartScreen::CollectImageFiles(const char* prefix)
{
    for (int n = 0;; ++n)
    {
        char number[16];
        std::snprintf(number, sizeof number, "_%02d.png", n);
        const std::string path = std::string(prefix) + number;
        if (!fileExists(path.c_str()))
            return;
        files.Append(PoolString(path.c_str()));
    }
}
} // namespace Game

Handle<Game::StartScreen> CreateStartScreen()
{
    return CreateObject<Game::StartScreen>();
}
