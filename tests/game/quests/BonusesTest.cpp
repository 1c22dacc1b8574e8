// The bonus bar's bonuses on a loaded level: the bar is built by the head-up panel from the level's
// bonus list and the bonus settings of the game's metadata, both written as the game reads them;
// the buttons are pressed at their screen points and the level runs its own update and draw.

#include "game/buildings/BuildingLevelFixture.h"

#include "engine/data/XmlWriter.h"
#include "engine/files/FileManager.h"
#include "engine/files/Folders.h"
#include "engine/render/BlendPreset.h"
#include "game/gui/LoadButton.h"
#include "game/gui/PopUpWindow.h"
#include "game/hud/BonusBar.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/TimeBand.h"
#include "game/metadata/Metadata.h"
#include "game/presentation/ParticlesObject.h"
#include "game/quests/Bonuses.h"
#include "game/units/Human.h"
#include "testkit/LevelFileWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace Game;

struct Entry
{
    int32_t kind;
    int32_t offset;
};

struct Settings
{
    float value = 1.5f;
    float duration = 2.0f;
    float cooldown = 5.0f;
};

constexpr int32_t kLevel = 5;

class BonusesTest : public buildingtest::BuildingLevelTest
{
protected:
    void SetUp() override
    {
        BuildingLevelTest::SetUp();
        for (const char* sound : {"bonus_bar_active", "bonus_stop", "bonus_speed_up", "bonus_build_up",
                                  "bonus_making", "bonus_res2x", "bonus_new_worker"})
            PutSound(sound);
        for (const char* effect : {"bonus_ready", "bonus_available", "bonus_start", "bonus_end", "ice_fillup",
                                   "ice", "icesparkles", "ice_break", "green_time"})
            PutEffect(std::string(effect) + ".pyro");
        for (const char* name : testkit::kBonusButtonImages)
            PutFramedAnimation(std::string("data\\images\\gui\\load_button\\") + name, {1, 50.0f, 44.0f});
        for (const char* part : {"progress_bar_side_empty", "progress_bar_side_full", "progress_bar_shine"})
            PutFramedAnimation(std::string("data\\images\\gui\\progress_bar\\bonus_bar\\") + part,
                               {1, 6.0f, 20.0f});
        for (const char* part : {"progress_bar_empty", "progress_bar_full"})
            PutFramedAnimation(std::string("data\\images\\gui\\progress_bar\\bonus_bar\\") + part,
                               {1, 300.0f, 20.0f});
        fileForgetListings();
    }

    void TearDown() override
    {
        MetadataNative::gMetadata.Objects.Reset();
        Bonus::UnitMoveSpeed = 175.0f;
        Bonus::WorkSpeedMultiplier = 1.0f;
        Bonus::ResourcesGenerationSpeedMultiplier = 1.0f;
        Bonus::ResourcesX2Multiplier = 1.0f;
        BuildingLevelTest::TearDown();
    }

    // Writes the record under the element to the game path, through the game's own writer.
    template <class Record> void Save(Record& record, const char* element, const std::string& path)
    {
        XmlWriter writer{PoolString("bonus_test.bin")};
        writer.BeginElement(PoolString(element));
        record.Write(writer);
        writer.EndElement();
        writer.Save();
        folder.Put(path, EngineFolder::Read(std::string(appGetUserFolder()) + "/bonus_test.bin"));
        fileForgetListings();
    }

