// What a player reads on the sample levels' set pieces, with the pointer resting on each through the
// game's input and the hint read from the glyphs of its info window: a set piece that changes as it
// is worked says at each stage what holds then, one that gives something says what it gives, and
// where one shows nothing until something else is done, the talk or its neighbour's hint says what
// that is.
#include "GameRunFixture.h"

#include "game/buildings/BuildingObject.h"
#include "game/buildings/FieldObj.h"
#include "game/buildings/ThatchedHut.h"
#include "game/gui/Label.h"
#include "game/gui/NPCDialogVarnoke.h"
#include "game/hud/TutorialManager.h"
#include "game/obstacles/Big_Bridge.h"
#include "game/obstacles/Canine.h"
#include "game/obstacles/Damb.h"
#include "game/obstacles/ElderHut.h"
#include "game/obstacles/Fire.h"
#include "game/obstacles/IceFloe.h"
#include "game/obstacles/Pontoon.h"
#include "game/obstacles/RoadStone.h"
#include "game/obstacles/StatueWhole.h"
#include "game/obstacles/Statue_18lvl.h"
#include "game/obstacles/TrubesObstacles.h"
#include "game/obstacles/Wagon.h"
#include "game/quests/Almaz.h"
#include "game/quests/Altar.h"
#include "game/quests/Boiler.h"
#include "game/quests/Cole.h"
#include "game/quests/Fragment.h"
#include "game/quests/Gate.h"
#include "game/quests/Gate2.h"
#include "game/quests/Goaf.h"
#include "game/quests/Godsend.h"
#include "game/quests/Leaf.h"
#include "game/quests/SliderObject.h"
#include "game/quests/SnowMan.h"
#include "game/quests/Totem.h"
#include "game/quests/TreasureChest.h"
#include "game/quests/Treasures.h"
#include "game/screens/BriefingScreen.h"
#include "game/units/ActiveShip.h"
#include "game/units/Druid.h"
#include "game/units/StaticNPC.h"
#include "game/units/TrolDruid.h"
#include "game/units/Worker.h"
#include "game/units/YetiMapObject.h"
#include "testkit/DebugLog.h"
#include "tools/sampledata/SampleCanyonLevel.h"
#include "tools/sampledata/SampleData.h"
#include "tools/sampledata/SampleLandmarkLevels.h"
#include "tools/sampledata/SampleLevel.h"
#include "tools/sampledata/SamplePuzzleLevels.h"
#include "tools/sampledata/SampleSkullLevels.h"
#include "tools/sampledata/SampleStructureLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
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

    // The object shows no hint, and a press on it sends no one and changes nothing of it.
    void ExpectSilentAndShut(Game::MapObject& shut, Game::Worker& worker, const std::function<int32_t()>& state)
    {
        SCOPED_TRACE(testkit::NameOfObject(shut));
        EXPECT_EQ("", HintOf(shut));
        const int32_t before = state();
        PressAt(ShownMiddle(shut));
        for (int i = 0; i < 10; ++i)
            Frame();
        EXPECT_FALSE(worker.busy);
        EXPECT_EQ(before, state());
    }

    // The level opened from the map; the words of its briefing's description, read while it shows.
    Game::Level* OpenReadingTheBriefing(int32_t number, std::string& words)
    {
        Game::Map* map = ChooseOnTheMap(number);
        Game::BriefingScreen* briefing = map != nullptr ? BriefingOfTheSelectedLevel(*map) : nullptr;
        if (briefing == nullptr)
            return nullptr;
        for (int32_t i = 0; i < briefing->objects.Count(); ++i)
            if (auto* label = dynamic_cast<Game::Label*>(briefing->ObjectAt(i));
                label != nullptr && label->layer == 620)
                words = label->text.ToNarrow().CStr();
        Game::Level* level = LeaveTheBriefing();
        for (int i = 0; i < 6; ++i)
            Frame();
        return level;
    }
};

// The tribes' pipe takes no press until the tribes' man has talked, as his hint says; the tribes'
// field takes no press and shows nothing until the pipe is mended and the field, watered, has grown:
// the talk and the broken pipe's hint say so, and the field's own hint, once it shows, says it grows
// again after each harvest, as it then does.
TEST_F(HintsRunTest, OnLevel4TheTalkAndThePipeSayWhatWakesTheSilentField)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kLandmarkLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    Game::Worker& worker = TheWorker(*level);
    Game::FieldObj& field = *All<Game::FieldObj>(*level).front();
    Game::TrubesObstacles& pipe = *All<Game::TrubesObstacles>(*level).front();
    Game::StaticNPC& tribesman = *All<Game::StaticNPC>(*level).front();
    EXPECT_EQ("", HintOf(field));
    EXPECT_EQ("", HintOf(pipe));
    const std::string tribesmanHint = HintOf(tribesman);
    EXPECT_TRUE(Says(tribesmanHint, "talk") && Says(tribesmanHint, "pipe")) << tribesmanHint;

    Order(*level, worker, tribesman, [&] { return !All<Game::NPCDialogVarnoke>(*level).empty(); });
    const std::string talk = NextTalk(*level);
    EXPECT_TRUE(Says(talk, "pipe") && Says(talk, "grow")) << talk;
    ASSERT_TRUE(TalkOver(*level));
    ASSERT_TRUE(RunUntil([&] { return Goal(139).IsComplete() && pipe.NormalSelectable; }, 400));
    EXPECT_EQ("", HintOf(field));
    const std::string pipeHint = HintOf(pipe);
    EXPECT_TRUE(Says(pipeHint, "field") && Says(pipeHint, "grow")) << pipeHint;

    // Mended, the pipe waters the field, which stays silent while it grows.
    Order(*level, worker, pipe, [&] { return Goal(130).GetProgress() == 1; });
    EXPECT_EQ("", HintOf(field));
    ASSERT_TRUE(RunUntil([&] { return field.NormalSelectable && !worker.busy; }, 1500));
    const std::string fieldHint = HintOf(field);
    EXPECT_TRUE(Says(fieldHint, "grow")) << fieldHint;
    Order(*level, worker, field, [&] { return !worker.busy && field.WorkTimer < 0.0f; });
    EXPECT_EQ("", HintOf(field));
    EndTheRun(liveAtStart);
}

