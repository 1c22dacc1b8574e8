// Fishing platforms placed in a level file, with the level's fishing settings in its metadata file:
// the catch, the net's cycle, its rings and its drawing through the level's update and draw.
#include "core/MemoryManager.h"
#include "core/Random.h"
#include "engine/files/Folders.h"
#include "engine/data/XmlWriter.h"
#include "game/app/StartTables.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalsPanel.h"
#include "game/level/ExpirienceManager.h"
#include "game/level/GlobalTask.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectSelection.h"
#include "game/level/Task.h"
#include "game/metadata/Level.h"
#include "game/quests/FishingBonus.h"
#include "game/quests/WorkCycle.h"
#include "game/types/EditorRegistry.h"
#include "game/types/KindEditors.h"
#include "testkit/LevelFileWriter.h"

#include "game/buildings/BuildingLevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using namespace Game;

// The fishing settings of one variant: diffuse and delay ranges and the three chances in percent.
struct Setting
{
    int32_t diffuse[2] = {0, 0};
    int32_t delay[2] = {0, 0};
    int32_t fish[3] = {0, 0, 0};
};

struct Fishing
{
    Setting variants[3];
    int32_t rings[3] = {0, 0, 0};
    // Experience per catch of kind 0, 1, 2.
    int32_t factors[3] = {0, 0, 0};
};

struct Net
{
    int32_t variant = 0;
    int32_t x = 300;
    int32_t y = 200;
    std::string delta = "12";
};

// One quad of a recorded frame.
struct FishQuad
{
    float x, y, w, h;
    uint32_t colour;
    uint32_t Alpha() const { return colour >> 24; }
};

std::vector<FishQuad> QuadsOf(const std::vector<host::RecordedDraw>& draws)
{
    std::vector<FishQuad> quads;
    for (const host::RecordedDraw& d : draws)
        for (size_t v = 0; v + 5 < d.vertices.size(); v += 6)
        {
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (size_t k = v; k < v + 6; ++k)
            {
                x0 = std::min(x0, d.vertices[k].x);
                y0 = std::min(y0, d.vertices[k].y);
                x1 = std::max(x1, d.vertices[k].x);
                y1 = std::max(y1, d.vertices[k].y);
            }
            quads.push_back({x0, y0, x1 - x0, y1 - y0, d.vertices[v].diffuse});
        }
    return quads;
}

// The generator's state one step before the given one, so that the next step lands on it.
uint32_t StateBefore(uint32_t next)
{
    // 214013 is odd: its inverse modulo 2^32 by Newton's steps.
    uint32_t inverse = 214013u;
    for (int32_t i = 0; i < 5; ++i)
        inverse *= 2u - 214013u * inverse;
    return (next - 2531011u) * inverse;
}

class FishingBonusTest : public buildingtest::BuildingLevelTest
{
protected:
    void SetUp() override
    {
        BuildingLevelTest::SetUp();
        // Widths tell the pictures apart. The idle and ready cycles last 0.5 s, the full net's 0.4 s.
        // Each platform lies its own way about the placement point; variant 0's as a full-size
        // platform picture does, its middle 95 right of and 65 below the point.
        const std::string lower = "data\\images\\objects\\fishingnet\\se\\";
        PutFramedAnimation(lower + "platform", {1, 10.0f, 8.0f});
        PutFramedAnimation(lower + "platform1", {1, 11.0f, 8.0f, 89.5f, 61.0f});
        PutFramedAnimation(lower + "platform2", {1, 12.0f, 8.0f, -6.0f, -4.0f});
        PutFramedAnimation(lower + "platform3", {1, 13.0f, 8.0f, -30.0f, 10.0f});
        PutFramedAnimation(lower + "idle", {5, 120.0f, 90.0f});
        PutFramedAnimation(lower + "idle_rings", {5, 30.0f, 8.0f});
        PutFramedAnimation(lower + "ready_fish", {5, 40.0f, 8.0f});
        PutFramedAnimation(lower + "full", {4, 50.0f, 8.0f});
        PutFramedAnimation(lower + "full_fish", {4, 60.0f, 8.0f});
        PutFramedAnimation(lower + "full_rings", {4, 70.0f, 8.0f});
        PutSound("fish_angled_loop", 1.0f, true);
        // The hovered net's info window shows its price with these.
        for (const char* icon : {"food", "wood", "stone", "silver", "water", "peoples", "time"})
            testkit::PutAnimation(std::string("data\\images\\gui\\resource_icons\\") + icon);
        BuildGoalTextKeys();
        goalKeysBuilt = true;
        testkit::PutGoalsPanelAnimations();
        testkit::PutAnimation("data\\images\\gui\\menu_achieve\\goal_token");
        for (const char* row : {"fishing_net", "little_fish", "meddium_fish", "big_mother_fack_fish"})
        {
            ObjectInfo* info = game->objects.FindRow(row);
            info->peopleCost = 1;
            info->timeCost = 0.5f;
            info->updateTime = 20.0f;
        }
    }

