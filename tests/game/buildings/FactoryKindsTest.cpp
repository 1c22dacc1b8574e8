/*
 * Checks what each factory kind adds on top of the shared collect cycle: the editor, placement,
 * metadata and balance records the creators bind, the clips each kind draws and how their alpha
 * follows work progress, the sounds and particles started along a worker's step, and the well's
 * spring schedule. SetUp stores test clips with unique widths, so Pictures can name each drawn
 * picture by the width of a quad 10 high, together with its alpha. GiveStep puts a worker on a
 * step of the ordered job so that callbacks can be invoked directly through Held, and Playing
 * looks for a sound of a given name that is still playing.
 */
#include "FactoryTestSupport.h"

#include "core/Random.h"
#include "engine/files/Folders.h"
#include "game/buildings/BuildPlace.h"
#include "game/level/ObjectSelection.h"
#include "game/buildings/StoneFactory.h"
#include "game/buildings/StoneFactory2.h"
#include "game/buildings/WaterFactory.h"
#include "game/buildings/WaterFactory2.h"
#include "game/buildings/WoodFactory.h"
#include "game/buildings/WoodFactory2.h"
#include "game/metadata/views/BuildingViews.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/ParticlesObject.h"
#include "game/types/KindEditors.h"

#include <fstream>

namespace
{
using namespace factorytest;

// Prefix of the building clip names; the water factory clips lie outside it and are stored one by
// one.
constexpr const char* kImages = "data\\images\\objects\\buildings\\";

class KindsTest : public FactoryTest
{
protected:
    void SetUp() override
    {
        FactoryTest::SetUp();
        // Each picture is told apart by its width.
        const std::vector<std::pair<std::string, testkit::FrameLayout>> clips = {
            {"woodfactory1\\sawmill_idle", {2, 21, 10}},   {"woodfactory1\\sawmill_work", {2, 22, 10}},
            {"woodfactory2\\worker", {2, 31, 10}},         {"woodfactory2\\saw", {2, 32, 10}},
            {"woodfactory2\\wood", {2, 33, 10}},           {"woodfactory2\\saw_static", {1, 34, 10}},
            {"woodfactory2\\roll_static", {1, 35, 10}},    {"woodfactory2\\fence", {1, 36, 10}},
            {"StoneFactory1\\rock", {1, 41, 10}},          {"StoneFactory1\\fence", {1, 42, 10}},
            {"StoneFactory2\\up", {5, 43, 10}},            {"StoneFactory2\\down", {5, 44, 10}},
            {"StoneFactory2\\elevator", {1, 45, 10}}};
        for (const auto& [name, layout] : clips)
            PutClip(std::string(kImages) + name, layout);
        // The first layout number is the frame count, as the five-frame up and down rides of the
        // mine show below.
        PutClip("data\\images\\morlan\\action\\n", {4, 51, 10});
        PutClip("data\\images\\WaterFactory\\morlan", {12, 52, 10});
        PutClip("data\\images\\WaterFactory\\roller", {12, 53, 10});
        PutClip("data\\images\\WaterFactory\\roller_stop", {2, 54, 10});
        PutClip("data\\images\\waterfactory\\patch", {1, 55, 10});
    }

    // The widths of the pictures among the quads, each with its alpha.
    std::vector<std::pair<int, uint32_t>> Pictures(GameObject& object)
    {
        // Keeps only quads 10 high, the height every clip here is stored with.
        std::vector<std::pair<int, uint32_t>> out;
        for (const Quad& q : QuadsOf(object))
            if (q.h == 10.0f)
                out.push_back({int(q.w), q.alpha});
        return out;
    }
    using Shown = std::vector<std::pair<int, uint32_t>>;

    // A worker given the n-th step of the ordered job, as the queue hands it on.
    Task& GiveStep(Worker& worker, int32_t unit = 0)
    {
        // Sets the step's unit as the queue would when handing it on, so callbacks invoked
        // directly see that worker.
        Task& step = WorkStep(*OrderedJob(), unit);
        step.unit = Handle<>::FromIndex(worker.ownHandle);
        return step;
    }
    // A handle to the step from its own slot, the argument every callback here is invoked with.
    static Handle<> Held(Task& step) { return Handle<>::FromIndex(step.ownHandle); }