// The opening talk says the fragments mend the statues and the altar opens the gate; the broken
// statues and the gate show nothing till then, and once they do their hints no longer send the player
// looking for what is already found.
TEST_F(HintsRunTest, OnLevel18TheTalkSaysWhatOpensTheSilentStatuesAndGateAndTheirHintsThenFit)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kSandSkullLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    const std::string talk = NextTalk(*level);
    EXPECT_TRUE(Says(talk, "fragment") && Says(talk, "statue") && Says(talk, "altar") && Says(talk, "gate"))
        << talk;
    ASSERT_TRUE(TalkOver(*level));
    Game::Statue_18lvl *west = nullptr, *south = nullptr;
    for (Game::Statue_18lvl* statue : All<Game::Statue_18lvl>(*level))
        if (statue->variant == 1)
            west = statue;
        else if (statue->variant == 2)
            south = statue;
    ASSERT_NE(nullptr, west);
    ASSERT_NE(nullptr, south);
    Game::Gate& gate = *All<Game::Gate>(*level).front();
    Game::Worker& worker = TheWorker(*level);
    EXPECT_EQ("", HintOf(*west));
    EXPECT_EQ("", HintOf(*south));
    EXPECT_EQ("", HintOf(gate));

    for (Game::Fragment* fragment : All<Game::Fragment>(*level))
        Order(*level, worker, *fragment, [&] { return !worker.busy; });
    ASSERT_TRUE(RunUntil([&] { return Goal(83).IsComplete() && west->NormalSelectable; }, 200));
    for (Game::Statue_18lvl* statue : {west, south})
    {
        const std::string hint = HintOf(*statue);
        EXPECT_FALSE(hint.empty());
        EXPECT_FALSE(Says(hint, "find")) << hint;
    }
    Order(*level, worker, *south, [&] { return south->stage == 1 && !worker.busy; });
    const std::string half = HintOf(*south);
    EXPECT_FALSE(half.empty());
    EXPECT_FALSE(Says(half, "find")) << half;

    // The druid's cast at the altar pours the skull's sand; the gate then speaks and takes the order.
    Game::Altar& altar = *All<Game::Altar>(*level).front();
    Game::Druid& druid = *All<Game::Druid>(*level).front();
    Order(*level, druid, altar, [&] { return altar.activation == 1.0f; });
    EXPECT_EQ("", HintOf(gate));
    ASSERT_TRUE(RunUntil([&] { return gate.NormalSelectable && !worker.busy; }, 600));
    EXPECT_FALSE(HintOf(gate).empty());
    EndTheRun(liveAtStart);
}

// A canyon gate block keeps one hint through its three jobs: it holds at each, and once the water
// has put the tall flames out it no longer asks for that.
TEST_F(HintsRunTest, OnLevel29TheCanyonGatesHintHoldsThroughItsJobs)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kCanyonLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    Game::Worker& worker = TheWorker(*level);
    Game::Canine* block = nullptr;
    for (Game::Canine* b : All<Game::Canine>(*level))
        if (b->variant == 0)
            block = b;
    ASSERT_NE(nullptr, block);
    ASSERT_TRUE(RunUntil([&] { return block->opened && !level->inputRestricted; }, 200));
    EXPECT_FALSE(HintOf(*block).empty());

    // The water on the fire, then the first job that takes the block down.
    const std::function<bool()> jobsDone[] = {[&] { return !block->firstJob; },
                                              [&] { return block->stage == 1; }};
    for (const std::function<bool()>& done : jobsDone)
    {
        Order(*level, worker, *block, [&] { return done() && !worker.busy; });
        const std::string hint = HintOf(*block);
        EXPECT_FALSE(hint.empty());
        EXPECT_FALSE(Says(hint, "put out")) << hint;
    }
    EndTheRun(liveAtStart);
}