    // The level's metadata file with its fishing settings, written as the game writes records.
    void PutFishing(int32_t number, const Fishing& f)
    {
        MetadataNative::Level record;
        record.Level_Bonus_Settings.Level_Bonus = true;
        record.Level_Bonus_Settings.DiamonFactor1 = f.factors[0];
        record.Level_Bonus_Settings.DiamonFactor2 = f.factors[1];
        record.Level_Bonus_Settings.DiamonFactor3 = f.factors[2];
        MetadataNative::Level_Bonus_Fishing& fishing = record.Level_Bonus_Settings.Level_Bonus_Fishing;
        MetadataNative::Bonus_Fishing_Setting* settings[] = {&fishing.Level_Bonus_Fishing1, &fishing.Level_Bonus_Fishing2,
                                                            &fishing.Level_Bonus_Fishing3};
        for (int32_t i = 0; i < 3; ++i)
        {
            const Setting& s = f.variants[i];
            settings[i]->Diffuse.Min = s.diffuse[0];
            settings[i]->Diffuse.Max = s.diffuse[1];
            settings[i]->Delay.Min = s.delay[0];
            settings[i]->Delay.Max = s.delay[1];
            settings[i]->Fish.Min = s.fish[0];
            settings[i]->Fish.Med = s.fish[1];
            settings[i]->Fish.Max = s.fish[2];
        }
        fishing.Fishing_Setting_Rings.CountRings1 = f.rings[0];
        fishing.Fishing_Setting_Rings.CountRings2 = f.rings[1];
        fishing.Fishing_Setting_Rings.CountRings3 = f.rings[2];
        const char* name = "fishing-metadata.bin";
        XmlWriter writer{PoolString(name)};
        writer.BeginElement(PoolString("Level"));
        record.Write(writer);
        writer.EndElement();
        writer.Save();
        const std::filesystem::path saved = std::filesystem::path(appGetUserFolder()) / name;
        std::ifstream in(saved, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        in.close();
        std::filesystem::remove(saved);
        folder.Put(testkit::LevelMetadataPath(number), bytes);
        fileForgetListings();
    }

    // Writes the level's files and loads it with the main building and three people; the nets in
    // the order given.
    std::vector<FishingBonus*> Open(const Fishing& fishing, const std::vector<Net>& nets, int32_t number = 7,
                                    bool withMetadata = true)
    {
        for (int32_t variant : {0, 1, 2, 7})
        {
            ObjectEditor* kind = GetOrCreateEditor<FishingBonusEditor>(
                PoolString(("Objects\\FishingBonus_" + std::to_string(variant)).c_str()));
            kind->variant = variant;
            if (kind->workerPoints.Count() == 0)
            {
                kind->workerPoints.Append({60, 80, 4, false});
                kind->enterPoints.Append({60, 80, 4, false});
            }
        }
        if (withMetadata)
            PutFishing(number, fishing);
        std::vector<testkit::EditorsNode> records;
        for (const Net& n : nets)
        {
            testkit::EditorsNode record = testkit::EditorElement("Objects\\FishingBonus_" + std::to_string(n.variant), 3);
            record.Attr("x", std::to_string(n.x)).Attr("y", std::to_string(n.y)).Attr("deltarefreshtime", n.delta);
            records.push_back(record);
        }
        folder.Put(testkit::LevelEditorsPath(number), testkit::LevelEditorsFile(number, {}, records));
        fileForgetListings();
        while (game->levels.levels.Count() < number)
            game->levels.levels.Append(LevelInfo());
        LevelInfo& row = game->levels.levels.At(number - 1);
        while (row.goals.Count() < GoalTextKeys.Count())
            row.goals.Append(GoalInfo());
        for (float* times : {row.normalStarTimes, row.hardcoreStarTimes})
            times[0] = times[1] = times[2] = 10000.0f;
        Start(number);
        People(3.0f);
        level->timeStopped = true;
        Goal(102, 10);
        CurrentLevelMap()->Refresh(true, false);
        std::vector<FishingBonus*> out;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* net = dynamic_cast<FishingBonus*>(level->ObjectAt(i)))
                out.push_back(net);
        return out;
    }