    bool Playing(const char* name)
    {
        for (const testkit::PlayedSound& s : Sounds())
            if (s.name == name && s.Playing())
                return true;
        return false;
    }
};

TEST_F(KindsTest, EachKindNamesItsRecordsAsTheStoredFilesDo)
{
    StartLevel();
    auto& f = MetadataNative::gMetadata.Objects.Buildings.Factories;
    const auto editor = [](const char* name) { return FoodFactoryEditor::GetOrCreate(PoolString(name)); };
    struct Row
    {
        const char* what;
        Handle<Factory> made;
        ObjectEditor* prototype;
        const char* placement;
        const void* record;
        const void* viewed;
        const char* infoKey;
        const char* row;
    };
    Handle<WoodFactory> sawmill = CreateWoodFactory(0);
    Handle<WoodFactory2> saw2 = CreateWoodFactory2();
    Handle<StoneFactory> pit = CreateStoneFactory();
    Handle<StoneFactory2> mine = CreateStoneFactory2();
    Handle<WaterFactory> well = CreateWaterFactory();
    Handle<WaterFactory2> well2 = CreateWaterFactory2();
    const Row rows[] = {
        {"sawmill", sawmill, editor("Objects\\Buildings\\WoodFactory1"), "Objects\\Building\\WoodFactory1_", &f.Sawmill,
         sawmill->view->native, "woodfactory1 info", "woodfactory1"},
        {"improved sawmill", saw2, editor("Objects\\Buildings\\WoodFactory2"), "Objects\\Building\\WoodFactory_2",
         &f.ImprovedSawmill, saw2->view->native, "woodfactory2 info", "woodfactory2"},
        // The pits' records are crossed.
        {"stone pit", pit, editor("Objects\\Buildings\\StoneFactory2"), "Objects\\Building\\StoneFactory2_",
         &f.ImprovedStoneFactory, pit->view->native, "stonefactory1 info", "stonefactory1"},
        {"improved pit", mine, editor("Objects\\Buildings\\StoneFactory1"), "Objects\\Building\\StoneFactory1_",
         &f.StoneFactory, mine->view->native, "stonefactory2 info", "stonefactory2"},
        {"well", well, WaterFactoryEditor::GetOrCreate(PoolString("Objects\\Buildings\\WaterFactory")),
         "Objects\\Building\\WaterFactory", &f.WaterFactory, well->view->native, "waterfactory info", "water factory"},
        {"improved well", well2, WaterFactory2Editor::GetOrCreate(PoolString("Objects\\Buildings\\WaterFactory2")),
         "Objects\\Building\\WaterFactory2", &f.WaterFactory2, well2->view->native, "waterfactory2 info",
         "water factory"},
    };
    // For each kind the creator must bind the editor prototype, a placement record whose prototype
    // is that same editor, the metadata record its view reads, the info key and the balance row
    // that key names.
    for (const Row& r : rows)
    {
        EXPECT_EQ(r.made->editorRecord, r.prototype) << r.what;
        EXPECT_EQ(r.made->placementRecord, GetGameObjectEditor(PoolString(r.placement))) << r.what;
        EXPECT_EQ(r.made->placementRecord->prototype, r.prototype) << r.what;
        EXPECT_EQ(r.viewed, r.record) << r.what;
        EXPECT_TRUE(PoolString::Equals(r.made->InfoKey, PoolString(r.infoKey))) << r.what;
        EXPECT_EQ(r.made->Info, &BalanceRow(r.row)) << r.what;
    }
    // Both wells share one row, neither burns nor takes part in demolition mode.
    EXPECT_EQ(well->Info, well2->Info);
    for (Factory* w : {static_cast<Factory*>(well.Get()), static_cast<Factory*>(well2.Get())})
    {
        EXPECT_TRUE(w->fireproof);
        EXPECT_FALSE(w->DemolishSelectable);
        EXPECT_TRUE(w->NormalSelectable);
    }
    // Of these six kinds only the plain sawmill is burnable.
    EXPECT_FALSE(sawmill->fireproof);
    EXPECT_TRUE(saw2->fireproof && pit->fireproof && mine->fireproof);
}

TEST_F(KindsTest, TheSawmillLoopsItsSawOnceAndPuffsWhileItsWorkLookIsFullyShown)
{
    StartLevel();
    WoodFactory& mill = PlaceFactory(CreateWoodFactory(0));
    Step(5);
    // Idle, only the idle clip (width 21) is drawn, fully opaque.
    EXPECT_EQ(Pictures(mill), (Shown{{21, 255}}));
    mill.WorkTimer = 0.5f;
    int32_t puffs = 0;
    bool wasStarted = false;
    // 260 updates of 17 ms, about 4.4 s; a puff counts when the smoke starts afresh or its timer
    // restarts at 0.
    for (int i = 0; i < 20 + 240; ++i)
    {
        Step();
        const bool started = mill.smoke->started != 0;
        puffs += started && (!wasStarted || mill.smokeTimer == 0.0f) ? 1 : 0;
        wasStarted = started;
    }
    // A puff at once and every 2 s after: 4 s give three.
    EXPECT_EQ(puffs, 3);
    // Started once over all those updates, so the saw loops rather than being restarted.
    EXPECT_EQ(Count("saw"), 1);
    EXPECT_TRUE(Playing("saw"));
    EXPECT_EQ(Pictures(mill), (Shown{{21, 255}, {22, 255}}));
    // The look starts to fade: saw and smoke stop at once.
    mill.nearEnd = true;
    Step();
    EXPECT_FALSE(Playing("saw"));
    // The channel is dropped as well as stopped.
    EXPECT_EQ(mill.sawChannel.Get(), nullptr);
    EXPECT_FALSE(mill.smoke->started);

    // A burning sawmill: no work look, no smoke and no saw, even while worked on.
    WoodFactory& fire = PlaceFactory(CreateWoodFactory(1), {600.0f, 300.0f, 80.0f, 60.0f});
    ASSERT_TRUE(fire.burning);
    fire.WorkTimer = 0.5f;
    Step(60);
    // Still 1 from the first mill: the burning one started no saw of its own.
    EXPECT_EQ(Count("saw"), 1);
    EXPECT_EQ(fire.factoryProgress, 0.0f);
    EXPECT_FALSE(fire.smoke->started);
    for (const auto& [width, alpha] : Pictures(fire))
        EXPECT_NE(width, 22) << alpha;
}

TEST_F(KindsTest, OnABuildPlaceTheSawmillsClipsStandTwentyPixelsHigher)
{
    StartLevel();
    WoodFactory& direct = PlaceFactory(CreateWoodFactory(0));
    direct.placementRecord->x = 400;
    direct.placementRecord->y = 300;
    Step();
    const auto idleTop = [&] {
        float top = -1.0f;
        for (const Quad& q : QuadsOf(direct))
            if (q.w == 21.0f)
                top = q.y;
        return top;
    };
    const float alone = idleTop();
    // A placement y of 300 puts the idle clip's top at 300 for a mill on its own.
    EXPECT_EQ(alone, 300.0f);
    ObjectEditor* kind = Kind(14);
    GameObjectEditor* spot = objects.Placement(kind);
    spot->x = 0;
    spot->y = 0;
    Handle<BuildPlace> place = CreateBuildPlace(kind, spot);
    // The build place gets its own placement record, standing at 0, 0.
    place->placementRecord = spot;
    direct.place = place;
    // Nothing else changed, so the 20-pixel lift comes from the link to the build place alone,
    // read when the mill is drawn.
    EXPECT_EQ(idleTop(), alone - 20.0f);
    direct.place = Handle<>();
}

TEST_F(KindsTest, TheImprovedSawmillSawsFromArrivalToTheEndAndCrossFadesItsParts)
{
    StartLevel();
    WoodFactory2& mill = PlaceFactory(CreateWoodFactory2());
    SetCollect(BalanceRow("woodfactory2"), 2.0f, 2, 0, 5);
    Worker& a = AddWorker();
    Worker& b = AddWorker({130.0f, 120.0f});
    mill.QueueCollectJob();
    Task& first = GiveStep(a, 0);
    Task& second = GiveStep(b, 1);
    first.onStart.Invoke(Held(first));
    second.onStart.Invoke(Held(second));
    // Two arrivals start the circular saw only once.
    EXPECT_EQ(Count("saw_circular"), 1);
    EXPECT_TRUE(Playing("saw_circular"));
    EXPECT_FALSE(a.outside);
    first.elapsed = 2.0f;
    // The first worker's end stops the saw while the second is still in, and sends that first
    // worker out.
    first.onEnd.Invoke(Held(first));
    EXPECT_FALSE(Playing("saw_circular"));
    EXPECT_TRUE(a.outside);
    EXPECT_EQ(Count("building_ppl_out"), 1);

    // Moving parts with the blend, stills with its complement, the fence opaque.
    mill.factoryProgress = 0.4f;
    // At 0.4 the moving parts get 0.4 × 255 = 102 and the stills 0.6 × 255 = 153.
    EXPECT_EQ(Pictures(mill),
              (Shown{{32, 102}, {34, 153}, {33, 102}, {31, 102}, {35, 153}, {36, 255}}));
}

TEST_F(KindsTest, TheStonePitsWorkerPicksInSightAndCarriesHome)
{
    StartLevel();
    StoneFactory& pit = PlaceFactory(CreateStoneFactory());
    SetCollect(BalanceRow("stonefactory1"), 2.0f, 1, 0, 5);
    Worker& worker = AddWorker();
    pit.QueueCollectJob();
    auto* sequence = dynamic_cast<Task*>(OrderedJob()->workTasks.ItemAt(0).Get());
    EXPECT_EQ(std::string(WorkStep(*OrderedJob(), 0).name.CStr()), "pick");
    EXPECT_EQ(std::string(dynamic_cast<Task*>(sequence->subTasks.ItemAt(1).Get())->name.CStr()), "carry");
    Task& step = GiveStep(worker);
    worker.outside = true;
    // Starting the pick leaves an outside worker outside.
    step.onStart.Invoke(Held(step));
    EXPECT_TRUE(worker.outside);
    worker.outside = false;
    step.elapsed = 2.0f;
    step.onEnd.Invoke(Held(step));
    // The end leaves an inside worker inside and returns the timer to -1, yet both door sounds
    // have played.
    EXPECT_FALSE(worker.outside);
    EXPECT_EQ(pit.WorkTimer, -1.0f);
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"building_ppl_in", "building_ppl_out"}));

    // Rock and fence only when complete and intact.
    auto& record = MetadataNative::gMetadata.Objects.Buildings.Factories.ImprovedStoneFactory;
    // This pit reads the improved record, as the crossed records above show; the offset puts the
    // rock at 400 + 7, 300 + 9 while the fence stays at x 400.
    record.StoneOffset = {7, 9};
    pit.placementRecord->x = 400;
    pit.placementRecord->y = 300;
    const std::vector<Quad> quads = QuadsOf(pit);
    std::vector<Quad> parts;
    for (const Quad& q : quads)
        if (q.h == 10.0f)
            parts.push_back(q);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].w, 41.0f);
    EXPECT_EQ(parts[0].x, 407.0f);
    EXPECT_EQ(parts[0].y, 309.0f);
    EXPECT_EQ(parts[1].w, 42.0f);
    EXPECT_EQ(parts[1].x, 400.0f);
    pit.broken = true;
    EXPECT_TRUE(Pictures(pit).empty());
    pit.broken = false;
    pit.buildProgress = 0.5f;
    EXPECT_TRUE(Pictures(pit).empty());
}