// The wall's stones show nothing until the magic stone is home, as the magic stone's own hint says;
// then they speak.
TEST_F(HintsRunTest, OnLevel42TheMagicStoneSaysItOpensTheSilentWall)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kSlidingStonesLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    Game::SliderObject& stone = *All<Game::SliderObject>(*level).front();
    Game::Godsend& magic = *All<Game::Godsend>(*level).front();
    EXPECT_EQ("", HintOf(stone));
    const std::string magicHint = HintOf(magic);
    EXPECT_TRUE(Says(magicHint, "wall")) << magicHint;

    Game::Worker& worker = TheWorker(*level);
    Order(*level, worker, magic, [&] { return Goal(114).IsComplete() && !worker.busy; });
    ASSERT_TRUE(RunUntil([&] { return stone.NormalSelectable; }, 20));
    EXPECT_FALSE(HintOf(stone).empty());
    EndTheRun(liveAtStart);
}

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
// The dam's halves say what building both brings out; the chest that comes out says a press takes
// what falls out of it, and it holds that: wood and stone lie still until pressed, and the opened
// chest shows open.
TEST_F(HintsRunTest, OnLevel3TheDamSaysWhatComesOutAndItsChestGivesWhatItsHintSays)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kObstacleLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    Game::Worker& worker = TheWorker(*level);
    Game::TreasureChest& chest = *All<Game::TreasureChest>(*level).front();
    EXPECT_FALSE(chest.visible);

    // The pontoon over the river reaches the dam's halves; once both stand, the river's bed dries
    // and the chest comes out.
    Game::Pontoon& pontoon = *All<Game::Pontoon>(*level).front();
    for (int32_t stage = 1; stage <= 3; ++stage)
        Order(*level, worker, pontoon, [&] { return pontoon.stage == stage && !worker.busy; });
    std::vector<Game::Damb*> halves = All<Game::Damb>(*level);
    ASSERT_EQ(2u, halves.size());
    for (Game::Damb* half : halves)
    {
        const std::string hint = HintOf(*half);
        EXPECT_TRUE(Says(hint, "bridge") && Says(hint, "fire place") && Says(hint, "chest")) << hint;
        EXPECT_FALSE(Says(hint, "river runs dry")) << hint;
    }
    for (Game::Damb* half : halves)
        Order(*level, worker, *half, [&] { return half->stageProgress == 1.0f && !worker.busy; });
    ASSERT_TRUE(RunUntil([&] { return chest.visible && chest.NormalSelectable; }, 200));
    const std::string hint = HintOf(chest);
    EXPECT_TRUE(Says(hint, "press") && Says(hint, "falls out")) << hint;

    const int32_t wood = level->AvailableAmount(Game::Level::WoodCounter);
    const int32_t stone = level->AvailableAmount(Game::Level::StoneCounter);
    Order(*level, worker, chest, [&] { return chest.openProgress == 1.0f && !worker.busy; });
    ASSERT_NE(nullptr, chest.image->resource.Get());
    EXPECT_GT(chest.image->resource->FrameCount(), 1);
    EXPECT_TRUE(RunUntil([&] { return chest.image->frame == chest.image->resource->FrameCount() - 1; }, 50));
    ASSERT_NE(nullptr, LandedToken<Game::TreasureWood>(*level));
    ASSERT_NE(nullptr, LandedToken<Game::TreasureStone>(*level));
    EXPECT_EQ(wood, level->AvailableAmount(Game::Level::WoodCounter));
    EXPECT_EQ(stone, level->AvailableAmount(Game::Level::StoneCounter));
    // The two may land one over the other: a press takes the one on top, and the next press the
    // one it uncovers, so each press goes where a token is drawn at that moment.
    for (int32_t press = 0; press < 4; ++press)
    {
        std::vector<Game::GameObject*> tokens;
        for (Game::TreasureWood* token : All<Game::TreasureWood>(*level))
            tokens.push_back(token);
        for (Game::TreasureStone* token : All<Game::TreasureStone>(*level))
            tokens.push_back(token);
        if (tokens.empty())
            break;
        const size_t left = tokens.size();
        PressAt(ShownMiddle(*tokens.front()));
        ASSERT_TRUE(RunUntil(
            [&] { return All<Game::TreasureWood>(*level).size() + All<Game::TreasureStone>(*level).size() < left; },
            100));
    }
    EXPECT_TRUE(RunUntil(
        [&]
        {
            return level->AvailableAmount(Game::Level::WoodCounter) > wood &&
                   level->AvailableAmount(Game::Level::StoneCounter) > stone;
        },
        100));
    EndTheRun(liveAtStart);
}

// The sprout takes no press until the red-bearded man has talked: his hint says so, and his talk
// says what the watering then does.
TEST_F(HintsRunTest, OnLevel30TheRedBeardedManSaysHisTalkOpensTheSilentSprout)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kGladeLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    Game::Worker& worker = TheWorker(*level);
    Game::Leaf& sprout = *All<Game::Leaf>(*level).front();
    Game::StaticNPC& man = *All<Game::StaticNPC>(*level).front();
    EXPECT_EQ("", HintOf(sprout));
    const std::string manHint = HintOf(man);
    EXPECT_TRUE(Says(manHint, "talk") && Says(manHint, "water") && Says(manHint, "sprout")) << manHint;

    Order(*level, worker, man, [&] { return !All<Game::NPCDialogVarnoke>(*level).empty(); });
    const std::string talk = NextTalk(*level);
    EXPECT_TRUE(Says(talk, "water") && Says(talk, "sprout") && Says(talk, "mushroom")) << talk;
    EXPECT_FALSE(Says(talk, "forest")) << talk;
    ASSERT_TRUE(TalkOver(*level));
    ASSERT_TRUE(RunUntil([&] { return sprout.NormalSelectable; }, 400));
    const std::string sproutHint = HintOf(sprout);
    EXPECT_TRUE(Says(sproutHint, "water")) << sproutHint;
    EndTheRun(liveAtStart);
}

