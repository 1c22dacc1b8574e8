// The sample's level 40 played in the whole game on the sample tree: the troll besieges the village
// from its first stop. Its breath freezes one of its troll druids while a worker lays the rune in
// the troll's fire; a druid frees the frozen one, and a druid's cast brings the meteor that lights the
// fire. The troll, frightened, breathes the camp fire out and moves to its last stop, where a
// druid's cast turns it to stone and shows its crystal. The crystal, worked, flies up; the rubble
// before the cave, cleared, sends the stone troll into its cave. The elder and the trader talk, and
// the hut and the wagon their talks open are mended; then the level is won. Chosen on the
// chapter map, opened through its briefing, played by presses at screen points, and left.
#include "GameRunFixture.h"
#include "game/ambience/DecorationObject.h"

#include "game/gui/Button.h"
#include "game/gui/NPCDialogVarnoke.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/LevelCompletedDialog.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/obstacles/Bridge.h"
#include "game/obstacles/ElderHut.h"
#include "game/obstacles/Fire.h"
#include "game/obstacles/Wagon.h"
#include "game/obstacles/YetiCaveObstacle.h"
#include "game/presentation/Anm2Player.h"
#include "game/presentation/Commix.h"
#include "game/presentation/N_Animation.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/quests/Almaz.h"
#include "game/quests/YetiCave.h"
#include "game/screens/MainMenu.h"
#include "game/types/Editor.h"
#include "game/units/Druid.h"
#include "game/units/StaticNPC.h"
#include "game/units/TrolDruid.h"
#include "game/units/Worker.h"
#include "game/units/Yeti.h"
#include "game/units/YetiMapObject.h"
#include "game/units/YetiWaypoint.h"
#include "host/RecordingDevice.h"
#include "testkit/DrawnPicture.h"
#include "tools/sampledata/SampleLandmarkLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using gamerun::GameRunTest;

// The goal types of the level's panel: the troll fire, the camp fire, the troll turned to stone,
// the crystal, and the rubble (which counts where the bridges do).
constexpr int32_t kTrollFireGoal = 101;
constexpr int32_t kLightFireGoal = 11;
constexpr int32_t kStoneTrollGoal = 107;
constexpr int32_t kCrystalGoal = 112;
constexpr int32_t kRubbleGoal = Game::YetiCaveObstacle::kCaveGoalType;
// The talks with the elder and the trader, and the hut and the wagon they open.
constexpr int32_t kTalkElderGoal = 77, kTalkTraderGoal = 78, kElderHutGoal = 90, kWagonGoal = 92;

class SiegeLevelRunTest : public GameRunTest
{
protected:
    static std::string Tag(const Game::GameObject& object)
    {
        return object.placementRecord != nullptr ? std::string(object.placementRecord->tag.CStr())
                                                 : std::string();
    }

    static Game::YetiWaypoint* StopOfOrder(Game::Level& level, int32_t order)
    {
        for (Game::YetiWaypoint* stop : All<Game::YetiWaypoint>(level))
            if (stop->Order() == order)
                return stop;
        return nullptr;
    }

    // The stop's work point: 0 the troll's anchor, the others the troll druids' places.
    static const Game::WorkPoint& PointOf(const Game::YetiWaypoint& stop, int32_t i)
    {
        return stop.editorRecord->workerPoints.At(i);
    }

    Game::Worker& TheWorker(Game::Level& level) { return *All<Game::Worker>(level).at(0); }

    // The run is drawn on a recording device, which the game takes for its own when it opens its
    // window: where the troll is pressed is read from its drawing.
    void SetUp() override
    {
        GameRunTest::SetUp();
        grSetDevice(&device);
    }

    void TearDown() override
    {
        GameRunTest::TearDown();
        grSetDevice(nullptr);
    }

    // The pictures of the troll's size in its drawing, each drawn as two triangles.
    static size_t TrollPictures(const testkit::DrawnPicture& drawing)
    {
        size_t triangles = 0;
        for (const testkit::DrawnPicture::Box& box : drawing.boxes)
            if (std::fabs(box.right - box.left - float(sampledata::kTrollWidth)) < 1.0f &&
                std::fabs(box.bottom - box.top - float(sampledata::kTrollHeight)) < 1.0f)
                ++triangles;
        return triangles / 2;
    }