    // The bonus settings of the game's metadata (every kind alike) and the level's bonus list, then
    // the level loaded with the main building.
    Level& Load(std::vector<Entry> entries, Settings settings = {}, bool bonusLevel = false,
                int32_t barLength = 100)
    {
        auto root = std::make_unique<MetadataNative::Metadata>();
        MetadataNative::BonusesSettings& all = root->Objects.BonusesSettings;
        for (MetadataNative::BonusSettings* record :
             {&all.MoveSpeed, &all.WorkSpeed, &all.ResourcesGenerationSpeed, &all.ResourcesX2,
              &all.ExtraWorker, &all.FreezeTime})
        {
            record->Value = settings.value;
            record->Duration = settings.duration;
            record->Cooldown = settings.cooldown;
        }
        Save(*root, "Metadata", "data/settings/metadata.bin");
        MetadataNative::LoadMetadata();
        MetadataNative::Level levelRecord;
        for (const Entry& e : entries)
        {
            auto* bonus = new MetadataNative::LevelBonus();
            bonus->Bonus = e.kind;
            bonus->TimeOffset = e.offset;
            levelRecord.Bonuses.Append(bonus);
        }
        levelRecord.BonusBarMaxTime = barLength;
        levelRecord.Level_Bonus_Settings.Level_Bonus = bonusLevel;
        Save(levelRecord, "Level", testkit::LevelMetadataPath(kLevel));
        return Start(kLevel);
    }

    BonusBar& Bar()
    {
        return *dynamic_cast<BonusBar*>(dynamic_cast<GUI*>(level->panel.Get())->bonusBar.Get());
    }
    Bonus& BonusAt(int32_t i) { return *dynamic_cast<Bonus*>(Bar().bonuses.At(i).Get()); }
    LoadButton& ButtonOf(Bonus& bonus) { return *bonus.button.Get(); }

    static FloatPoint Centre(const GameObject& object)
    {
        return FloatPoint(object.x + object.width * 0.5f, object.y + object.height * 0.5f);
    }

    // Steps until the bonus is available; false when it never gets there.
    bool StepUntilAvailable(Bonus& bonus, int32_t limit = 2000)
    {
        for (int32_t i = 0; i < limit && !bonus.available; ++i)
            Step();
        return bonus.available;
    }

    // The pointer moves to the point; a press and a release there.
    void Click(FloatPoint at)
    {
        level->OnMouseHover(at);
        level->OnMouseDown(at, 0);
        level->OnMouseUp(at, 0);
    }

    void ClickButton(Bonus& bonus) { Click(Centre(ButtonOf(bonus))); }

    // Steps one at a time until the bonus stops; the number of steps, or -1.
    int32_t StepsUntilStopped(Bonus& bonus, int32_t limit = 2000)
    {
        for (int32_t i = 1; i <= limit; ++i)
        {
            Step();
            if (!bonus.active)
                return i;
        }
        return -1;
    }
};