// The stone gate's hint says it waits for the stone from the chest, as it does once studied, silent;
// then the stone from the chest wakes it, and the hint says workers set it in.
TEST_F(HintsRunTest, OnLevel36TheGateSaysTheChestHoldsTheStoneItWaitsForSilent)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kStoneGateLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    Game::Worker& worker = TheWorker(*level);
    Game::Druid& druid = *All<Game::Druid>(*level).front();
    Game::Gate2& gate = *All<Game::Gate2>(*level).front();
    Game::TreasureChest& chest = *All<Game::TreasureChest>(*level).front();
    const std::string gateHint = HintOf(gate);
    EXPECT_TRUE(Says(gateHint, "stone") && Says(gateHint, "chest")) << gateHint;
    EXPECT_FALSE(Says(gateHint, "magic")) << gateHint;

    Order(*level, druid, gate, [&] { return gate.stage == 1 && !druid.busy; });
    EXPECT_EQ("", HintOf(gate));
    Order(*level, worker, chest, [&] { return chest.openProgress == 1.0f; });
    Game::TreasureStone1Gate* stone = LandedToken<Game::TreasureStone1Gate>(*level);
    ASSERT_NE(nullptr, stone);
    EXPECT_EQ("", HintOf(gate));
    PressAt(ShownMiddle(*stone));
    ASSERT_TRUE(RunUntil([&] { return gate.NormalSelectable; }, 400));
    // Taken, the stone no longer lies in the chest: the hint says workers now set it in, as a press
    // has them do.
    const std::string takenHint = HintOf(gate);
    EXPECT_TRUE(Says(takenHint, "set in")) << takenHint;
    EXPECT_FALSE(Says(takenHint, "lies in")) << takenHint;
    Order(*level, worker, gate, [&] { return gate.stage >= 2; });
    EndTheRun(liveAtStart);
}
// The cauldron shows nothing until the healing herb is home, and the chest by the first totem nothing
// until that totem wakes: the herb's and the totem's hints say so, and each then takes its order.
TEST_F(HintsRunTest, OnLevel32TheHerbAndTheTotemSayWhatOpensTheSilentCauldronAndChest)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kSnowLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    Game::Worker& worker = TheWorker(*level);
    Game::Druid& druid = *All<Game::Druid>(*level).front();
    Game::Boiler& cauldron = *All<Game::Boiler>(*level).front();
    Game::Fragment& herb = *All<Game::Fragment>(*level).front();
    Game::TreasureChest& chest = *All<Game::TreasureChest>(*level).front();
    Game::Totem* totem = FirstTotem(*level);
    ASSERT_NE(nullptr, totem);
    EXPECT_EQ("", HintOf(cauldron));
    const std::string herbHint = HintOf(herb);
    EXPECT_TRUE(Says(herbHint, "gathers") && Says(herbHint, "cauldron")) << herbHint;
    EXPECT_FALSE(chest.visible || chest.NormalSelectable);
    const std::string totemHint = HintOf(*totem);
    EXPECT_TRUE(Says(totemHint, "druid") && Says(totemHint, "chest")) << totemHint;

    Order(*level, worker, herb, [&] { return Goal(Game::Boiler::kHerbsGoal).IsComplete(); });
    ASSERT_TRUE(RunUntil([&] { return cauldron.NormalSelectable; }, 100));
    EXPECT_TRUE(Says(HintOf(cauldron), "cauldron"));
    Order(*level, druid, cauldron, [&] { return cauldron.stirFade == 1.0f; });

    Order(*level, druid, *totem, [&] { return chest.visible; });
    ASSERT_TRUE(RunUntil([&] { return chest.NormalSelectable && !worker.busy; }, 300));
    EXPECT_FALSE(HintOf(chest).empty());
    Order(*level, worker, chest, [&] { return chest.openProgress == 1.0f; });
    EndTheRun(liveAtStart);
}