    host::RecordingDevice device;

    // The elder's and the trader's talks, each in its dialog with its picture and words; each
    // opens its structure, which the worker then mends stage by stage until it counts.
    void MeetTheElderAndTheTrader(Game::Level& level)
    {
        ASSERT_EQ(1u, All<Game::ElderHut>(level).size());
        ASSERT_EQ(1u, All<Game::Wagon>(level).size());
        Game::ElderHut& hut = *All<Game::ElderHut>(level)[0];
        Game::Wagon& wagon = *All<Game::Wagon>(level)[0];
        Game::StaticNPC* elder = nullptr;
        Game::StaticNPC* trader = nullptr;
        for (Game::StaticNPC* character : All<Game::StaticNPC>(level))
            (std::string(character->dialogueId.CStr()) == "npc_elder" ? elder : trader) = character;
        ASSERT_NE(nullptr, elder);
        ASSERT_NE(nullptr, trader);
        EXPECT_STREQ("npc_trader", trader->dialogueId.CStr());
        Game::Worker& worker = TheWorker(level);
        const struct
        {
            Game::StaticNPC& character;
            Game::PartialStructure& structure;
            int32_t talkGoal, repairGoal, stages;
        } meetings[] = {{*elder, hut, kTalkElderGoal, kElderHutGoal, 2},
                        {*trader, wagon, kTalkTraderGoal, kWagonGoal, 3}};
        for (const auto& m : meetings)
        {
            SCOPED_TRACE(m.character.dialogueId.CStr());
            EXPECT_NE(nullptr, m.character.Info);
            EXPECT_NE(nullptr, m.structure.Info);
            EXPECT_FALSE(m.structure.NormalSelectable);
            Order(level, worker, m.character, [&] { return !All<Game::NPCDialogVarnoke>(level).empty(); });
            if (HasFatalFailure())
                return;
            Game::NPCDialogVarnoke& dialog = *All<Game::NPCDialogVarnoke>(level)[0];
            ASSERT_TRUE(dialog.clip);
            ASSERT_EQ(2, dialog.clip->root->children.Count());
            EXPECT_NE(nullptr, dialog.clip->root->children[0]->sprite);
            EXPECT_NE(nullptr, dialog.clip->root->children[1]->font);
            ASSERT_TRUE(RunUntil([&] { return Goal(m.talkGoal).IsComplete(); }, 200));
            ASSERT_TRUE(RunUntil([&] { return All<Game::NPCDialogVarnoke>(level).empty(); }, 200));
            EXPECT_FALSE(m.character.NormalSelectable);
            for (int32_t stage = 1; stage <= m.stages; ++stage)
            {
                Order(level, worker, m.structure, [&] { return m.structure.stage == stage; });
                if (HasFatalFailure())
                    return;
            }
            ASSERT_TRUE(RunUntil([&] { return Goal(m.repairGoal).GetProgress() == 1; }, 200));
            EXPECT_FALSE(m.structure.NormalSelectable);
        }
    }
};