TEST_F(BonusesTest, TheBarLightsTheBonusAndAClickStartsItUntilItsDurationRunsOut)
{
    Load({{1, 1}});
    ASSERT_EQ(Bar().bonuses.Count(), 1);
    Bonus& bonus = BonusAt(0);
    LoadButton& button = ButtonOf(bonus);
    // Made unavailable, with the settings' numbers and the button on the bar.
    EXPECT_FALSE(bonus.available);
    EXPECT_FALSE(button.enabled);
    EXPECT_EQ(button.layer, 104);
    EXPECT_EQ(bonus.layer, 104);
    EXPECT_EQ(bonus.value, 1.5f);
    EXPECT_EQ(bonus.duration, 2.0f);
    EXPECT_EQ(button.chargeTime, 5.0f);
    EXPECT_EQ(button.drainTime, 2.0f);
    EXPECT_EQ(std::string(bonus.infoKey.CStr()), "speed bonus info");
    EXPECT_EQ(bonus.x, button.x);
    EXPECT_EQ(bonus.width, button.width);

    ASSERT_TRUE(StepUntilAvailable(bonus));
    bonus.SetAvailable(true);
    EXPECT_EQ(Count("bonus_bar_active"), 1);
    EXPECT_TRUE(button.enabled);
    EXPECT_EQ(button.charge, 1.0f);
    const FloatPoint centre = Centre(button);
    for (ParticlesObject* effect : {bonus.readyParticles.Get(), bonus.availableGlow.Get()})
    {
        EXPECT_EQ(effect->started, 1);
        EXPECT_EQ(effect->offsetX, centre.x);
        EXPECT_EQ(effect->offsetY, centre.y);
    }

    Step(10);
    const float barTime = Bar().time;
    ClickButton(bonus);
    ASSERT_TRUE(bonus.active);
    EXPECT_FALSE(bonus.available);
    EXPECT_FALSE(button.enabled);
    EXPECT_TRUE(button.draining);
    EXPECT_EQ(bonus.startEffect->started, 1);
    EXPECT_EQ(bonus.startEffect->offsetX, centre.x);
    EXPECT_EQ(bonus.startEffect->offsetY, centre.y);
    EXPECT_EQ(bonus.availableGlow->started, 0);
    // The bar eases its time down by the bonus's offset.
    EXPECT_EQ(Bar().slideTarget, barTime - 1.0f);
    // Running, the bar's calls change nothing.
    bonus.SetAvailable(false);
    bonus.SetAvailable(true);
    EXPECT_TRUE(bonus.active);
    EXPECT_FALSE(bonus.available);
    EXPECT_EQ(Count("bonus_bar_active"), 1);

    // Paused updates do not count.
    Step(5);
    const float ran = bonus.activeTime;
    level->timeStopped = true;
    Step(200);
    EXPECT_TRUE(bonus.active);
    EXPECT_EQ(bonus.activeTime, ran);
    level->timeStopped = false;

    float expected = ran;
    int32_t steps = 0;
    while (expected < 2.0f)
    {
        expected += kStep;
        ++steps;
    }
    EXPECT_EQ(StepsUntilStopped(bonus), steps);
    EXPECT_FALSE(bonus.available);
    EXPECT_EQ(bonus.activeTime, 0.0f);
    EXPECT_FALSE(button.enabled);
    EXPECT_FALSE(button.draining);
    EXPECT_FALSE(button.hovered);
    EXPECT_EQ(button.pressed, 0);
    EXPECT_EQ(button.overBlend, 0.0f);
    EXPECT_EQ(button.pressedBlend, 0.0f);
    EXPECT_EQ(button.charge, 0.0f);
    EXPECT_EQ(button.jumpTarget, -1.0f);
    EXPECT_EQ(button.jumpRate, 0.0f);
    EXPECT_EQ(bonus.endEffect->started, 1);
    EXPECT_EQ(bonus.endEffect->offsetX, centre.x);
    EXPECT_EQ(bonus.endEffect->offsetY, centre.y);
    EXPECT_EQ(bonus.endEffect->layer, 105);
    EXPECT_GE(level->objects.IndexOf(bonus.endEffect), 0);
    EXPECT_EQ(Count("bonus_stop"), 1);
    EXPECT_EQ(Bonus::UnitMoveSpeed, 175.0f);
}

TEST_F(BonusesTest, OnAQuietLevelTheBonusGoesAwayAndNoBonusSoundPlays)
{
    Load({{1, 1}});
    Bonus& bonus = BonusAt(0);
    ASSERT_TRUE(StepUntilAvailable(bonus));
    ASSERT_EQ(Count("bonus_bar_active"), 1);
    level->quiet = true;
    Step();
    EXPECT_FALSE(bonus.available);
    EXPECT_FALSE(ButtonOf(bonus).enabled);
    EXPECT_EQ(Bar().time, 0.0f);

    // The state changes still happen, in silence (the quiet level takes no clicks: the button's own
    // click callback starts it).
    bonus.SetAvailable(true);
    EXPECT_TRUE(ButtonOf(bonus).enabled);
    ButtonOf(bonus).onClick.Invoke(bonus.button);
    EXPECT_TRUE(bonus.active);
    EXPECT_EQ(Bonus::UnitMoveSpeed, 1.5f * 175.0f);
    EXPECT_GT(StepsUntilStopped(bonus), 0);
    for (const char* sound : {"bonus_bar_active", "bonus_speed_up", "bonus_stop"})
        EXPECT_EQ(Count(sound), std::string(sound) == "bonus_bar_active" ? 1 : 0) << sound;
}