// The elder's hut and the trader's wagon show nothing until their talks, as the elder's and the
// trader's hints say; each then takes a worker's order. The troll shows nothing until the rune fire
// drives it to its cave and the crystal nothing until the troll is stone, as the fire's and then
// the troll's hints say.
TEST_F(HintsRunTest, OnLevel40TheHintsSayWhatOpensTheSilentHutWagonTrollAndCrystal)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kSiegeLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    Game::Worker& worker = TheWorker(*level);
    Game::Druid& druid = *All<Game::Druid>(*level).front();
    Game::StaticNPC *elder = nullptr, *trader = nullptr;
    for (Game::StaticNPC* character : All<Game::StaticNPC>(*level))
        (std::string(character->dialogueId.CStr()) == "npc_elder" ? elder : trader) = character;
    ASSERT_NE(nullptr, elder);
    ASSERT_NE(nullptr, trader);
    const struct
    {
        Game::StaticNPC& character;
        Game::PartialStructure& structure;
        const char* names;
    } meetings[] = {{*elder, *All<Game::ElderHut>(*level).front(), "hut"},
                    {*trader, *All<Game::Wagon>(*level).front(), "wagon"}};
    for (const auto& m : meetings)
    {
        SCOPED_TRACE(m.names);
        EXPECT_EQ("", HintOf(m.structure));
        const std::string hint = HintOf(m.character);
        EXPECT_TRUE(Says(hint, "talk") && Says(hint, "mend") && Says(hint, m.names)) << hint;
        Order(*level, worker, m.character, [&] { return !All<Game::NPCDialogVarnoke>(*level).empty(); });
        ASSERT_TRUE(TalkOver(*level));
        ASSERT_TRUE(RunUntil([&] { return m.structure.NormalSelectable && !worker.busy; }, 200));
        EXPECT_FALSE(HintOf(m.structure).empty());
        Order(*level, worker, m.structure, [&] { return m.structure.WorkTimer >= 0.0f; });
    }

    Game::YetiMapObject& troll = *All<Game::YetiMapObject>(*level).front();
    Game::Almaz& crystal = *All<Game::Almaz>(*level).front();
    Game::Fire* rune = nullptr;
    for (Game::Fire* fire : All<Game::Fire>(*level))
        if (fire->trollFire)
            rune = fire;
    ASSERT_NE(nullptr, rune);
    EXPECT_EQ("", HintOf(troll));
    EXPECT_FALSE(crystal.shown || crystal.NormalSelectable);
    const std::string runeHint = HintOf(*rune);
    EXPECT_TRUE(Says(runeHint, "rune") && Says(runeHint, "troll") && Says(runeHint, "cave")) << runeHint;

    // The worker lays the rune; a druid frees any troll druid the breath froze, then calls the fire
    // down, and the troll flees to its cave.
    Order(*level, worker, *rune, [&] { return rune->trollStage && !worker.busy; });
    const std::string laidHint = HintOf(*rune);
    EXPECT_TRUE(Says(laidHint, "druid") && Says(laidHint, "cave")) << laidHint;
    for (int tries = 0; tries < 4 && !rune->meteor; ++tries)
    {
        for (Game::TrolDruid* guard : All<Game::TrolDruid>(*level))
            if (guard->ice > 0.0f)
                Order(*level, druid, *guard, [&] { return guard->ice == 0.0f && !druid.busy; });
        if (rune->Usable)
            Order(*level, druid, *rune, [&] { return rune->meteor || !druid.busy; });
    }
    ASSERT_TRUE(RunUntil([&] { return troll.finalReached && troll.NormalSelectable && !druid.busy; }, 800));
    EXPECT_FALSE(crystal.shown || crystal.NormalSelectable);
    const std::string trollHint = HintOf(troll);
    EXPECT_TRUE(Says(trollHint, "stone") && Says(trollHint, "crystal")) << trollHint;

    Order(*level, druid, troll, [&] { return crystal.NormalSelectable; });
    ASSERT_TRUE(RunUntil([&] { return crystal.shown && !worker.busy; }, 800));
    EXPECT_FALSE(HintOf(crystal).empty());
    Order(*level, worker, crystal, [&] { return crystal.flying; });
    EndTheRun(liveAtStart);
}

// Level 2 has no totem to reveal a concealed chest: its silver chest shows from the start, says a
// press takes what falls out of it, and its coin, pressed, pays.
TEST_F(HintsRunTest, OnLevel2TheSilverChestShowsAndGivesWhatItsHintSays)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kSampleLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([&] { return !level->inputRestricted; }, 600));
    // The opening tip holds every other press until its bush is pressed.
    if (Game::TutorialManager* tutorial = level->ClosedTutorialGate())
        if (auto* target = dynamic_cast<Game::GameObject*>(tutorial->Current()->target.Get()))
        {
            PressAt(ShownMiddle(*target));
            Frame();
        }
    // The silver lies in the upper of the two chests.
    Game::TreasureChest* chest = nullptr;
    for (Game::TreasureChest* found : All<Game::TreasureChest>(*level))
        if (chest == nullptr || found->y < chest->y)
            chest = found;
    ASSERT_NE(nullptr, chest);
    const std::string hint = HintOf(*chest);
    EXPECT_TRUE(Says(hint, "press") && Says(hint, "falls out")) << hint;

    Game::Worker& worker = TheWorker(*level);
    const int32_t silver = level->AvailableAmount(Game::Level::SilverCounter);
    Order(*level, worker, *chest, [&] { return chest->openProgress == 1.0f; });
    Game::TreasureSilver* coin = LandedToken<Game::TreasureSilver>(*level);
    ASSERT_NE(nullptr, coin);
    PressAt(ShownMiddle(*coin));
    EXPECT_TRUE(RunUntil([&] { return level->AvailableAmount(Game::Level::SilverCounter) > silver; }, 100));
    EndTheRun(liveAtStart);
}