    GoalItem& Catches()
    {
        return *dynamic_cast<GoalItem*>(
            dynamic_cast<GoalsPanel*>(dynamic_cast<GUI*>(level->panel.Get())->goalsPanel.Get())->GetGoalItem(102).Get());
    }

    void Press(const GameObject& object)
    {
        const FloatPoint at{object.x + object.width / 2.0f, object.y + object.height / 2.0f};
        level->OnMouseHover(at);
        level->OnMouseDown(at, 0);
        level->OnMouseUp(at, 0);
    }

    // The order's work ends now, as its worker's last frame of work ends it.
    void FinishWork(const GameObject& object)
    {
        GlobalTask* job = QueuedJob(object);
        ASSERT_NE(job, nullptr);
        Task& step = *FirstWorkStep(*job);
        const Handle<> task = Handle<>::FromIndex(step.ownHandle);
        step.onStart.Invoke(task);
        step.elapsed = step.duration;
        step.onProgress.Invoke(task);
        step.onEnd.Invoke(task);
        WorkerQueue().FinishTasksOf(Handle<>::FromIndex(object.ownHandle));
    }

    // Steps until the net shows the image or the frames run out; the frames taken.
    int32_t StepUntil(const FishingBonus& net, const Handle<Animation>& image, int32_t limit = 2000)
    {
        int32_t frames = 0;
        while (net.current.Get() != image.Get() && frames < limit)
        {
            Step();
            ++frames;
        }
        return frames;
    }

    // The nets' draw of a frame, in the level's order.
    std::vector<FishQuad> Frame()
    {
        return QuadsOf(DrawsOfFrame(
            [&]
            {
                for (int32_t i = 0; i < level->objects.Count(); ++i)
                    if (auto* net = dynamic_cast<FishingBonus*>(level->ObjectAt(i)))
                        net->Draw(*queue);
                queue->Flush();
            }));
    }

    static std::vector<FishQuad> Wide(const std::vector<FishQuad>& quads, float w)
    {
        std::vector<FishQuad> out;
        for (const FishQuad& q : quads)
            if (std::fabs(std::fabs(q.w) - w) < 0.01f)
                out.push_back(q);
        return out;
    }

    bool LoopPlaying()
    {
        for (const testkit::PlayedSound& s : Sounds())
            if (s.name == "fish_angled_loop" && s.Playing())
                return true;
        return false;
    }

    static Fishing Standard()
    {
        Fishing f;
        for (Setting& s : f.variants)
            s = Setting{{1, 5}, {0, 0}, {30, 50, 20}};
        f.rings[0] = 2;
        f.rings[1] = 3;
        f.rings[2] = 4;
        f.factors[0] = 7;
        f.factors[1] = 11;
        f.factors[2] = 13;
        return f;
    }
};

