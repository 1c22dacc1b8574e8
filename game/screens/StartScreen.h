#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolString.h"
#include "game/gui/ProgressBar.h"
#include "game/objects/GameScreen.h"

#include <cstdint>

namespace Game
{
// The start screen that preloads the data.
class StartScreen : public GameScreen
{
public:
    StartScreen();
    // Drops the pictures decoded ahead that were not loaded.
    ~StartScreen() override;

    // The constructor body.
    void Init();

    // Appends the numbered images of the prefix ("prefix_00.png" on) up to the first missing number.
    void CollectImageFiles(const char* prefix);

    // Loads images in proportion to the plain progress, all within five seconds, while the bar
    // shows the eased one.
    void Update(float dt) override;
    // Once the bar is full, any press opens the main menu.
    void OnMouseDown(const FloatPoint& point, int32_t button) override;

    // The next file of the list to preload.
    int32_t nextFile = 0;
    PoolArray<PoolString> files;
    Handle<ProgressBar> progressBar;
    float progress = 0.0f;
    // The files from nextFile up to this one are being decoded ahead of their load.
    int32_t decodedAhead = 0;
};
} // namespace Game

Handle<Game::StartScreen> CreateStartScreen();