TEST_F(KindsTest, TheMinesElevatorGoesDownAtArrivalAndComesUpToEndWithTheWork)
{
    StartLevel();
    StoneFactory2& mine = PlaceFactory(CreateStoneFactory2());
    SetCollect(BalanceRow("stonefactory2"), 2.0f, 1, 0, 5);
    Worker& worker = AddWorker();
    mine.QueueCollectJob();
    Task& step = GiveStep(worker);
    step.onStart.Invoke(Held(step));
    EXPECT_FALSE(worker.outside);
    // On arrival the elevator shows the down ride.
    EXPECT_EQ(mine.elevatorClip.Slot(), mine.downClip.Slot());
    EXPECT_EQ(SoundNames().back(), "mine_work");
    // Five frames of 0.1 s: the down ride ends within half a second.
    Step(30);
    // Once the down ride has ended, no elevator clip is set.
    EXPECT_EQ(mine.elevatorClip.Slot(), 0);
    // "up" once no more than one ride (0.5 s) is left.
    for (const auto& [elapsed, up] : {std::pair{1.4f, false}, std::pair{1.5f, true}})
    {
        step.elapsed = elapsed;
        step.onProgress.Invoke(Held(step));
        EXPECT_EQ(mine.elevatorClip.Slot() == mine.upClip.Slot(), up) << elapsed;
    }
    // Twice as fast under the bonus.
    Bonus::ResourcesGenerationSpeedMultiplier = 2.0f;
    mine.upClip->Reset();
    Step(1);
    // One update advances the up clip by twice the step.
    EXPECT_FLOAT_EQ(mine.upClip->elapsed, 2.0f * kStep);
    Bonus::ResourcesGenerationSpeedMultiplier = 1.0f;

    // A collect shorter than a ride starts "up" on its first report; a shortened one plays the
    // short sound.
    mine.elevatorClip = Handle<Animation>();
    step.duration = 0.3f;
    step.elapsed = 0.0f;
    step.onStart.Invoke(Held(step));
    EXPECT_EQ(SoundNames().back(), "mine_work_short");
    mine.elevatorClip = Handle<Animation>();
    step.onProgress.Invoke(Held(step));
    EXPECT_EQ(mine.elevatorClip.Slot(), mine.upClip.Slot());
}