TEST_F(FishingBonusTest, TheCatchFollowsTheChancesAsTheyStand)
{
    struct Case
    {
        int32_t fish[3];
        // The upper half of the generator's next state: r = u x 65537 / 2^32.
        uint32_t u;
        // -1: no catch drawn.
        int32_t expected;
    };
    const Case cases[] = {
        {{30, 50, 20}, 19660, 0},  // r just under 0.3
        {{30, 50, 20}, 19661, 1},  // just over 0.3
        {{30, 50, 20}, 26214, 1},  // 0.4
        {{30, 50, 20}, 32767, 1},  // just under 0.5
        {{30, 50, 20}, 32768, 2},  // 0.5
        {{30, 50, 20}, 65535, 2},
        // The medium chance is a threshold of its own: under the small one it never comes.
        {{30, 20, 50}, 26214, 2},
        {{0, 0, 0}, 100, -1},
        {{60, 30, 20}, 100, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.fish[0] << "/" << c.fish[1] << "/" << c.fish[2] << " u " << c.u);
        Fishing f = Standard();
        for (Setting& s : f.variants)
            std::copy(std::begin(c.fish), std::end(c.fish), s.fish);
        if (level.Slot() > 0)
        {
            level->ReleaseObjectLinks();
            game->levelScreen = Handle<>();
            game->currentScreen = Handle<>();
            main = nullptr;
            level = Handle<Level>();
        }
        std::vector<FishingBonus*> nets = Open(f, {{0}});
        ASSERT_EQ(nets.size(), 1u);
        FishingBonus& net = *nets[0];
        const ObjectInfo* rowBefore = net.Info;
        const std::string keyBefore = net.InfoKey.CStr();
        const int32_t catchBefore = net.fishCatch;
        const Color colourBefore = net.catchColour;
        gMemoryManager->randomSeed = StateBefore((c.u << 16) | 0x1234u);
        net.ChooseCatch();
        if (c.expected < 0)
        {
            EXPECT_EQ(net.ringCount, 0);
            EXPECT_EQ(net.fishCatch, catchBefore);
            EXPECT_EQ(net.Info, rowBefore);
            EXPECT_EQ(std::string(net.InfoKey.CStr()), keyBefore);
            EXPECT_TRUE(std::equal(std::begin(colourBefore.bytes), std::end(colourBefore.bytes), net.catchColour.bytes));
            continue;
        }
        static const char* rows[] = {"little_fish", "meddium_fish", "big_mother_fack_fish"};
        static const uint8_t colours[3][4] = {{255, 255, 255, 255}, {0, 255, 0, 255}, {255, 255, 0, 255}};
        EXPECT_EQ(net.fishCatch, c.expected);
        EXPECT_EQ(net.Info, game->objects.FindRow(rows[c.expected]));
        EXPECT_EQ(std::string(net.InfoKey.CStr()), "fishing bonus " + std::to_string(c.expected) + " info");
        EXPECT_TRUE(std::equal(std::begin(colours[c.expected]), std::end(colours[c.expected]), net.catchColour.bytes));
        EXPECT_EQ(net.ringCount, f.rings[c.expected]);
    }
}