// The statue and the ice ship take no press at first: the briefing says the fragment mends the
// statue and the broken floes free the ice ship, and a floe's hint says it holds the ship. Once the
// fragment is home the statue takes its first job, and once the floes are broken the ship, aground,
// takes the worker who mends it. The tribes' man's talk finds every speech it looks up.
TEST_F(HintsRunTest, OnLevel4TheBriefingAndTheFloesSayWhatOpensTheStatueAndTheIceShip)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    std::string briefing;
    Game::Level* level = OpenReadingTheBriefing(sampledata::kLandmarkLevel, briefing);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Says(briefing, "fragment") && Says(briefing, "statue")) << briefing;
    EXPECT_TRUE(Says(briefing, "floes") && Says(briefing, "ice ship")) << briefing;
    Game::Worker& worker = TheWorker(*level);
    Game::StatueWhole& statue = *All<Game::StatueWhole>(*level).front();
    Game::ActiveShip& ship = *All<Game::ActiveShip>(*level).front();
    std::vector<Game::IceFloe*> floes;
    Game::IceFloe* spot = nullptr;
    for (Game::IceFloe* floe : All<Game::IceFloe>(*level))
        if (floe->variant == Game::IceFloe::kShipRepairSpot)
            spot = floe;
        else
            floes.push_back(floe);
    ASSERT_NE(nullptr, spot);
    ASSERT_FALSE(floes.empty());
    const std::string floeHint = HintOf(*floes.front());
    EXPECT_TRUE(Says(floeHint, "ice ship")) << floeHint;
    EXPECT_FALSE(statue.NormalSelectable);
    EXPECT_FALSE(spot->NormalSelectable);

    Order(*level, worker, *All<Game::Fragment>(*level).front(), [&] { return Goal(83).IsComplete(); });
    Order(*level, worker, statue, [&] { return statue.stage == 1; });

    for (Game::IceFloe* floe : floes)
        for (int32_t stage = 1; stage <= 2; ++stage)
            Order(*level, worker, *floe, [&] { return floe->stage == stage; });
    ASSERT_TRUE(RunUntil([&] { return spot->NormalSelectable && ship.hittable; }, 1500));
    ASSERT_TRUE(TalkOver(*level));
    ASSERT_TRUE(RunUntil([&] { return !worker.busy && !level->inputRestricted; }, 1500));
    PressAt(ShownMiddle(ship));
    ASSERT_TRUE(RunUntil([&] { return spot->WorkTimer > 0.0f; }, 1500));

    // The tribes' man's talk, after which he looks up his second speech: the tree has it.
    Game::StaticNPC& tribesman = *All<Game::StaticNPC>(*level).front();
    Order(*level, worker, tribesman, [&] { return !All<Game::NPCDialogVarnoke>(*level).empty(); });
    ASSERT_TRUE(TalkOver(*level));
    EXPECT_TRUE(RunUntil([&] { return Goal(139).IsComplete(); }, 400));
    EXPECT_EQ(std::vector<std::string>{},
              testkit::DataFaults(DebugLog(), sampledata::FilesLeftOutOnPurpose()));
    EndTheRun(liveAtStart);
}

// Level 34 has no elder and no trader to talk: its briefing says their hut and wagon stay shut, as
// they do, silent, and a press sends no one.
TEST_F(HintsRunTest, OnLevel34TheBriefingSaysTheHutAndTheWagonStayShut)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    std::string briefing;
    Game::Level* level = OpenReadingTheBriefing(sampledata::kMineLevel, briefing);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Says(briefing, "hut") && Says(briefing, "wagon") && Says(briefing, "stay shut")) << briefing;
    Game::Worker& worker = TheWorker(*level);
    ASSERT_TRUE(RunUntil([&] { return !level->inputRestricted; }, 600));
    for (Game::PartialStructure* shut : std::vector<Game::PartialStructure*>{
             All<Game::ElderHut>(*level).front(), All<Game::Wagon>(*level).front()})
        ExpectSilentAndShut(*shut, worker, [&] { return shut->stage; });
    EndTheRun(liveAtStart);
}

// Level 2 has no goal to mend the broken thatched hut and the elder talks on other levels only: the
// briefing says the hut stays shut and the elder has nothing to say, as they do, silent, and a press
// sends no one.
TEST_F(HintsRunTest, OnLevel2TheBriefingSaysTheThatchedHutStaysShutAndTheElderHasNothingToSay)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    std::string briefing;
    Game::Level* level = OpenReadingTheBriefing(sampledata::kSampleLevel, briefing);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Says(briefing, "thatched hut") && Says(briefing, "stays shut")) << briefing;
    EXPECT_TRUE(Says(briefing, "elder") && Says(briefing, "nothing to say")) << briefing;
    ASSERT_TRUE(RunUntil([&] { return !level->inputRestricted; }, 600));
    // The opening tip holds every other press until its bush is pressed.
    if (Game::TutorialManager* tutorial = level->ClosedTutorialGate())
        if (auto* target = dynamic_cast<Game::GameObject*>(tutorial->Current()->target.Get()))
        {
            PressAt(ShownMiddle(*target));
            Frame();
        }
    Game::Worker& worker = TheWorker(*level);
    ASSERT_TRUE(RunUntil([&] { return !worker.busy; }, 1500));
    Game::ThatchedHut& hut = *All<Game::ThatchedHut>(*level).front();
    ExpectSilentAndShut(hut, worker, [&] { return int32_t(hut.WorkTimer >= 0.0f); });
    Game::StaticNPC* elder = nullptr;
    for (Game::StaticNPC* character : All<Game::StaticNPC>(*level))
        if (std::string(character->dialogueId.CStr()) == "npc_elder")
            elder = character;
    ASSERT_NE(nullptr, elder);
    ExpectSilentAndShut(*elder, worker, [&] { return int32_t(All<Game::NPCDialogVarnoke>(*level).size()); });
    EndTheRun(liveAtStart);
}