TEST_F(KindsTest, WellsReadTheSkinRecordOnLevelsElevenToTwenty)
{
    auto& f = MetadataNative::gMetadata.Objects.Buildings.Factories;
    // Levels 10 and 21 fall just outside the range, 11 and 20 sit on its edges inside.
    for (const auto& [number, skin] : {std::pair{10, false}, std::pair{11, true}, std::pair{15, true},
                                       std::pair{20, true}, std::pair{21, false}})
    {
        StartLevel(number);
        Handle<WaterFactory> well = CreateWaterFactory();
        EXPECT_EQ(well->view->native, skin ? &f.WaterFactory_skin : &f.WaterFactory) << number;
    }
}

TEST_F(KindsTest, TheWellsSpringRunsWhileIdleAndSpurtsOnTheGeneratorsScheduleWhileWorked)
{
    StartLevel();
    WaterFactory& well = PlaceFactory(CreateWaterFactory());
    ObjectInfo& row = BalanceRow("water factory");
    row.timeCost = 3.0f;
    // The first update moves the spring on by one draw of 0..3 s; after it the idle spring runs on.
    gMemoryManager->randomSeed = 99;
    Step();
    // Reseeding and drawing once shows that one RandomFloat advances the seed by a single step,
    // seed × 214013 + 2531011.
    gMemoryManager->randomSeed = 99;
    RandomFloat(0.0f, 3.0f);
    EXPECT_EQ(gMemoryManager->randomSeed, 99u * 214013u + 2531011u);
    // The flag is cleared by that first update.
    EXPECT_FALSE(well.firstUpdate);
    for (int i = 0; i < 60; ++i)
    {
        Step();
        ASSERT_TRUE(well.spring->started) << i;
    }

    // The schedule replayed from the generator's formula, for updates whose work clip stepped.
    const auto schedule = [](uint32_t seed, int steps) {
        std::vector<bool> on;
        float clock = 0.0f, spurt = 0.0f, pause = 0.0f;
        gMemoryManager->randomSeed = seed;
        for (int i = 0; i < steps; ++i)
        {
            clock += kStep;
            if (spurt + pause <= 0.0f && clock <= 3.0f)
            {
                const int32_t n = RandomInt(1, 3);
                spurt = RandomFloat(0.6f, std::max(0.6f, (3.0f - clock) / float(n)));
                const int32_t n2 = RandomInt(1, 3);
                const float rest = 3.0f - clock - spurt;
                pause = RandomFloat(0.1f, rest > 0.0f ? rest / float(n2) : 0.0f);
            }
            bool running = true;
            if (spurt + pause > 0.0f)
            {
                running = !(pause > 0.0f);
                if (pause > 0.0f)
                    pause -= kStep;
                else
                    spurt -= kStep;
            }
            on.push_back(running);
        }
        return on;
    };
    const std::vector<bool> expected = schedule(4242, 240);
    // The replay and the well start from the same seed, so both draw the same numbers in the same
    // order.
    gMemoryManager->randomSeed = 4242;
    well.WorkTimer = 0.5f;
    std::vector<bool> seen;
    for (int i = 0; i < 240; ++i)
    {
        // A frame change is forced before each update, so every update counts as one in which the
        // work clip stepped.
        well.workClip->previousFrame = 0;
        well.workClip->frame = 1;
        well.UpdateSpring(kStep);
        seen.push_back(well.spring->started != 0);
    }
    EXPECT_EQ(seen, expected);
    // At least one update had the spring off, so the comparison is not trivially all on.
    EXPECT_NE(std::count(seen.begin(), seen.end(), false), 0);
    // No frame change: everything back to 0 and the spring running.
    well.workClip->frame = 0;
    well.UpdateSpring(kStep);
    EXPECT_TRUE(well.spring->started);
    EXPECT_EQ(well.clock, 0.0f);
    EXPECT_EQ(well.spurtTime + well.pauseTime, 0.0f);
}