TEST_F(FishingBonusTest, TheVariantPicksPlatformAndSettingsAndBadSettingsDrawNothingBroken)
{
    Fishing f = Standard();
    f.variants[1] = Setting{{2, 3}, {4, 4}, {0, 100, 0}};
    f.variants[2] = Setting{{6, 9}, {1, 2}, {0, 0, 0}};
    // More rings for the little catch than the net makes.
    f.rings[0] = 9;
    std::vector<FishingBonus*> nets = Open(f, {{0, 100, 100}, {1, 300, 100}, {2, 500, 100}, {7, 300, 400}});
    ASSERT_EQ(nets.size(), 4u);
    struct Expect
    {
        int32_t platformWidth;
        float diffuse[2];
        float delay[2];
        // The middle of the platform's picture, off the placement point: where the rings spread from.
        float middle[2];
    };
    const Expect expected[] = {{11, {1, 5}, {0, 0}, {95.0f, 65.0f}},
                               {12, {2, 3}, {4, 4}, {0.0f, 0.0f}},
                               {13, {6, 9}, {1, 2}, {-23.5f, 14.0f}},
                               {10, {0, 0}, {0, 0}, {5.0f, 4.0f}}};
    const std::vector<FishQuad> drawn = Frame();
    for (size_t i = 0; i < nets.size(); ++i)
    {
        SCOPED_TRACE(i);
        FishingBonus& net = *nets[i];
        EXPECT_EQ(int32_t(net.platform->resource->box.width), expected[i].platformWidth);
        EXPECT_EQ(net.editorRecord->variant, net.variant);
        EXPECT_EQ(net.placementRecord->prototype, net.editorRecord);
        // Bounds from the idle image.
        EXPECT_EQ(net.width, 120.0f);
        EXPECT_EQ(net.height, 90.0f);
        // The platform is drawn at the placement point by its picture's own offset, and the rings
        // ripple round its middle.
        const FloatPoint middle{float(net.placementRecord->x) + expected[i].middle[0],
                                float(net.placementRecord->y) + expected[i].middle[1]};
        const std::vector<FishQuad> platform = Wide(drawn, float(expected[i].platformWidth));
        ASSERT_EQ(platform.size(), 1u);
        EXPECT_FLOAT_EQ(platform[0].x + platform[0].w / 2.0f, middle.x);
        EXPECT_FLOAT_EQ(platform[0].y + platform[0].h / 2.0f, middle.y);
        ASSERT_EQ(net.rings.Count(), 4);
        for (int32_t r = 0; r < net.rings.Count(); ++r)
        {
            const Ring& ring = *net.rings.At(r).Get();
            EXPECT_EQ(ring.centreX, middle.x);
            EXPECT_EQ(ring.centreY, middle.y);
            EXPECT_EQ(ring.diffuseMin, expected[i].diffuse[0]);
            EXPECT_EQ(ring.diffuseMax, expected[i].diffuse[1]);
            EXPECT_EQ(ring.delayMin, expected[i].delay[0]);
            EXPECT_EQ(ring.delayMax, expected[i].delay[1]);
            EXPECT_GE(ring.delay, expected[i].delay[0]);
            EXPECT_LE(ring.delay, expected[i].delay[1]);
        }
        EXPECT_LE(net.ringCount, net.rings.Count());
    }
    // The unknown variant fishes by variant 0's chances.
    EXPECT_NE(nets[3]->catchColour.bytes[3], 0);
    // Variant 2 draws no catch: no rings, and its fish would show fully transparent.
    EXPECT_EQ(nets[2]->ringCount, 0);
    EXPECT_EQ(nets[2]->catchColour.bytes[3], 0);
    EXPECT_EQ(nets[2]->Info, game->objects.FindRow("fishing_net"));
    // A little catch asking for 9 rings shows the 4 made, every frame, without a fault.
    gMemoryManager->randomSeed = StateBefore(100u << 16);
    nets[0]->ChooseCatch();
    EXPECT_EQ(nets[0]->fishCatch, 0);
    EXPECT_EQ(nets[0]->ringCount, 4);
    for (int32_t frame = 0; frame < 60; ++frame)
    {
        Step();
        std::vector<FishQuad> rings;
        for (const FishQuad& q : Frame())
            if (std::fabs(q.w - 25.0f) < 0.01f && std::fabs(q.h - 25.0f) < 0.01f && q.x > 100.0f && q.x < 260.0f)
                rings.push_back(q);
        EXPECT_EQ(rings.size(), 4u) << frame;
    }

    // Without fishing settings the nets make no rings and draw no catch.
    level->ReleaseObjectLinks();
    game->levelScreen = Handle<>();
    game->currentScreen = Handle<>();
    main = nullptr;
    level = Handle<Level>();
    folder.Put(testkit::LevelMetadataPath(8), testkit::LevelMetadataFile(""));
    std::vector<FishingBonus*> bare = Open(Fishing{}, {{0}}, 8, false);
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0]->rings.Count(), 0);
    EXPECT_EQ(bare[0]->ringCount, 0);
    EXPECT_EQ(bare[0]->catchColour.bytes[3], 0);
    bare[0]->current = bare[0]->full;
    EXPECT_TRUE(Wide(Frame(), 60.0f).empty());
}

