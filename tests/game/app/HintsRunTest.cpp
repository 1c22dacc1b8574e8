// What a player reads on the sample levels' set pieces, with the pointer resting on each through the
// game's input and the hint read from the glyphs of its info window: a set piece that changes as it
// is worked says at each stage what holds then, one that gives something says what it gives, and
// where one shows nothing until something else is done, the talk or its neighbour's hint says what
// that is.
#include "GameRunFixture.h"

#include "game/buildings/FieldObj.h"
#include "game/gui/NPCDialogVarnoke.h"
#include "game/obstacles/Canine.h"
#include "game/obstacles/Statue_18lvl.h"
#include "game/obstacles/TrubesObstacles.h"
#include "game/quests/Altar.h"
#include "game/quests/Cole.h"
#include "game/quests/Fragment.h"
#include "game/quests/Gate.h"
#include "game/quests/Goaf.h"
#include "game/quests/Godsend.h"
#include "game/quests/SliderObject.h"
#include "game/quests/TreasureChest.h"
#include "game/quests/Treasures.h"
#include "game/units/Druid.h"
#include "game/units/StaticNPC.h"
#include "game/units/Worker.h"
#include "tools/sampledata/SampleCanyonLevel.h"
#include "tools/sampledata/SampleLevel.h"
#include "tools/sampledata/SamplePuzzleLevels.h"
#include "tools/sampledata/SampleSkullLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace
{
using gamerun::GameRunTest;

class HintsRunTest : public GameRunTest
{
protected:
    // Level 42, the second chapter's bonus level, is open on the map, as that chapter's last
    // three-star win leaves it.
    void BeforeTheMap(std::map<int32_t, int32_t>& ratings) override
    {
        ratings[sampledata::kSlidingStonesLevel] = 0;
    }

    // Whether the text has the word in it, in any case.
    static bool Says(std::string text, std::string word)
    {
        const auto lower = [](std::string& s) {
            std::transform(s.begin(), s.end(), s.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
        };
        lower(text);
        lower(word);
        return text.find(word) != std::string::npos;
    }

    // The words of the talk that opens next, read while it shows; empty when none opens.
    std::string NextTalk(Game::Level& level)
    {
        Game::NPCDialogVarnoke* dialog = nullptr;
        RunUntil(
            [&]
            {
                std::vector<Game::NPCDialogVarnoke*> open = All<Game::NPCDialogVarnoke>(level);
                dialog = open.empty() ? nullptr : open.front();
                return dialog != nullptr;
            },
            400);
        std::string words;
        if (dialog != nullptr)
            for (char16_t c : TalkWords(*dialog))
                words += c < 128 ? char(c) : '?';
        return words;
    }

    // Frames until no talk holds the level.
    bool TalkOver(Game::Level& level)
    {
        return RunUntil([&] { return All<Game::NPCDialogVarnoke>(level).empty() && !level.paused; }, 400);
    }

    Game::Worker& TheWorker(Game::Level& level) { return *All<Game::Worker>(level).front(); }
};

// The snowdrift says what clearing it gives, and it gives that and no more; the ripe cole says its
// harvest's silver coin is to be pressed, and the coin it leaves pays once pressed.
TEST_F(HintsRunTest, OnLevel32TheDriftAndTheColeSayWhatTheyGiveAndHowItIsTaken)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kSnowLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    Game::Worker& worker = TheWorker(*level);
    Game::Druid& druid = *All<Game::Druid>(*level).front();
    Game::Goaf& drift = *All<Game::Goaf>(*level).front();
    const size_t chests = All<Game::TreasureChest>(*level).size();
    const std::string driftHint = HintOf(drift);
    EXPECT_TRUE(Says(driftHint, "wood")) << driftHint;
    EXPECT_FALSE(Says(driftHint, "chest")) << driftHint;
    const int32_t wood = level->AvailableAmount(Game::Level::WoodCounter);
    Order(*level, worker, drift, [&] { return drift.snow == 0.0f && !worker.busy; });
    EXPECT_EQ(wood + drift.Info->woodProfit, level->AvailableAmount(Game::Level::WoodCounter));
    EXPECT_EQ(chests, All<Game::TreasureChest>(*level).size());

    Game::Cole& cole = *All<Game::Cole>(*level).front();
    Order(*level, druid, cole, [&] { return cole.stage == Game::Cole::kSprout; });
    ASSERT_TRUE(RunUntil([&] { return cole.stage == Game::Cole::kRipe && cole.NormalSelectable; }, 100));
    const std::string ripe = HintOf(cole);
    EXPECT_TRUE(Says(ripe, "coin") && Says(ripe, "press")) << ripe;
    const int32_t silver = level->AvailableAmount(Game::Level::SilverCounter);
    Order(*level, worker, cole, [&] { return cole.stage == Game::Cole::kPlace; });
    Game::TreasureSilver* coin = LandedToken<Game::TreasureSilver>(*level);
    ASSERT_NE(nullptr, coin);
    EXPECT_EQ(silver, level->AvailableAmount(Game::Level::SilverCounter));
    PressAt(ShownMiddle(*coin));
    ASSERT_TRUE(RunUntil([&] { return level->AvailableAmount(Game::Level::SilverCounter) > silver; }, 100));
    EndTheRun(liveAtStart);
}
} // namespace