TEST_F(BonusesTest, TheInfoPopUpShowsWhileThePointerRestsOnTheButton)
{
    Load({{2, 1}});
    Bonus& bonus = BonusAt(0);
    ASSERT_TRUE(StepUntilAvailable(bonus));
    const FloatPoint at = Centre(ButtonOf(bonus));
    level->OnMouseHover(at);
    EXPECT_TRUE(bonus.hovered);
    Step();
    PopUpWindow* window = bonus.infoPopUp.Get();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->layer, 517);
    EXPECT_TRUE(window->shown);
    EXPECT_GE(level->objects.IndexOf(bonus.infoPopUp), 0);
    ASSERT_EQ(window->rows.Count(), 1);
    ASSERT_EQ(window->rows.ItemAt(0).Count(), 1);
    TextInfo& row = *window->rows.ItemAt(0).ItemAt(0).Get();
    EXPECT_EQ(row.colour.target, (Color{{0, 0, 0, 255}}));

    // Started and stopped under the pointer, the pop-up stays.
    ClickButton(bonus);
    ASSERT_TRUE(bonus.active);
    ASSERT_GT(StepsUntilStopped(bonus), 0);
    EXPECT_EQ(bonus.infoPopUp.Get(), window);
    EXPECT_TRUE(window->shown);

    // The pointer leaves: the pop-up closes and goes only once its open value is exactly 0.
    level->OnMouseHover(FloatPoint(600.0f, 300.0f));
    EXPECT_FALSE(bonus.hovered);
    const Handle<PopUpWindow> held = bonus.infoPopUp;
    bool gone = false;
    for (int32_t i = 0; i < 500 && !gone; ++i)
    {
        const float before = held->fade;
        Step();
        gone = bonus.infoPopUp.Get() == nullptr;
        EXPECT_EQ(gone, before == 0.0f && i > 0) << i;
    }
    EXPECT_TRUE(gone);
    EXPECT_LT(level->objects.IndexOf(held), 0);
}

TEST_F(BonusesTest, TheGlowIsDrawnAtHalfAndAgainWithTheActiveFade)
{
    Load({{3, 1}});
    Bonus& bonus = BonusAt(0);
    ASSERT_TRUE(StepUntilAvailable(bonus));
    Step(20);
    // The alphas of what the bonus draws itself: its start effect and its glow.
    const auto glowAlphas = [&]
    {
        std::set<uint32_t> alphas;
        const std::vector<host::RecordedDraw> draws = DrawsOfFrame(
            [&]
            {
                bonus.Draw(*queue);
                queue->Flush();
            });
        for (const host::RecordedDraw& draw : draws)
            for (const host::RecordedVertex& v : draw.vertices)
                alphas.insert(v.diffuse >> 24);
        return alphas;
    };
    EXPECT_EQ(glowAlphas(), (std::set<uint32_t>{127}));

    ClickButton(bonus);
    Step(10);
    const float fade = bonus.activeFade;
    EXPECT_NEAR(fade, 10 * kStep, 1e-5);
    // The start effect at full, the glow at half and again at the fade.
    EXPECT_EQ(glowAlphas(), (std::set<uint32_t>{127, uint32_t(int32_t(fade * 255.0f)), 255}));

    // A blend preset selected: nothing; the draw colour comes back after each pass.
    const Color tint{{10, 20, 30, 200}};
    queue->tint = tint;
    const int32_t queued = queue->QueuedCount();
    static const BlendPreset preset{};
    queue->SetBlendPreset(&preset);
    bonus.Draw(*queue);
    EXPECT_EQ(queue->QueuedCount(), queued);
    queue->SetBlendPreset(nullptr);
    bonus.Draw(*queue);
    EXPECT_EQ(queue->tint, tint);
    queue->tint = Color{{255, 255, 255, 255}};
}