TEST_F(FishingBonusTest, TheNetFillsShowsTheFishTakesClicksOnlyWhenFullAndCountsEachCatch)
{
    std::vector<FishingBonus*> nets = Open(Standard(), {{1, 300, 200, "12"}});
    ASSERT_EQ(nets.size(), 1u);
    FishingBonus& net = *nets[0];
    EXPECT_EQ(net.refillTimer, 12.0f);
    EXPECT_EQ(net.fullness, 0.0f);
    EXPECT_EQ(net.current.Get(), net.baseImage.Get());
    // Empty for 11 s, then filling over the last second.
    int32_t frames = 0;
    while (net.fullness == 0.0f && frames < 2000)
    {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames * 0.017f, 11.0f, 0.02f);
    while (net.fullness < 1.0f && frames < 2000)
    {
        EXPECT_FALSE(net.NormalSelectable);
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames * 0.017f, 12.0f, 0.02f);
    // The idle cycle ends, the fish come in for one cycle, then the full net waits.
    frames = StepUntil(net, net.readyFish);
    EXPECT_LE(frames * 0.017f, 0.52f);
    EXPECT_FALSE(net.NormalSelectable);
    EXPECT_FALSE(LoopPlaying());
    // A press on the catching net orders nothing.
    Press(net);
    EXPECT_EQ(QueuedJob(net), nullptr);
    frames = StepUntil(net, net.full);
    EXPECT_NEAR(frames * 0.017f, 0.5f, 0.035f);
    Step();
    EXPECT_TRUE(net.NormalSelectable);
    EXPECT_TRUE(net.glowOnHover);
    EXPECT_TRUE(net.Selection->enabled);
    EXPECT_TRUE(LoopPlaying());
    // Waiting, it stays full and the loop plays on.
    Step(100);
    EXPECT_EQ(net.current.Get(), net.full.Get());
    EXPECT_TRUE(LoopPlaying());
    EXPECT_EQ(Catches().GetProgress(), 0);

    // A press orders a worker; the gathering empties the net.
    const int32_t catchesBefore = Catches().GetProgress();
    ExpirienceManager& experience = *game->expirienceManager.Get();
    const int32_t pointsBefore = experience.levelPoints;
    Press(net);
    ASSERT_NE(QueuedJob(net), nullptr);
    const uint32_t seedBefore = gMemoryManager->randomSeed;
    FinishWork(net);
    EXPECT_EQ(net.fullness, 0.0f);
    EXPECT_EQ(net.current.Get(), net.full.Get());
    Step();
    EXPECT_EQ(net.current.Get(), net.baseImage.Get());
    EXPECT_FALSE(net.NormalSelectable);
    EXPECT_FALSE(LoopPlaying());
    EXPECT_EQ(Catches().GetProgress(), catchesBefore + 1);
    // Experience of the event kind of the net's variant (1: the second factor).
    EXPECT_EQ(experience.levelPoints, pointsBefore + 11);
    EXPECT_EQ(experience.diamondCount1, 1);
    // A new catch was drawn.
    EXPECT_NE(gMemoryManager->randomSeed, seedBefore);
    EXPECT_NE(net.catchColour.bytes[3], 0);
    // The next fish comes after the catch row's refill time.
    EXPECT_NEAR(net.refillTimer, 20.0f - 0.017f, 1e-3f);
    Step(60);
    EXPECT_EQ(net.current.Get(), net.baseImage.Get());
    EXPECT_EQ(Catches().GetProgress(), catchesBefore + 1);
}

