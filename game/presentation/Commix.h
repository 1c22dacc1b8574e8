#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/Anm2Player.h"

#include <cstdint>

namespace Game
{
class Animation;
class Label;

// A comic played full screen, page by page (its play tracks), with a next-page and a skip button;
// it requests the screen it was given when it ends.
class Commix : public GameScreen
{
public:
    Commix(const char* fileName, int32_t screenId);

    // The constructor body.
    void Init(const char* fileName, int32_t screenId);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    // The next page: the first track starting after the comic time, or the end.
    void NextAnimation();
    // Button callbacks; the target is the comic screen.
    static int32_t OnNextAnimation(__BaseClass__* target, Handle<> button);
    static int32_t OnSkip(__BaseClass__* target, Handle<> button);

    float time = 0.0f;
    int32_t track = -1;
    PoolString fileName;
    uint8_t ended = 0;
    uint8_t skip = 0;
    Anm2PlayerRef player;
    Handle<Animation> frame;
    float length = 100000000.0f;
    Handle<Label> label;
    int32_t nextScreen = 0;
    float loadDelay = 0.01f;

private:
    void MakePlayer();
};
} // namespace Game

Handle<Game::Commix> CreateCommix(const char* fileName, int32_t screenId);