TEST_F(KindsTest, TheImprovedWellsFigureLastsOneCollectAndItsArrivalSoundIsTheWell)
{
    StartLevel();
    BalanceRow("water factory").collectTime = 6.0f;
    Handle<WaterFactory2> timed = CreateWaterFactory2();
    // A 6 s collect over the 12-frame worker and roller clips gives 6 / 12 = 0.5 s a frame.
    EXPECT_FLOAT_EQ(timed->workerClip->frameTime, 0.5f);
    EXPECT_FLOAT_EQ(timed->rollerClip->frameTime, 0.5f);
    EXPECT_FALSE(timed->Selection->big);

    // No collect time: the frame time stays, one line in the log.
    BalanceRow("water factory").collectTime = 0.0f;
    Handle<WaterFactory2> untimed = CreateWaterFactory2();
    EXPECT_FLOAT_EQ(untimed->workerClip->frameTime, 0.1f);
    std::ifstream in(std::string(appGetDebugFolder()) + "/Log.txt", std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("water factory"), std::string::npos);

    BalanceRow("water factory").collectTime = 6.0f;
    SetCollect(BalanceRow("water factory"), 6.0f, 1, 0, 5);
    WaterFactory2& well = PlaceFactory(CreateWaterFactory2());
    Worker& worker = AddWorker();
    well.QueueCollectJob();
    Task& step = GiveStep(worker);
    step.onStart.Invoke(Held(step));
    // Arrival plays only the well sound, not the door sound.
    EXPECT_EQ(SoundNames(), std::vector<std::string>{"well"});
    EXPECT_FALSE(worker.outside);

    // Nothing at all under a blend preset.
    EXPECT_FALSE(QuadsOf(well).empty());
    // With any blend preset set on the queue the well draws nothing; the preset is cleared again
    // afterwards.
    queue->SetBlendPreset(&BlendAdditive);
    EXPECT_TRUE(QuadsOf(well).empty());
    queue->SetBlendPreset(nullptr);
}
} // namespace