TEST_F(FishingBonusTest, WithoutARefreshTimeTheFirstWaitIsDrawnFromTheRowsRefillTime)
{
    // The "fishing_net" row refills in 20 s: the first wait lies within 10 to 30 s.
    std::vector<float> waits;
    for (int32_t i = 0; i < 6; ++i)
    {
        if (level.Slot() > 0)
        {
            level->ReleaseObjectLinks();
            game->levelScreen = Handle<>();
            game->currentScreen = Handle<>();
            main = nullptr;
            level = Handle<Level>();
        }
        gMemoryManager->randomSeed = 1000u + 7919u * uint32_t(i);
        std::vector<FishingBonus*> nets = Open(Standard(), {{0, 300, 200, "0"}});
        ASSERT_EQ(nets.size(), 1u);
        EXPECT_GE(nets[0]->refillTimer, 10.0f);
        EXPECT_LE(nets[0]->refillTimer, 30.0f);
        waits.push_back(nets[0]->refillTimer);
    }
    EXPECT_GT(*std::max_element(waits.begin(), waits.end()) - *std::min_element(waits.begin(), waits.end()), 1.0f);
}

TEST_F(FishingBonusTest, RingsShowAtTheirOffsetsAfterTheirDelayInUpdatesAndRespawnAnew)
{
    Fishing f = Standard();
    // Five updates of delay after each respawn.
    f.variants[0].delay[0] = f.variants[0].delay[1] = 5;
    f.rings[0] = f.rings[1] = f.rings[2] = 3;
    std::vector<FishingBonus*> nets = Open(f, {{0, 300, 200, "100"}});
    ASSERT_EQ(nets.size(), 1u);
    FishingBonus& net = *nets[0];
    ASSERT_EQ(net.ringCount, 3);
    // A respawn takes two steps of the generator for the offsets (y first), then the delay.
    Ring& first = *net.rings.At(0).Get();
    gMemoryManager->randomSeed = 99u;
    uint32_t s = 99u * 214013u + 2531011u;
    const float y = float(int32_t((s ^ (s >> 15)) % 41u) - 20);
    s = s * 214013u + 2531011u;
    const float x = float(int32_t((s ^ (s >> 15)) % 41u) - 20);
    first.Respawn();
    EXPECT_EQ(first.offsetY, y);
    EXPECT_EQ(first.offsetX, x);
    EXPECT_EQ(first.delay, 5.0f);
    EXPECT_EQ(gMemoryManager->randomSeed, s * 214013u + 2531011u);
    for (int32_t r = 1; r < 3; ++r)
        net.rings.At(r)->Respawn();

    // Counted in updates, not seconds: hidden for five updates, shown on the sixth frame.
    const auto ringsDrawn = [&]
    {
        std::vector<FishQuad> out;
        for (const FishQuad& q : Frame())
            if (std::fabs(q.w - 25.0f) < 0.01f && std::fabs(q.h - 25.0f) < 0.01f)
                out.push_back(q);
        return out;
    };
    for (int32_t frame = 0; frame < 5; ++frame)
    {
        EXPECT_TRUE(ringsDrawn().empty()) << frame;
        Step();
    }
    std::vector<FishQuad> shown = ringsDrawn();
    ASSERT_EQ(shown.size(), 3u);
    for (int32_t r = 0; r < 3; ++r)
    {
        const Ring& ring = *net.rings.At(r).Get();
        EXPECT_EQ(shown[size_t(r)].x, 300.0f + 95.0f + ring.offsetX - 12.5f);
        EXPECT_EQ(shown[size_t(r)].y, 200.0f + 65.0f + ring.offsetY - 12.5f);
    }
    // Over a minute, each ring respawns whenever it reaches its last frame, at whole offsets of
    // -20 to 20 on each axis, drawn apart.
    std::vector<std::pair<float, float>> offsets;
    float lastX = first.offsetX, lastY = first.offsetY;
    for (int32_t frame = 0; frame < 3500; ++frame)
    {
        Step();
        if (first.offsetX != lastX || first.offsetY != lastY)
        {
            offsets.push_back({first.offsetX, first.offsetY});
            lastX = first.offsetX;
            lastY = first.offsetY;
        }
    }
    EXPECT_GT(offsets.size(), 60u);
    bool apart = false;
    float lowX = 99, highX = -99, lowY = 99, highY = -99;
    for (const auto& [ox, oy] : offsets)
    {
        EXPECT_EQ(ox, std::trunc(ox));
        EXPECT_EQ(oy, std::trunc(oy));
        lowX = std::min(lowX, ox);
        highX = std::max(highX, ox);
        lowY = std::min(lowY, oy);
        highY = std::max(highY, oy);
        apart = apart || ox != oy;
    }
    EXPECT_GE(lowX, -20.0f);
    EXPECT_LE(highX, 20.0f);
    EXPECT_GE(lowY, -20.0f);
    EXPECT_LE(highY, 20.0f);
    EXPECT_LT(lowX, -15.0f);
    EXPECT_GT(highY, 15.0f);
    EXPECT_TRUE(apart);
}

