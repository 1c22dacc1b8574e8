/*
 * Holds the global game object and runs its construction, its end-of-run save, its update step and
 * its drawing. Update runs a fade that switches to requestedScreen at its midpoint. Render draws
 * the current screen through a pixel-to-clip transform and lays over it a black overlay whose
 * alpha follows the fade. Init sets the fade idle at -1, makes the experience manager and six
 * splines, and points the video-mode callback at this object's handle.
 */
#include "game/app/Game.h"

#include "core/Matrix.h"
#include "engine/app/Log.h"
#include "game/app/GameFailure.h"
#include "game/app/GameInput.h"
#include "game/level/Level.h"
#include "game/objects/DrawImageInRect.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/Spline.h"
#include "game/screens/Player.h"

#include <algorithm>

Game::Game* gGame = nullptr;
Handle<Game::Game> gGameHandle;

namespace Game
{
namespace
{
const char* const kSplineFiles[6] = {
    "data\\splines\\test.xml",      "data\\splines\\test1.xml",          "data\\splines\\test2.xml",
    "data\\splines\\star_path.xml", "data\\splines\\star_path_easy.xml", "data\\splines\\star_lost_trail.xml",
};

GameScreen* ScreenOf(const Handle<>& handle)
{
    return static_cast<GameScreen*>(handle.Get());
}
} // namespace

Level* CurrentLevel()
{
    // The dynamic_cast gives null when the level screen holds some other kind of screen.
    return gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr;
}

GameScreen* LevelScreen()
{
    return gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->levelScreen.Get()) : nullptr;
}

Game::Game()
{
    Init();
}

Game::~Game()
{
    SaveAtTheEnd();
}

void Game::SaveAtTheEnd()
{
    if (Player* player = currentPlayer.Get())
        player->FullScreen = FullScreenFlag != 0;
    // A failed save must not keep the members from being released, nor take or leave the notes
    // of a failure that ends the program.
    const KeptFailureNotes notes;
    try
    {
        SavePlayers();
    }
    catch (...)
    {
        appLog("Game: saving the players failed");
    }
}

void Game::Init()
{
    objectIdCounter = 1;
    fade = -1.0f;
    requestedScreen = NoScreenRequest;
    levelStart = false;
    expirienceManager = CreateObject<ExpirienceManager>();
    for (const char* file : kSplineFiles)
        splines.Append(CreateSpline(PoolString(file)));
    // The callback keeps this object's handle as its target. The captureless lambda casts that
    // target back to Game to reach OnVideoModeChanged.
    ModeChangeCallback.slot = ownHandle;
    ModeChangeCallback.function = [](__BaseClass__* target, uint8_t fullScreen)
    { static_cast<Game*>(target)->OnVideoModeChanged(fullScreen); };
}

void Game::Update(float dt)
{
    if (fade >= 0.0f && fade < 1.0f)
    {
        // The fade advances 2 per second, so a whole fade takes 0.5 s. Starting from 0, the 30th
        // step of 0.017 reaches 0.51, and that step switches the screen.
        fade = std::clamp(fade + 2.0f * dt, 0.0f, 1.0f);
        if (fade >= 0.5f && requestedScreen != NoScreenRequest)
        {
            // The second reference is dropped before CreateScreen and taken again afterwards, so
            // it ends up naming the new screen.
            previousScreen = Handle<>();
            CreateScreen(requestedScreen);
            previousScreen = currentScreen;
            if (GameScreen* screen = ScreenOf(currentScreen))
                screen->Update(dt);
            requestedScreen = NoScreenRequest;
        }
        // On reaching 1 the fade goes back to idle. That restores the normal update branch and the
        // hover pass below.
        if (fade == 1.0f)
            fade = -1.0f;
    }
    else
    {
        if (GameScreen* screen = ScreenOf(currentScreen))
            screen->Update(dt);
        previousScreen = currentScreen;
    }
    if (GameScreen* screen = ScreenOf(currentScreen); screen && fade < 0.0f)
        screen->OnMouseHover(LastPointerPosition);
    if (auto* ambient = static_cast<GameObject*>(ambientSoundManager.Get()))
        ambient->Update(dt);
}

void Game::Render(RenderQueue& queue)
{
    const float w = float(queue.targetWidth);
    const float h = float(queue.targetHeight);
    // Row vectors: scale by 2/w and 2/h, move by -1, -1, then mirror y.
    Matrix4 m = MultiplyMatrix4(Matrix4::ScaleXYZ(2.0f / w, 2.0f / h, 1.0f),
                                Matrix4::TranslationXYZ(-1.0f, -1.0f, 0.0f));
    m = MultiplyMatrix4(m, Matrix4::ScaleXYZ(1.0f, -1.0f, 1.0f));
    // Worked: the pixel (0, 0) becomes (-1, -1) and then, mirrored, (-1, 1), the top-left corner.
    // The pixel (w, h) ends at (1, -1).
    queue.SetTransform(m);
    if (GameScreen* screen = ScreenOf(currentScreen))
        screen->Draw(queue);
    if (fade >= 0.0f && fade < 1.0f)
    {
        Color black;
        black.bytes[3] = 255;
        // The overlay alpha rises to full over 0 to 0.45 (at 0.225 it is 127). It stays full until
        // the switch. After the switch it falls as 2 - 2 * fade (at 0.75 it is 0.5).
        if (fade < 0.45f)
            black.bytes[3] = uint8_t(int32_t(fade / 0.45f * 255.0f));
        else if (fade >= 0.5f && requestedScreen == NoScreenRequest)
            black = Color::WithAlpha(black, 2.0f - 2.0f * fade);
        DrawImageInRect(queue, nullptr, FloatRect{-171.0f, 0.0f, w + 342.0f, h}, black);
    }
    queue.Flush();
}

} // namespace Game
