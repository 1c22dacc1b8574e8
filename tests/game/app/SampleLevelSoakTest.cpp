// The sample's level 2 left to run for a long stretch of game time while its worker is kept walking
// and working by presses at screen points: what the game holds stays bounded.
#include "GameRunFixture.h"

#include "core/MemoryManager.h"
#include "core/ResourceTable.h"
#include "game/app/GameFrame.h"
#include "game/buildings/Bush.h"
#include "game/buildings/House.h"
#include "game/buildings/Tree.h"
#include "game/hud/TutorialItem.h"
#include "game/hud/TutorialManager.h"
#include "game/level/Level.h"
#include "game/presentation/ParticlesObject.h"
#include "game/units/Worker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
using gamerun::GameRunTest;

// Game time of the run: two minutes, which the sanitized build runs in about half a minute on a
// busy machine; VG_SOAK_SECONDS asks for another span (900 for a quarter of an hour).
float SoakSeconds()
{
    const char* asked = std::getenv("VG_SOAK_SECONDS");
    const float seconds = asked != nullptr ? float(std::atof(asked)) : 0.0f;
    return seconds > 0.0f ? seconds : 120.0f;
}

class SampleLevelSoakTest : public GameRunTest
{
protected:
    // The pointer moves to the point, the frame's steps run, and the button goes down and up there.
    void PressAt(FloatPoint at)
    {
        const int x = int(at.x), y = int(at.y);
        HandleGameMessage(appMsgMouseMove, 0, gamerun::Point(x, y));
        Steps();
        Click(x, y);
    }

    // A frame's steps without its drawing.
    void Steps()
    {
        gamerun::gNow += 170;
        RunFixedSteps();
    }

    static FloatPoint Centre(const Game::GameObject& object)
    {
        return {object.x + object.width * 0.5f, object.y + object.height * 0.5f};
    }

    // The object held in a slot, without a reference of the test's own; null for a free slot.
    static __BaseClass__* ObjectInSlot(int32_t slot)
    {
        const BlockEntry& entry = MemoryManager::Entry(slot);
        if (entry.data == nullptr || (entry.flags & kBlockConstructed) == 0)
            return nullptr;
        return static_cast<__BaseClass__*>(entry.data);
    }

    // The most items any particle effect in the block manager holds.
    static int32_t MostEffectItems()
    {
        int32_t most = 0;
        for (int32_t slot = 1; slot < MemoryManager::kSlotCount; ++slot)
        {
            if (auto* effect = dynamic_cast<Game::ParticlesObject*>(ObjectInSlot(slot)))
                most = std::max(most, effect->items.Count());
        }
        return most;
    }
};

TEST_F(SampleLevelSoakTest, AWorkingVillageHoldsItsTablesAndEffectsBounded)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    RunToTheFirstPlayerDialog();
    if (HasFatalFailure())
        return;
    gGame->CreateScreen(102);
    auto* level = dynamic_cast<Game::Level*>(gGame->currentScreen.Get());
    ASSERT_NE(nullptr, level);
    ASSERT_TRUE(RunUntil([] { return gGame->fade < 0.0f; }, 50));
    auto* tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
    ASSERT_NE(nullptr, tutorial);
    ASSERT_TRUE(RunUntil([&] { return tutorial->IsTipOpen(); }, 50));
    PressAt(Centre(*dynamic_cast<Game::GameObject*>(tutorial->Current()->target.Get())));
    Frame();

    // What the worker is sent to, in turn: the bushes, the standing trees and the houses.
    std::vector<int32_t> work;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        Game::GameObject* object = level->ObjectAt(i);
        auto* tree = dynamic_cast<Game::Tree*>(object);
        if (dynamic_cast<Game::Bush*>(object) != nullptr || (tree != nullptr && !tree->burning) ||
            dynamic_cast<Game::House*>(object) != nullptr)
            work.push_back(object->ownHandle);
    }
    ASSERT_GE(work.size(), 10u);
    Game::Worker* worker = nullptr;
    for (int32_t i = 0; i < level->objects.Count() && worker == nullptr; ++i)
        worker = dynamic_cast<Game::Worker*>(level->ObjectAt(i));
    ASSERT_NE(nullptr, worker);

    // The bounds, over the open level's own counts: every picture, sound and effect a kind of work
    // needs is loaded once, and so are those of the rain, the lightning, the leaping fish, the
    // animal calls and the bonuses as they come (the run loads about 55 more), windows and floating
    // texts come and go (about 80 blocks at the peak), and an effect holds one emitter per start,
    // two at most while one lingers.
    const int32_t resourceBound = gResourceTable->liveCount + 96;
    const int32_t blockBound = gMemoryManager->liveCount + 256;
    constexpr int32_t kItemBound = 4;
    const float span = SoakSeconds();
    const float start = level->screenTime;
    int32_t mostResources = 0, mostBlocks = 0, mostItems = 0;
    int32_t jobs = 0, frames = 0;
    size_t next = 0;
    bool wasBusy = worker->busy;
    float pressAgain = 0.0f;
    while (level->screenTime - start < span)
    {
        if (!worker->busy && level->screenTime >= pressAgain)
        {
            pressAgain = level->screenTime + 1.0f;
            // The next object still on the level; the press is the player's.
            for (size_t tries = 0; tries < work.size(); ++tries)
            {
                const int32_t slot = work[next++ % work.size()];
                auto* object = dynamic_cast<Game::GameObject*>(ObjectInSlot(slot));
                if (object != nullptr && level->objects.IndexOf(Handle<>::FromIndex(slot)) >= 0)
                {
                    PressAt(Centre(*object));
                    break;
                }
            }
        }
        // The frame's steps; the picture is drawn once in every six frames (about a second).
        if (++frames % 6 == 0)
            Frame();
        else
            Steps();
        jobs += worker->busy && !wasBusy;
        wasBusy = worker->busy;
        mostResources = std::max(mostResources, gResourceTable->liveCount);
        mostBlocks = std::max(mostBlocks, gMemoryManager->liveCount);
        if (frames % 30 == 0)
            mostItems = std::max(mostItems, MostEffectItems());
    }
    // The worker was kept at work all along: a job at least every fifteen seconds.
    EXPECT_GE(jobs, int32_t(span / 15.0f));
    EXPECT_LE(mostResources, resourceBound);
    EXPECT_LE(mostBlocks, blockBound);
    EXPECT_LE(mostItems, kItemBound);
    EXPECT_GE(mostItems, 1);
    EndTheRun(liveAtStart);
}
} // namespace