TEST_F(FishingBonusTest, TheFishFadeInTintedByTheCatchAndRingsShowAgainAtOnceWithNoDelay)
{
    std::vector<FishingBonus*> nets = Open(Standard(), {{0, 300, 200, "2"}});
    ASSERT_EQ(nets.size(), 1u);
    FishingBonus& net = *nets[0];
    gMemoryManager->randomSeed = StateBefore(26214u << 16);
    net.ChooseCatch();
    ASSERT_EQ(net.fishCatch, 1);
    ASSERT_EQ(net.ringCount, 3);
    // Idle: the water rings, the rings at once after every respawn (delay 0), the platform, the net.
    for (int32_t frame = 0; frame < 60; ++frame)
    {
        const std::vector<FishQuad> quads = Frame();
        EXPECT_EQ(Wide(quads, 25.0f).size(), 3u);
        Step();
    }
    StepUntil(net, net.readyFish);
    // Ready: the fish, green, fading in as (frame / 4)^2; no rings of the list.
    const uint32_t alphas[] = {0, 15, 63, 143, 255};
    for (int32_t frame = 0; frame < 5; ++frame)
    {
        SCOPED_TRACE(frame);
        ASSERT_EQ(net.current.Get(), net.readyFish.Get());
        ASSERT_EQ(net.readyFish->frame, frame);
        const std::vector<FishQuad> quads = Frame();
        const std::vector<FishQuad> fish = Wide(quads, 40.0f);
        if (alphas[frame] == 0)
            EXPECT_TRUE(fish.empty());
        else
        {
            ASSERT_EQ(fish.size(), 1u);
            EXPECT_EQ(fish[0].Alpha(), alphas[frame]);
            EXPECT_EQ(fish[0].colour & 0xFFFFFFu, 0x00FF00u);
            EXPECT_EQ(fish[0].x, 300.0f);
        }
        EXPECT_TRUE(Wide(quads, 25.0f).empty());
        EXPECT_EQ(Wide(quads, 30.0f).size(), 1u);
        EXPECT_EQ(Wide(quads, 11.0f).size(), 1u);
        EXPECT_EQ(Wide(quads, 120.0f).size(), 1u);
        // Six updates of 17 ms make one frame of 0.1 s.
        const int32_t shown = net.readyFish->frame;
        for (int32_t i = 0; i < 10 && net.readyFish->frame == shown && net.current.Get() == net.readyFish.Get(); ++i)
            Step();
    }
    StepUntil(net, net.full);
    // Full: the whole fish in the catch's colour, the full rings, the platform, the full net.
    const std::vector<FishQuad> quads = Frame();
    ASSERT_EQ(Wide(quads, 60.0f).size(), 1u);
    EXPECT_EQ(Wide(quads, 60.0f)[0].colour, 0xFF00FF00u);
    EXPECT_EQ(Wide(quads, 70.0f).size(), 1u);
    EXPECT_EQ(Wide(quads, 50.0f).size(), 1u);
}
} // namespace
