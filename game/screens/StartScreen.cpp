#include "game/screens/StartScreen.h"

#include "engine/app/Log.h"
#include "engine/files/FileManager.h"
#include "engine/image/ImagePrefetch.h"
#include "core/Maths.h"
#include "game/app/Game.h"
#include "game/app/GameFailure.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/screens/ScreenHelpers.h"

#include <algorithm>

#include <cstdio>
#include <string>

namespace Game
{
namespace
{
// How many files are decoded ahead of the one due next: a file falls due every few steps, and its
// decoding takes about a step, so one more is enough to keep the decoding off the steps.
constexpr int32_t kDecodeAhead = 2;
} // namespace

StartScreen::StartScreen()
{
    Init();
}

StartScreen::~StartScreen()
{
    imgForgetPrefetched();
}

void StartScreen::Init()
{
    Handle<AnimationObject> background = CreateAnimationObject(PoolString("data\\images\\StartScreen\\background"));
    // The big picture is drawn from its own texture, not through the shared atlas.
    if (AnimationResource* resource = background->GetAnimation()->resource.Get())
        resource->atlasAllowed = 0;
    background->layer = 0;
    AddObject(background);

    Handle<AnimationObject> logo = CreateAnimationObject(PoolString("data\\images\\gui\\logo\\main_menu_logo"));
    // Centred on the playfield by its drawn picture, not by its box.
    const FloatRect box = logo->GetAnimation()->resource ? logo->GetAnimation()->resource->box : FloatRect{};
    logo->x = RoundHalfDown((1024.0f - logo->width) * 0.5f) - box.x;
    logo->y = RoundHalfDown(logo->y);
    logo->layer = 1;
    AddObject(logo);

    progressBar = CreateStartBar(0, 1);
    progressBar->showCaption = true;
    progressBar->promptWhenFull = true;
    progressBar->x = RoundHalfDown((1024.0f - progressBar->width) * 0.5f);
    progressBar->y = 675.0f;
    progressBar->layer = 1;
    AddObject(progressBar);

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

void StartScreen::Update(float dt)
{
    GameScreen::Update(dt);
    int32_t limit = files.Count();
    if (progressBar->value < 1.0f)
    {
        progress = std::clamp(progress + dt / 5.0f, 0.0f, 1.0f);
        progressBar->SetValue(std::clamp(EaseInOutSine(progress), 0.0f, 1.0f));
        limit = int32_t(float(files.Count()) * progress);
    }
    for (; nextFile < limit; ++nextFile)
    {
        // A file that does not decode is left out; the rest still load.
        try
        {
            ImageTableRef image = GetImage(files.At(nextFile));
            if (image.Get() && gGame)
                gGame->preloadedImages.Append(ImageRef(image.Get()));
        }
        catch (int)
        {
            ForgetToleratedFailure();
            appLog("Start screen: %s could not be loaded", files.At(nextFile).CStr());
        }
    }
    // The next files start decoding on threads of their own; their load in a later step takes the
    // decoded pixels (the same ones) instead of decoding them then.
    decodedAhead = std::max(decodedAhead, nextFile);
    for (; decodedAhead < std::min(files.Count(), nextFile + kDecodeAhead); ++decodedAhead)
        imgPrefetchFile(files.At(decodedAhead).CStr());
}

void StartScreen::OnMouseDown(const FloatPoint& point, int32_t button)
{
    GameScreen::OnMouseDown(point, button);
    if (progressBar->value >= 1.0f && gGame)
    {
        gGame->fade = 0.0f;
        gGame->requestedScreen = 1000;
    }
}
} // namespace Game

Handle<Game::StartScreen> CreateStartScreen()
{
    return CreateObject<Game::StartScreen>();
}
