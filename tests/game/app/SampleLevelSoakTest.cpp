// The sample's level 2 left to run for a long stretch of game time while its worker is kept walking
// and working by presses at screen points: what the game holds does not grow from one stretch of
// the run to the next.
#include "GameRunFixture.h"

#include "core/MemoryManager.h"
#include "core/ResourceTable.h"
#include "engine/sound/SoundLibEntry.h"
#include "game/app/GameFrame.h"
#include "game/buildings/Bush.h"
#include "game/buildings/House.h"
#include "game/buildings/Tree.h"
#include "game/hud/TutorialItem.h"
#include "game/hud/TutorialManager.h"
#include "game/level/Level.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/SoundManager.h"
#include "game/units/Worker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using gamerun::GameRunTest;

// Game time of the run: three minutes, so that its first two thirds hold what the level loads or
// opens once (the last of it comes between 80 and 120 seconds); the sanitized build runs it in
// under a minute on a busy machine. VG_SOAK_SECONDS asks for another span (900 for a quarter of an
// hour).
float SoakSeconds()
{
    const char* asked = std::getenv("VG_SOAK_SECONDS");
    const float seconds = asked != nullptr ? float(std::atof(asked)) : 0.0f;
    return seconds > 0.0f ? seconds : 180.0f;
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

    // The channels that only the sound list holds and whose sound plays once and still sounds:
    // the list frees each at the first step after it falls silent. A sound ends on the wall clock,
    // which this run outpaces many times over (twenty to sixty in the release build), so how many
    // still sound says how fast the machine ran the frames, not what the game keeps: there, one
    // second of village work leaves its sounds playing for a minute of game time, 30 to 120 of them.
    static int32_t SoundingChannels()
    {
        int32_t sounding = 0;
        for (int32_t i = 0; i < gSoundManager->channels.Count(); ++i)
        {
            const SoundChannel& channel = *gSoundManager->channels.ItemAt(i).Get();
            const int32_t slot = channel.resourceSlot;
            if (ResourceTable::OwnerCount(slot) + ResourceTable::ReferenceCount(slot) == 1 &&
                channel.IsPlaying() && !channel.engineSound->Has(kSndLoop))
                ++sounding;
        }
        return sounding;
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

    // Growth is read between the last two thirds of the same run, after a first third in which
    // what the level loads as it comes (the rain, the lightning, the bonuses, the first animal
    // calls) is loaded: the last third's peaks may pass the second's only by what differs from
    // moment to moment: a record first loaded late, a channel an animal or a villager holds for
    // its call, a window or a floating text open (4 at most over 40 seeds).
    // The channels still sounding that only the sound list holds are left out (see
    // SoundingChannels). Something kept per frame adds about 350 in a third of three minutes
    // (frames of 170 ms), something kept per job of the worker about 8 and per sound played many
    // more.
    // An effect holds one emitter per start, two at most while one lingers.
    constexpr int32_t kResourceSlack = 8, kBlockSlack = 64, kItemBound = 4;
    const float span = SoakSeconds();
    const float start = level->screenTime;
    int32_t peakResources[3] = {0, 0, 0}, peakBlocks[3] = {0, 0, 0};
    int32_t mostItems = 0;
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
        const bool drawn = ++frames % 6 == 0;
        if (drawn)
            Frame();
        else
            Steps();
        jobs += worker->busy && !wasBusy;
        wasBusy = worker->busy;
        const int window = std::min(2, int(3.0f * (level->screenTime - start) / span));
        // The table is read right after a step, whose end frees the channels that fell silent;
        // after a drawing it would also hold those that fell silent while the picture was drawn.
        if (!drawn)
            peakResources[window] =
                std::max(peakResources[window], gResourceTable->liveCount - SoundingChannels());
        peakBlocks[window] = std::max(peakBlocks[window], gMemoryManager->liveCount);
        if (frames % 30 == 0)
            mostItems = std::max(mostItems, MostEffectItems());
    }
    // The peaks of the three thirds, for the test report.
    const auto peaks = [](const int32_t(&p)[3])
    { return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]); };
    RecordProperty("resourcePeaks", peaks(peakResources));
    RecordProperty("blockPeaks", peaks(peakBlocks));
    // The worker was kept at work all along: a job at least every fifteen seconds.
    EXPECT_GE(jobs, int32_t(span / 15.0f));
    EXPECT_LE(peakResources[2], peakResources[1] + kResourceSlack) << peaks(peakResources);
    EXPECT_LE(peakBlocks[2], peakBlocks[1] + kBlockSlack) << peaks(peakBlocks);
    EXPECT_LE(mostItems, kItemBound);
    EXPECT_GE(mostItems, 1);
    EndTheRun(liveAtStart);
}
} // namespace