// The four multiplier bonuses through a click each: what the game reads while it runs and after.
TEST_F(BonusesTest, EachMultiplierHoldsItsValueWhileItsBonusRuns)
{
    struct Case
    {
        int32_t kind;
        float value;
        float* global;
        float running;
        float fallback;
        const char* sound;
    };
    const Case cases[] = {
        {1, 1.5f, &Bonus::UnitMoveSpeed, 262.5f, 175.0f, "bonus_speed_up"},
        {2, 2.0f, &Bonus::WorkSpeedMultiplier, 2.0f, 1.0f, "bonus_build_up"},
        {3, 2.0f, &Bonus::ResourcesGenerationSpeedMultiplier, 2.0f, 1.0f, "bonus_making"},
        {4, 2.0f, &Bonus::ResourcesX2Multiplier, 2.0f, 1.0f, "bonus_res2x"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        Load({{c.kind, 1}}, {c.value, 2.0f, 5.0f});
        Bonus& bonus = BonusAt(0);
        ASSERT_TRUE(StepUntilAvailable(bonus));
        ClickButton(bonus);
        ASSERT_TRUE(bonus.active);
        EXPECT_EQ(*c.global, c.running);
        EXPECT_EQ(Count(c.sound), 1);
        auto* worker = dynamic_cast<Human*>(main->workers.At(0).Get());
        ASSERT_NE(worker, nullptr);
        Step();
        if (c.kind == 1)
        {
            EXPECT_EQ(worker->speed, 262.5f);
        }
        if (c.kind == 4)
        {
            ObjectInfo payout;
            payout.woodProfit = 3;
            payout.silverProfit = 1;
            worker->ShowResourceGain(payout, Handle<>(), false);
            EXPECT_EQ(worker->cargo.woodProfit, 6);
            EXPECT_EQ(worker->cargo.silverProfit, 2);
            worker->cargo = ObjectInfo();
        }
        ASSERT_GT(StepsUntilStopped(bonus), 0);
        EXPECT_EQ(*c.global, c.fallback);
        Step();
        if (c.kind == 1)
        {
            EXPECT_EQ(worker->speed, 175.0f);
        }
    }
}

TEST_F(BonusesTest, TwoOfOneKindEndAtTheFirstStopAndALoadPutsEveryMultiplierBack)
{
    Load({{2, 1}, {2, 2}}, {2.0f, 2.0f, 5.0f});
    Bonus& first = BonusAt(0);
    Bonus& second = BonusAt(1);
    ASSERT_TRUE(StepUntilAvailable(second));
    Step(300);
    ClickButton(first);
    Step(30);
    ClickButton(second);
    ASSERT_TRUE(first.active && second.active);
    EXPECT_GT(StepsUntilStopped(first), 0);
    EXPECT_TRUE(second.active);
    EXPECT_EQ(Bonus::WorkSpeedMultiplier, 1.0f);

    // A level loaded while bonuses run starts from the defaults.
    Load({{1, 1}, {3, 1}, {4, 1}}, {2.0f, 50.0f, 5.0f});
    ASSERT_TRUE(StepUntilAvailable(BonusAt(2)));
    Step(300);
    for (int32_t i = 0; i < 3; ++i)
    {
        ClickButton(BonusAt(i));
        ASSERT_TRUE(BonusAt(i).active) << i;
    }
    EXPECT_EQ(Bonus::UnitMoveSpeed, 350.0f);
    Load({});
    EXPECT_EQ(Bonus::UnitMoveSpeed, 175.0f);
    EXPECT_EQ(Bonus::WorkSpeedMultiplier, 1.0f);
    EXPECT_EQ(Bonus::ResourcesGenerationSpeedMultiplier, 1.0f);
    EXPECT_EQ(Bonus::ResourcesX2Multiplier, 1.0f);
}

TEST_F(BonusesTest, ExtraWorkerJoinsAndTheFirstIdleOneLeavesWithTheJobsThatNeededAll)
{
    Load({{5, 1}});
    Bonus& bonus = BonusAt(0);
    ASSERT_EQ(main->workers.Count(), 1);
    const Handle<> first = main->workers.At(0);
    ASSERT_TRUE(StepUntilAvailable(bonus));
    ClickButton(bonus);
    ASSERT_TRUE(bonus.active);
    ASSERT_EQ(main->workers.Count(), 2);
    auto* made = dynamic_cast<Worker*>(main->workers.At(1).Get());
    ASSERT_NE(made, nullptr);
    EXPECT_GE(level->objects.IndexOf(main->workers.At(1)), 0);
    const FloatPoint entrance = main->GetEntrancePoint();
    const FloatPoint spot = made->GetHotSpot();
    EXPECT_EQ(made->x, float(int32_t(entrance.x)) - spot.x);
    EXPECT_EQ(made->y, float(int32_t(entrance.y)) - spot.y);
    EXPECT_EQ(Count("bonus_new_worker"), 1);

    // Both busy at the end: nobody goes and the button stays off.
    auto busy = [&](int32_t i, bool on) { dynamic_cast<Human*>(main->workers.At(i).Get())->busy = on; };
    busy(0, true);
    busy(1, true);
    ASSERT_GT(StepsUntilStopped(bonus), 0);
    Step(20);
    EXPECT_EQ(main->workers.Count(), 2);
    EXPECT_FALSE(ButtonOf(bonus).enabled);

    // Jobs: one wanting both workers in progress, one wanting one and one wanting two queued.
    GlobalTaskManager& queue = WorkerQueue();
    std::vector<Handle<MapObject>> targets;
    const auto job = [&](int32_t needed, int32_t assigned, PoolArray<Handle<>>& list, int32_t refund)
    {
        Handle<MapObject> target = CreateObject<MapObject>();
        targets.push_back(target);
        Handle<GlobalTask> task = CreateGlobalTask();
        task->target = target;
        task->unitsNeeded = needed;
        task->unitsAssigned = assigned;
        task->needsUnits = false;
        task->refund.woodProfit = refund;
        list.Append(task);
        return task;
    };
    const Handle<GlobalTask> running = job(0, 2, queue.inProgress, 3);
    const Handle<GlobalTask> small = job(1, 0, queue.jobs, 5);
    const Handle<GlobalTask> large = job(2, 0, queue.jobs, 7);
    // The running job's work has begun, which took its object's press away; the large one's has not.
    targets[0]->WorkTimer = 0.4f;
    targets[0]->hittable = targets[0]->glowOnHover = targets[0]->NormalSelectable = false;
    targets[2]->WorkTimer = 0.0f;
    const int32_t woodBefore = Stock()[1];
    busy(1, false);
    bonus.Update(0.0f);
    EXPECT_EQ(queue.inProgress.IndexOf(running), -1);
    EXPECT_EQ(queue.jobs.IndexOf(large), -1);
    EXPECT_GE(queue.jobs.IndexOf(small), 0);
    EXPECT_EQ(Stock()[1], woodBefore + 3 + 7);
    // Both cancelled objects take presses again, as after a refunded order.
    for (const Handle<MapObject>& target : {targets[0], targets[2]})
    {
        EXPECT_EQ(target->WorkTimer, -1.0f);
        EXPECT_TRUE(target->hittable && target->glowOnHover && target->NormalSelectable);
    }
    // The first idle worker leaves the list, not the map.
    ASSERT_EQ(main->workers.Count(), 1);
    EXPECT_EQ(main->workers.At(0).Slot(), first.Slot());
    EXPECT_EQ(ButtonOf(bonus).enabled, bonus.available);
    EXPECT_GE(level->objects.IndexOf(Handle<>(made->ownHandle, true)), 0);
    queue.jobs.Clear();
    queue.inProgress.Clear();
}

TEST_F(BonusesTest, ExtraWorkerWithoutAMainBuildingWaits)
{
    Load({{5, 1}});
    Bonus& bonus = BonusAt(0);
    ASSERT_TRUE(StepUntilAvailable(bonus));
    level->mainBuilding = Handle<>();
    ClickButton(bonus);
    ASSERT_TRUE(bonus.active);
    EXPECT_EQ(Count("bonus_new_worker"), 1);
    ASSERT_GT(StepsUntilStopped(bonus), 0);
    Step(10);
    EXPECT_FALSE(ButtonOf(bonus).enabled);
}

TEST_F(BonusesTest, FreezeTimeHoldsTheClockAndIcesTheBandUntilTheMelt)
{
    for (const bool bonusLevel : {false, true})
    {
        SCOPED_TRACE(bonusLevel);
        // A level of 100 to 300 seconds: its time panel counts it.
        while (game->levels.levels.Count() < kLevel)
            game->levels.levels.Append(LevelInfo());
        float* times = game->levels.levels.At(kLevel - 1).normalStarTimes;
        times[0] = 100.0f;
        times[1] = 200.0f;
        times[2] = 300.0f;
        Load({{6, 1}}, {1.0f, 4.0f, 5.0f}, bonusLevel);
        // Once its pictures are there, the panel makes the goals panel itself.
        auto* made = dynamic_cast<GoalsPanel*>(dynamic_cast<GUI*>(level->panel.Get())->goalsPanel.Get());
        GoalsPanel& goals = made != nullptr ? *made : PutGoalsPanel();
        auto* band = dynamic_cast<TimeBand*>((bonusLevel ? goals.timePanelBonus : goals.timePanel).Get());
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(goals.timePanel.Get() == nullptr, bonusLevel);
        Handle<AmbientSoundManager> ambience = CreateAmbientSoundManager();
        game->ambientSoundManager = ambience;
        Bonus& bonus = BonusAt(0);
        ASSERT_TRUE(StepUntilAvailable(bonus));
        ClickButton(bonus);
        ASSERT_TRUE(bonus.active);
        EXPECT_FALSE(level->loaded);
        EXPECT_TRUE(band->iceActive);
        // The main building's running feet and the bear's digging hold meanwhile.
        EXPECT_TRUE(ambience->freezePaused);
        const float clock = level->levelTime;
        bool iceSeenOff = false;
        int32_t steps = 0;
        while (bonus.active && steps < 1000)
        {
            // The time left as the bonus reads it: the button drains after the bonus's update.
            const float left = ButtonOf(bonus).charge * 4.0f;
            Step();
            ++steps;
            if (!bonus.active)
                break;
            EXPECT_EQ(level->levelTime, clock);
            EXPECT_EQ(band->iceActive, left > 1.5f) << steps;
            iceSeenOff = iceSeenOff || !band->iceActive;
        }
        EXPECT_TRUE(iceSeenOff);
        EXPECT_FALSE(bonus.active);
        EXPECT_TRUE(level->loaded);
        EXPECT_FALSE(ambience->freezePaused);
        EXPECT_EQ(Count("bonus_stop"), 0);
        Step();
        EXPECT_GT(level->levelTime, clock);
        game->ambientSoundManager = Handle<>();
    }
}

TEST_F(BonusesTest, MissingSettingsReadZeroAndStopAtTheFirstRunningUpdate)
{
    Load({{1, 1}, {0, 2}});
    MetadataNative::gMetadata.Objects.Reset();
    // A bonus made now reads the empty record: 0 each.
    Handle<SpeedBonus> bare = CreateSpeedBonus();
    EXPECT_EQ(bare->value, 0.0f);
    EXPECT_EQ(bare->duration, 0.0f);
    // Kind 0 makes nothing.
    ASSERT_EQ(Bar().bonuses.Count(), 1);
    Load({{1, 1}}, {1.5f, 0.0f, 0.0f});
    Bonus& bonus = BonusAt(0);
    ASSERT_TRUE(StepUntilAvailable(bonus));
    ClickButton(bonus);
    ASSERT_TRUE(bonus.active);
    EXPECT_EQ(StepsUntilStopped(bonus), 1);
}
} // namespace