// Level 39's big stone says it lies on the way into the cave, the goal's words, and that workers
// clear it; cleared, it counts for that goal.
TEST_F(HintsRunTest, OnLevel39TheStoneSaysClearingItIsTheWayIntoTheCave)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kTrollLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    Game::RoadStone& stone = *All<Game::RoadStone>(*level).front();
    const std::string hint = HintOf(stone);
    EXPECT_TRUE(Says(hint, "way into the cave") && Says(hint, "clear")) << hint;
    Game::Worker& worker = TheWorker(*level);
    Order(*level, worker, stone, [&] { return Goal(103).IsComplete(); });
    EndTheRun(liveAtStart);
}

struct StageWords
{
    // Words the hint says of what the stage's picture shows, and of the job that follows.
    const char* shows;
    const char* next;
    // Words of another stage, which this one's hint must not say.
    const char* stale;
};

struct StagedHints
{
    const char* name;
    int32_t level;
    std::function<Game::MapObject*(Game::Level&)> find;
    std::function<int32_t(Game::MapObject&)> stage;
    std::vector<StageWords> stages;
};

template <class T> Game::MapObject* FirstOf(Game::Level& level)
{
    for (int32_t i = 0; i < level.objects.Count(); ++i)
        if (auto* found = dynamic_cast<T*>(level.ObjectAt(i)))
            return found;
    return nullptr;
}

const StagedHints kStagedHints[] = {
    // The big bridge's pictures: broken, its piers standing, half its deck laid.
    {"BigBridge",
     sampledata::kLandmarkLevel,
     &FirstOf<Game::Big_Bridge>,
     [](Game::MapObject& o) { return static_cast<Game::Big_Bridge&>(o).stage; },
     {{"broken", "raise its piers", "deck"},
      {"piers stand", "first half of its deck", "raise"},
      {"half the bridge's deck is laid", "finish", "piers"}}},
    // The snowman's: one ball, two, three still bare.
    {"Snowman",
     sampledata::kSnowLevel,
     &FirstOf<Game::SnowMan>,
     [](Game::MapObject& o) { return static_cast<Game::SnowMan&>(o).stage; },
     {{"first ball", "second", "head"}, {"two balls", "head", "first ball"}, {"has its head", "hat", "balls"}}},
};

class StagedHintsRunTest : public HintsRunTest, public ::testing::WithParamInterface<StagedHints>
{
};

// A set piece built in stages says at each stage what its picture then shows and what the next job
// builds, read with the pointer on it as each stage stands.
TEST_P(StagedHintsRunTest, EachStagesHintSaysWhatShows)
{
    const StagedHints& c = GetParam();
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(c.level);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    Game::MapObject* object = c.find(*level);
    ASSERT_NE(nullptr, object);
    Game::Worker& worker = TheWorker(*level);
    for (int32_t stage = 0; stage < int32_t(c.stages.size()); ++stage)
    {
        SCOPED_TRACE(stage);
        ASSERT_EQ(stage, c.stage(*object));
        ASSERT_TRUE(RunUntil([&] { return object->NormalSelectable && !worker.busy && !level->inputRestricted; }, 1500));
        const std::string hint = HintOf(*object);
        const StageWords& words = c.stages[size_t(stage)];
        EXPECT_TRUE(Says(hint, words.shows) && Says(hint, words.next)) << hint;
        EXPECT_FALSE(Says(hint, words.stale)) << hint;
        Order(*level, worker, *object, [&] { return c.stage(*object) == stage + 1 && !worker.busy; });
    }
    EndTheRun(liveAtStart);
}

INSTANTIATE_TEST_SUITE_P(SetPieces, StagedHintsRunTest, ::testing::ValuesIn(kStagedHints),
                         [](const ::testing::TestParamInfo<StagedHints>& info) { return std::string(info.param.name); });
} // namespace
namespace
{
class EmptyHintsRunTest : public GameRunTest, public ::testing::WithParamInterface<int32_t>
{
protected:
    void BeforeTheMap(std::map<int32_t, int32_t>& ratings) override
    {
        ratings[sampledata::kSlidingStonesLevel] = 0;
    }