TEST_F(SiegeLevelRunTest,
       TheRuneFireDrivesTheTrollToItsLastStopWhereItTurnsToStoneAndTheRubbleLetsItIntoItsCave)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kSiegeLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(1u, All<Game::YetiMapObject>(*level).size());
    Game::YetiMapObject& troll = *All<Game::YetiMapObject>(*level)[0];
    Game::Yeti& figure = *troll.Troll();
    Game::YetiWaypoint* first = StopOfOrder(*level, 0);
    Game::YetiWaypoint* last = StopOfOrder(*level, 100);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, last);
    ASSERT_EQ(2u, All<Game::Fire>(*level).size());
    Game::Fire* rune = nullptr;
    Game::Fire* camp = nullptr;
    for (Game::Fire* fire : All<Game::Fire>(*level))
        (Tag(*fire) == "trol0" ? rune : camp) = fire;
    ASSERT_NE(nullptr, rune);
    ASSERT_NE(nullptr, camp);
    const std::vector<Game::TrolDruid*> guards = All<Game::TrolDruid>(*level);
    ASSERT_EQ(2u, guards.size());
    ASSERT_EQ(1u, All<Game::Almaz>(*level).size());
    Game::Almaz& crystal = *All<Game::Almaz>(*level)[0];
    ASSERT_EQ(1u, All<Game::YetiCaveObstacle>(*level).size());
    Game::YetiCaveObstacle& rubble = *All<Game::YetiCaveObstacle>(*level)[0];
    ASSERT_EQ(1u, All<Game::YetiCave>(*level).size());
    ASSERT_EQ(1u, All<Game::Druid>(*level).size());
    Game::Druid& druid = *All<Game::Druid>(*level)[0];

    // The troll stands at its first stop, linked to the big fire place there, which this level makes
    // its rune fire; the troll druids stand on the stop's druid points; the crystal is hidden
    // and the troll cannot be pressed before its last stop. Each found its pictures and rows.
    EXPECT_EQ(first, troll.currentStop.Get());
    EXPECT_EQ(rune, figure.TrollFire());
    EXPECT_EQ(Game::Fire::kTrollKind, rune->kind);
    EXPECT_TRUE(rune->trollLink);
    EXPECT_TRUE(rune->NormalSelectable);
    EXPECT_GT(rune->width, 0.0f);
    ASSERT_NE(nullptr, rune->Info);
    EXPECT_EQ(0, camp->kind);
    for (int32_t i = 0; i < 2; ++i)
    {
        const Game::TrolDruid& guard = *figure.DruidAt(i);
        EXPECT_EQ(first->x + float(PointOf(*first, 1 + i).x), guard.x);
        EXPECT_EQ(first->y + float(PointOf(*first, 1 + i).y), guard.y);
        EXPECT_EQ(PointOf(*first, 1 + i).orientation, guard.direction);
        EXPECT_EQ(0.0f, guard.ice);
        EXPECT_NE(nullptr, guard.Info);
    }
    EXPECT_FALSE(crystal.shown);
    EXPECT_FALSE(crystal.NormalSelectable);
    EXPECT_FALSE(troll.NormalSelectable);
    EXPECT_NE(nullptr, troll.Info);
    EXPECT_NE(nullptr, crystal.Info);
    EXPECT_NE(nullptr, rubble.Info);
    EXPECT_GT(rubble.width, 0.0f);
    for (int32_t type : {kTrollFireGoal, kLightFireGoal, kStoneTrollGoal, kCrystalGoal, kRubbleGoal})
        EXPECT_EQ(1, Goal(type).GetTarget()) << type;

    // The camp fire lit by the worker.
    ClickCentre(*camp);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return camp->lit; }, 600));
    ASSERT_TRUE(RunUntil([&] { return Goal(kLightFireGoal).GetProgress() == 1; }, 600));
    ASSERT_TRUE(RunUntil([&] { return !TheWorker(*level).busy; }, 600));

    // Just before the troll may breathe again, a press on the rune fire orders its rune: with the
    // job ordered and not yet under way, the troll breathes and freezes one of the troll druids, and
    // a fire by a frozen druid cannot be lit.
    ASSERT_TRUE(RunUntil([&] { return figure.breathCooldown < 0.35f && !figure.breathing; }, 600));
    const int32_t wood = level->AvailableAmount(Game::Level::WoodCounter);
    ClickCentre(*rune);
    Frame();
    EXPECT_LE(level->AvailableAmount(Game::Level::WoodCounter), wood - rune->Info->woodCost);
    ASSERT_TRUE(RunUntil([&] { return figure.breathing; }, 20));
    Game::TrolDruid* frozen = nullptr;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            for (Game::TrolDruid* guard : guards)
                if (guard->ice == 1.0f)
                    frozen = guard;
            return frozen != nullptr;
        },
        200));
    Game::TrolDruid& guard = *frozen;
    Game::TrolDruid& other = *(guards[0] == frozen ? guards[1] : guards[0]);
    EXPECT_EQ(0.0f, other.ice);
    EXPECT_FALSE(other.NormalSelectable);
    EXPECT_FALSE(rune->Usable);
    EXPECT_TRUE(guard.NormalSelectable);
    // The worker lays the rune all the same; the fire now waits for a druid's cast.
    ASSERT_TRUE(RunUntil([&] { return rune->trollStage; }, 600));
    EXPECT_FALSE(rune->lit);
    EXPECT_STREQ("trol fire info", rune->InfoKey.CStr());
    ASSERT_TRUE(RunUntil([&] { return !TheWorker(*level).busy; }, 600));
    // A press on the fire is refused while the druid is frozen.
    ClickCentre(*rune);
    Frame();
    EXPECT_EQ(-1.0f, rune->WorkTimer);
    EXPECT_FALSE(druid.busy);

    // The village's druid breaks the ice; the fire can be lit again.
    ClickCentre(guard);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return guard.ice == 0.0f && guard.WorkTimer == -1.0f; }, 800));
    EXPECT_FALSE(guard.NormalSelectable);
    ASSERT_TRUE(RunUntil([&] { return rune->Usable && !druid.busy; }, 600));

    // The druid's cast brings the meteor down: the fire burns and counts.
    ClickCentre(*rune);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return rune->meteor; }, 800));
    ASSERT_TRUE(RunUntil([&] { return rune->lit; }, 200));
    EXPECT_EQ(1, Goal(kTrollFireGoal).GetProgress());

    // The troll is frightened, breathes the village's fires out, and moves on to its last stop,
    // where it can be pressed; the troll druids stand by it there.
    ASSERT_TRUE(RunUntil([&] { return figure.afraid; }, 20));
    ASSERT_TRUE(RunUntil([&] { return figure.breathing; }, 200));
    ASSERT_TRUE(RunUntil([&] { return !figure.breathing; }, 200));
    EXPECT_FALSE(camp->lit);
    ASSERT_TRUE(RunUntil([&] { return troll.finalReached; }, 200));
    EXPECT_EQ(last, troll.currentStop.Get());
    EXPECT_TRUE(first->visited);
    EXPECT_EQ(last->x + float(PointOf(*last, 0).x) - 0.5f * figure.width, troll.x);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(last->x + float(PointOf(*last, 1 + i).x) - 40.0f, figure.DruidAt(i)->x);
    EXPECT_TRUE(troll.NormalSelectable);

    // The troll answers the pointer all over its picture; a press on the picture's middle sends the
    // druid, whose cast turns it to stone and shows its crystal.
    ASSERT_TRUE(RunUntil([&] { return !druid.busy; }, 600));
    const testkit::DrawnPicture standing = testkit::DrawnPictureOf(*level, troll, device);
    ASSERT_FALSE(standing.Empty());
    for (Game::GameObject* hovered : HoveredOver(*level, standing.Bounds()))
        EXPECT_EQ(&troll, hovered);
    PressAt(standing.Centre());
    Frame();
    EXPECT_TRUE(druid.busy);
    ASSERT_TRUE(RunUntil([&] { return figure.petrification == 1.0f; }, 800));
    EXPECT_EQ(1, Goal(kStoneTrollGoal).GetProgress());
    EXPECT_FALSE(troll.NormalSelectable);
    EXPECT_TRUE(crystal.shown);
    EXPECT_TRUE(crystal.NormalSelectable);

    // The worker works the crystal: it flies up to the middle of the screen and counts.
    ClickCentre(crystal);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return crystal.flying; }, 800));
    EXPECT_EQ(1, Goal(kCrystalGoal).GetProgress());
    ASSERT_TRUE(RunUntil([&] { return crystal.scale >= Game::Almaz::kFinalScale; }, 40));
    EXPECT_NEAR(492.0f, crystal.home.x, 40.0f);
    EXPECT_NEAR(384.0f, crystal.home.y, 40.0f);

    // The rubble blocks the cave's mouth until the worker has cleared it; then the stone troll
    // walks into its cave.
    ASSERT_TRUE(RunUntil([&] { return !TheWorker(*level).busy; }, 600));
    const float mouthX = rubble.x + rubble.width / 2.0f, mouthY = rubble.y + rubble.height / 2.0f;
    EXPECT_TRUE(Blocked(*level, mouthX, mouthY));
    const float startDistance = std::hypot(mouthX - troll.x, mouthY - troll.y);
    ClickCentre(rubble);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return Goal(kRubbleGoal).GetProgress() == 1; }, 800));
    EXPECT_FALSE(Blocked(*level, mouthX, mouthY));
    // Where the rubble lay the cave's mouth shows, a picture of the level's own on the ground.
    bool mouthShown = false;
    for (Game::DecorationObject* ground : All<Game::DecorationObject>(*level))
        mouthShown = mouthShown || testkit::DrawnPictureOf(*level, *ground, device).Covers({mouthX, mouthY});
    EXPECT_TRUE(mouthShown);
    ASSERT_TRUE(RunUntil([&] { return figure.currentTask.Slot() > 0; }, 20));
    ASSERT_TRUE(RunUntil(
        [&] { return std::hypot(mouthX - troll.x, mouthY - troll.y) < startDistance - 30.0f; }, 300));
    // It walks as the stone alone, no live troll under it.
    ASSERT_GT(figure.currentTask.Slot(), 0);
    EXPECT_EQ(1u, TrollPictures(testkit::DrawnPictureOf(*level, troll, device)));

    MeetTheElderAndTheTrader(*level);
    if (HasFatalFailure())
        return;

    // Every goal met: the level, the chapter's last, is won; its result's first button leaves it for
    // the chapter's closing comic and then the main menu.
    Game::LevelCompletedDialog* result = nullptr;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            std::vector<Game::LevelCompletedDialog*> open = All<Game::LevelCompletedDialog>(*level);
            result = open.empty() ? nullptr : open.front();
            return result != nullptr;
        },
        400));
    float lastY = -10000.0f;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            const bool landed = result->openValue >= 1.0f && result->y >= 0.0f && result->y == lastY;
            lastY = result->y;
            return landed;
        },
        200));
    Game::Button* next = nullptr;
    for (int32_t i = 0; i < result->children.Count(); ++i)
        if (auto* button = dynamic_cast<Game::Button*>(result->children.items.ItemAt(i).Get()))
            if (next == nullptr || button->y < next->y)
                next = button;
    ASSERT_NE(nullptr, next);
    PressAt(OnScreen(*next));
    ASSERT_TRUE(RunUntil(
        []
        {
            auto* screen = gGame->currentScreen.Get();
            return dynamic_cast<Game::Commix*>(screen) != nullptr ||
                   dynamic_cast<Game::MainMenu*>(screen) != nullptr;
        },
        200));
    EndTheRun(liveAtStart);
}