    // With the pointer resting on the middle of what shows of the object, whether the window the
    // mode shows (its hint, or in the demolition mode its demolition window) came up, and its title.
    bool WindowShown(Game::MapObject& object, bool demolition, std::string& title)
    {
        const FloatPoint at = ShownMiddle(object);
        Game::PopUpWindow* window = nullptr;
        RunUntil(
            [&]
            {
                HandleGameMessage(appMsgMouseMove, 0, gamerun::Point(int(at.x), int(at.y)));
                window = dynamic_cast<Game::PopUpWindow*>(
                    (demolition ? object.DemolitionWindow : object.InfoWindow).Get());
                return window != nullptr && window->shown;
            },
            12);
        if (window == nullptr || !window->shown)
            return false;
        title = testkit::TitleOf(*window);
        return true;
    }
};

// No object of a sample level shows a hint window without words: with the pointer on each object once
// the level takes the pointer, and on each building in the demolition mode. Windows must come up, or
// the check reads nothing.
TEST_P(EmptyHintsRunTest, EveryWindowAnObjectShowsHasWords)
{
    Game::Level* level = OpenFromTheMap(GetParam());
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    LetTheLevelGo(*level);
    std::string title;
    int32_t shown = 0;
    for (Game::MapObject* object : All<Game::MapObject>(*level))
    {
        if (WindowShown(*object, false, title))
        {
            ++shown;
            EXPECT_NE("", title) << testkit::NameOfObject(*object);
        }
    }
    EXPECT_LT(0, shown) << "no hint window came up";
    auto* gui = dynamic_cast<Game::GUI*>(level->panel.Get());
    ASSERT_NE(nullptr, gui);
    PressAt(OnScreen(*dynamic_cast<Game::Button*>(gui->demolitionButton.Get())));
    ASSERT_TRUE(RunUntil([&] { return gui->demolitionMode == 1; }, 10));
    shown = 0;
    bool demolishable = false;
    for (Game::BuildingObject* building : All<Game::BuildingObject>(*level))
    {
        demolishable = demolishable || building->DemolishSelectable;
        if (WindowShown(*building, true, title))
        {
            ++shown;
            EXPECT_NE("", title) << testkit::NameOfObject(*building);
        }
    }
    EXPECT_TRUE(shown > 0 || !demolishable) << "no demolition window came up";
}

INSTANTIATE_TEST_SUITE_P(SampleLevels, EmptyHintsRunTest,
                         ::testing::Values(1, 2, 3, 4, 6, 18, 19, 22, 23, 29, 30, 32, 34, 36, 39, 40, 42),
                         [](const ::testing::TestParamInfo<int32_t>& info)
                         { return "Level" + std::to_string(info.param); });

struct BriefingWords
{
    int32_t level;
    std::vector<const char*> words;
};

class BriefingWordsRunTest : public GameRunTest, public ::testing::WithParamInterface<BriefingWords>
{
};

// Where a set piece stays shut all level, the briefing says so: wherever an intact druid's hut stands
// (on level 40 it stays locked), it takes no orders; on level 2 the broken thatched hut stays shut and
// the elder has nothing to say; level 3's camp fires burn or stay cold on their own; on level 32 the
// camp fires burn all level and the farm no fire warms stays frozen; on level 40 the druids on guard
// need help only once the troll's breath freezes them. The words
// end above the briefing's divider.
TEST_P(BriefingWordsRunTest, TheBriefingSaysWhatStaysShut)
{
    Game::Map* map = ChooseOnTheMap(GetParam().level);
    ASSERT_NE(nullptr, map);
    PressAt(OnScreen(*map->startButton.Get()));
    ASSERT_TRUE(RunUntil(
        [] { return dynamic_cast<Game::BriefingScreen*>(gGame->currentScreen.Get()) != nullptr; }, 200));
    auto* briefing = static_cast<Game::BriefingScreen*>(gGame->currentScreen.Get());
    const Game::Label* description = nullptr;
    for (int32_t i = 0; i < briefing->objects.Count(); ++i)
        if (auto* label = dynamic_cast<Game::Label*>(briefing->objects.ItemAt(i).Get());
            label != nullptr && label->layer == 620)
            description = label;
    ASSERT_NE(nullptr, description);
    ASSERT_NE(nullptr, description->layout.Get());
    const std::string words = testkit::WordsOf(*description->layout.Get());
    std::string lower = words;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* word : GetParam().words)
        EXPECT_NE(std::string::npos, lower.find(word)) << word << " in: " << words;
    const float dividerTop = briefing->separatorPosition.y + Game::FrameOf(briefing->separator).y;
    EXPECT_LE(description->y + description->height, dividerTop);
}

INSTANTIATE_TEST_SUITE_P(Levels, BriefingWordsRunTest,
                         ::testing::Values(BriefingWords{sampledata::kSampleLevel,
                                                         {"thatched hut", "stays shut", "elder", "nothing to say",
                                                          "druid's hut", "no orders"}},
                                           BriefingWords{sampledata::kObstacleLevel,
                                                         {"camp fires", "on their own", "druid's hut", "no orders"}},
                                           BriefingWords{sampledata::kLandmarkLevel, {"druid's hut", "no orders"}},
                                           BriefingWords{sampledata::kWaterfallLevel, {"druid's hut", "no orders"}},
                                           BriefingWords{sampledata::kSandSkullLevel, {"druid's hut", "no orders"}},
                                           BriefingWords{sampledata::kAltarLevel, {"druid's hut", "no orders"}},
                                           BriefingWords{sampledata::kGladeLevel, {"druid's hut", "no orders"}},
                                           BriefingWords{sampledata::kSnowLevel,
                                                         {"camp fires", "burn", "blizzard", "farm", "frozen", "hut",
                                                          "orders"}},
                                           BriefingWords{sampledata::kStoneGateLevel, {"druid's hut", "no orders"}},
                                           BriefingWords{sampledata::kSiegeLevel,
                                                         {"druid hut", "locked", "druids on guard", "frozen"}}),
                         [](const ::testing::TestParamInfo<BriefingWords>& info)
                         { return "Level" + std::to_string(info.param.level); });
} // namespace