// Left alone, the troll attacks once its drop cooldown has run: with everyone at home it strikes,
// both "drop" bridges over the river crumble and close the way, and the village has its input back
// once the shake is over.
TEST_F(SiegeLevelRunTest, TheTrollsAttackBreaksTheDropBridgesAndGivesTheInputBack)
{
    const int32_t liveAtStart = gMemoryManager->liveCount;
    Game::Level* level = OpenFromTheMap(sampledata::kSiegeLevel);
    ASSERT_NE(nullptr, level);
    ASSERT_FALSE(HasFatalFailure());
    Game::Yeti& figure = *All<Game::YetiMapObject>(*level).at(0)->Troll();
    std::vector<Game::Bridge*> drops;
    for (Game::Bridge* bridge : All<Game::Bridge>(*level))
        if (Tag(*bridge) == "drop")
            drops.push_back(bridge);
    ASSERT_EQ(2u, drops.size());
    // The way over a bridge, at its middle.
    const auto closed = [&](const Game::Bridge& bridge)
    { return Blocked(*level, bridge.x + bridge.width / 2.0f, bridge.y + bridge.height / 2.0f); };
    for (Game::Bridge* bridge : drops)
    {
        EXPECT_EQ(1.0f, bridge->repairProgress);
        EXPECT_FALSE(closed(*bridge));
    }

    ASSERT_TRUE(RunUntil([&] { return figure.currentAnim.Get() == figure.attackAnim.Get(); }, 500));
    EXPECT_TRUE(level->inputRestricted);
    ASSERT_TRUE(RunUntil([&] { return drops[0]->breaking && drops[1]->breaking; }, 60));
    ASSERT_TRUE(
        RunUntil([&] { return drops[0]->repairProgress == 0.0f && drops[1]->repairProgress == 0.0f; }, 60));
    for (Game::Bridge* bridge : drops)
        EXPECT_TRUE(closed(*bridge));
    EXPECT_FALSE(level->inputRestricted);
    EndTheRun(liveAtStart);
}
} // namespace
