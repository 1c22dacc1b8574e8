/*
 * Tests how game characters behave: finding speech clips, fading and blinking, the quest icon,
 * talk, druid and search jobs, Azteck looks and moaning, decoration hammer sounds, and the goals
 * that keep characters clickable. SetUp registers every animation, sound and effect the characters
 * load. Load then builds a level with a counter panel and a main building. Characters must be
 * added after Load, because each Load rebuilds the level and several tests reload mid-test. Most
 * checks drive the level with Step and then read the character's fields. Some call its callbacks
 * directly, in the order the game would.
 */
#include "game/units/NPC.h"

#include "engine/sound/SoundLib.h"
#include "game/buildings/DruidHut.h"
#include "game/buildings/MainBuilding.h"
#include "game/gui/AnimatedInfoIcon.h"
#include "game/gui/NPCDialogVarnoke.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/ValueObject.h"
#include "game/level/GlobalTask.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Task.h"
#include "game/presentation/Animation.h"
#include "game/presentation/RenderQueue.h"
#include "game/quests/Fragment.h"
#include "game/units/Azteck.h"
#include "game/units/DecorationNPC.h"
#include "game/units/RandomGenerationNPC.h"
#include "game/units/StaticNPC.h"
#include "testkit/UnitLevelFixture.h"
#include "testkit/PanelCounters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace
{
using namespace Game;

// A character whose speech-closed slot is seen by the test.
class ListeningNPC : public NPC
{
public:
    // Counts closes without calling NPC::OnSpeechClosed, so the base class's goal and
    // speech-number effects do not run for this character.
    void OnSpeechClosed() override { ++closed; }
    int32_t closed = 0;
};

// Passes each char through unsigned char before tolower, since a negative char value is undefined
// input to tolower; used to compare image paths case-insensitively.
std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

class NpcTest : public testkit::UnitLevelTest
{
protected:
    void SetUp() override
    {
        UnitLevelTest::SetUp();
        // The quest icon image is 20 by 10 with offset (-2, -3); the icon-position test computes
        // its expected coordinates from exactly these numbers.
        PutFramedAnimation("data\\images\\gui\\NPCDialog\\quest", {1, 20.0f, 10.0f, -2.0f, -3.0f});
        PutFramedAnimation("data\\images\\NPCs\\body", {2, 40.0f, 60.0f, 5.0f, 6.0f});
        const std::string aztek = "data\\images\\NPCs\\aztek\\";
        // Both the hammer and stand folders get the five directions n, nw, w, sw, s; the Azteck
        // test expects the other directions to reuse these images mirrored.
        for (const char* folder : {"hammer\\", "stand\\"})
            for (const char* d : {"n", "nw", "w", "sw", "s"})
                PutFramedAnimation(aztek + folder + d, {8, 40.0f, 60.0f, 0.0f, 0.0f});
        for (const char* ill : {"ill1", "ill2", "ill3"})
            PutFramedAnimation(std::string("data\\images\\NPCs\\aztek_ill\\") + ill);
        PutFramedAnimation("data\\images\\NPCs\\aztek1");
        PutFramedAnimation("data\\images\\NPCs\\Seller");
        PutFramedAnimation("data\\images\\NPCs\\Elder\\se");
        PutFramedAnimation("data\\images\\NPCs\\Seller\\seat");
        PutFramedAnimation("data\\images\\NPCs\\child1\\stand\\s");
        for (const char* name : {"poisoned01", "poisoned02", "healed", "worker_build_r2"})
            PutSound(name);
        PutEffect("collect_resource.pyro");
    }

    // Each call replaces the level, so a test may call it again to switch levels; characters
    // placed before are not carried over.
    void Load(int32_t number)
    {
        LoadLevel(number);
        testkit::AttachCounterPanel(level);
        // The main building's kind and worker point are set before placement, so the building is
        // created with them.
        ObjectEditor* mainKind = Kind(11, {{10, 10, 4, false}});
        mainKind->workerPoints.Append({10, 10, 4, false});
        Place(CreateMainBuilding(mainKind, nullptr), mainKind, {100, 300, 60, 60});
    }

    // Places an "elder"-row character of kind 141 at (300, 200), 40 by 60. A non-empty touch rect
    // moves the quest icon anchor to the rect's top centre instead of the body's.
    ListeningNPC& AddListener(FloatRect touch = {})
    {
        ObjectEditor* kind = objects.Kind(141, 0, touch);
        Handle<ListeningNPC> npc = CreateObject<ListeningNPC>();
        npc->bodyAnim = CreateNamedAnimation(PoolString("data\\images\\NPCs\\body"));
        npc->Info = &BalanceRow("elder");
        ListeningNPC& placed = Place(npc, kind, {300, 200, 40, 60});
        // Bounds are refreshed after placement, so width and the touch area match the placed box
        // before any test reads them.
        placed.UpdateBounds();
        return placed;
    }

    template <class T> T& PlaceNpc(const Handle<T>& made, ObjectEditor* kind, GameObjectEditor* placement)
    {
        // The placement record is set before Place, so the character already sees its editor
        // record when it is placed.
        made->placementRecord = placement;
        T& placed = Place(made, kind, {float(placement->x), float(placement->y), 40, 60});
        placed.UpdateBounds();
        return placed;
    }

    Azteck& AddAzteck(int32_t variant, int32_t direction = 4)
    {
        // Kind 161 with the given variant is what CreateAzteck reads to choose looks, job and
        // clickability.
        ObjectEditor* kind = Kind(161, {}, variant);
        GameObjectEditor* placement = objects.Placement(kind);
        placement->x = 300;
        placement->y = 200;
        // orientationReal picks the facing; 4 is the default used by most cases.
        placement->orientationReal = direction;
        return PlaceNpc(CreateAzteck(kind, placement), kind, placement);
    }

    static std::string BodyName(const NPC& npc)
    {
        // Returns "" when there is no body animation, so variants without an image compare to an
        // empty name.
        return npc.bodyAnim.Get() != nullptr ? Lower(npc.bodyAnim->resource->basePath.CStr()) : "";
    }

    // Replaces the game's whole clip list, so each case sees only the files it names.
    void Clips(std::vector<const char*> names)
    {
        game->anm2Files.Clear();
        for (const char* n : names)
            game->anm2Files.Append(PoolString(n));
    }
};

TEST_F(NpcTest, SpeechClipsAreFoundByTitleInListOrder)
{
    Load(5);
    ListeningNPC& npc = AddListener();
    npc.dialogueId = PoolString("npc_elder");
    struct Case
    {
        const char* what;
        std::vector<const char*> files;
        int32_t number;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"number 0", {"data\\comics\\npc_elder_speech_0.anm2"}, 0, "npc_elder_speech_0.anm2"},
        {"number 2 among others", {"a\\npc_elder_speech_1.anm2", "b\\npc_elder_speech_2.anm2"}, 2,
         "npc_elder_speech_2.anm2"},
        {"no leading zeros", {"npc_elder_speech_02.anm2"}, 2, ""},
        {"a longer title is another", {"npc_elder_speech_10.anm2"}, 1, ""},
        {"nothing", {}, 1, ""},
    };
    for (const Case& c : cases)
    {
        Clips(c.files);
        npc.speechNumber = c.number;
        // A stale entry is added before every load, so a case that expects nothing also proves
        // that LoadSpeech clears the list first.
        npc.speechClips.Append(PoolString("stale.anm2"));
        npc.LoadSpeech();
        // An empty expected name means no clip may match; otherwise exactly one, stored without
        // its folder.
        if (c.expected[0] == '\0')
            EXPECT_EQ(npc.speechClips.Count(), 0) << c.what;
        else
        {
            ASSERT_EQ(npc.speechClips.Count(), 1) << c.what;
            EXPECT_EQ(std::string(npc.speechClips.At(0).CStr()), c.expected) << c.what;
        }
    }
    // The same title sits in two folders, yet only one entry results, again without the folder.
    // The second lookup names a title absent from the list and empties it.
    Clips({"x\\d1_lvl9.anm2", "y\\d1_lvl9.anm2"});
    npc.LoadSpeechByName(PoolString("d1_lvl9"));
    ASSERT_EQ(npc.speechClips.Count(), 1);
    EXPECT_EQ(std::string(npc.speechClips.At(0).CStr()), "d1_lvl9.anm2");
    npc.LoadSpeechByName(PoolString("d1_lvl1"));
    EXPECT_EQ(npc.speechClips.Count(), 0);
}

TEST_F(NpcTest, TheFadeTakesTwoSecondsAndAtZeroNothingIsDrawn)
{
    Load(5);
    ListeningNPC& npc = AddListener();
    // Alpha 0 with visible false means nothing to fade in; after a step alpha stays 0 and Draw
    // queues nothing.
    npc.alpha = 0.0f;
    npc.visible = false;
    Step();
    EXPECT_EQ(npc.alpha, 0.0f);
    const int32_t before = queue->QueuedCount();
    npc.Draw(*queue);
    EXPECT_EQ(queue->QueuedCount(), before);
    npc.alpha = 1.0f;
    npc.Draw(*queue);
    EXPECT_GT(queue->QueuedCount(), before);

    // Under a 2D transform (the level's camera) it draws at rest and while one blink channel runs;
    // only both channels running at once hide it.
    queue->transform2D = Transform2D::Translation(0.0f, 0.0f);
    struct Case
    {
        float a, b;
        bool drawn;
    };
    // A channel counts as running only while its value is above zero, so 0 and negatives are both
    // idle. Only the case (0.5, 0.2), with both channels positive, is not drawn.
    for (const Case c : {Case{-1.0f, -1.0f, true}, Case{0.5f, 0.2f, false}, Case{0.5f, -1.0f, true},
                         Case{-1.0f, 0.3f, true}, Case{0.0f, 0.7f, true}, Case{-0.5f, 0.0f, true}})
    {
        npc.BlinkA = c.a;
        npc.BlinkB = c.b;
        const int32_t queued = queue->QueuedCount();
        npc.Draw(*queue);
        EXPECT_EQ(queue->QueuedCount() > queued, c.drawn) << c.a << " " << c.b;
    }
    // Back under the identity transform the blink values are not consulted the same way; with the
    // last case's channels the character still draws.
    queue->transform2D = Transform2D::Identity();
    const int32_t plain = queue->QueuedCount();
    npc.Draw(*queue);
    EXPECT_GT(queue->QueuedCount(), plain);

    npc.alpha = 0.0f;
    npc.visible = true;
    // From alpha 0 and visible, 117 steps leave alpha below 1 and the 118th reaches 1 exactly, so
    // the fade is clamped at 1.
    Step(117);
    EXPECT_LT(npc.alpha, 1.0f);
    Step();
    EXPECT_EQ(npc.alpha, 1.0f);
}

TEST_F(NpcTest, TheQuestIconShowsWhileTheCharacterWaitsAndSitsAboveItsAnchor)
{
    Load(5);
    ListeningNPC& plain = AddListener();
    // The second character has a touch rect {10, 20, 30, 40}, so its icon anchor is (x + 10 + 15,
    // y + 20).
    ListeningNPC& touched = AddListener({10, 20, 30, 40});
    auto& icon = *dynamic_cast<InfoIcon*>(plain.questIcon.Get());
    Step();
    EXPECT_FALSE(icon.shown);
    plain.hasQuest = true;
    Step();
    EXPECT_TRUE(icon.shown);
    // Anchor (x + 0.5 w, y); the 20 x 10 image with offset (-2, -3) centred above it.
    EXPECT_EQ(icon.x, plain.x + 0.5f * plain.width - 10.0f + 2.0f + 2.0f);
    EXPECT_EQ(icon.y, plain.y - 10.0f + 3.0f);
    touched.hasQuest = true;
    Step();
    auto& other = *dynamic_cast<InfoIcon*>(touched.questIcon.Get());
    EXPECT_EQ(other.x, touched.x + 10.0f + 0.5f * 30.0f - 10.0f + 2.0f + 2.0f);
    EXPECT_EQ(other.y, touched.y + 20.0f - 10.0f + 3.0f);

    // Hidden while one of the character's pop-ups shows (here: no way to it).
    plain.reachable = false;
    plain.OnActivate();
    ASSERT_TRUE(plain.IsAnyInfoWindowShown());
    Step();
    EXPECT_FALSE(icon.shown);
    plain.HideWindows();
    plain.reachable = true;
    Step();
    EXPECT_TRUE(icon.shown);

    // Hidden while a job is ordered, and for good once time is up.
    plain.WorkTimer = 0.0f;
    Step(2);
    EXPECT_FALSE(icon.shown);
    plain.WorkTimer = -1.0f;
    Step();
    EXPECT_TRUE(icon.shown);
    level->timeStopped = true;
    Step(3);
    EXPECT_FALSE(icon.shown);
}

TEST_F(NpcTest, TheTalkJobEndsInTheSpeechDialogWhoseCloseReachesTheCharacter)
{
    Load(5);
    Clips({"npc_elder_speech_1.anm2"});
    ObjectInfo& row = BalanceRow("elder");
    // Two people and three seconds in the balance row become two workers each with a three-second
    // "talk" task.
    row.peopleCost = 2;
    row.timeCost = 3.0f;
    ListeningNPC& npc = AddListener();
    npc.dialogueId = PoolString("npc_elder");
    npc.speechNumber = 1;
    npc.LoadSpeech();
    npc.StartAction();
    // StartAction sets WorkTimer to 0, the running mark; the callback later sets it back to -1.
    EXPECT_EQ(npc.WorkTimer, 0.0f);
    auto& queue = *dynamic_cast<GlobalTaskManager*>(level->workerQueue.Get());
    ASSERT_EQ(queue.jobs.Count(), 1);
    auto& job = *dynamic_cast<GlobalTask*>(queue.jobs.At(0).Get());
    EXPECT_EQ(job.unitsNeeded, 2);
    ASSERT_EQ(job.workTasks.Count(), 2);
    for (int32_t i = 0; i < 2; ++i)
    {
        auto& approach = *dynamic_cast<Task*>(job.approachTasks.At(i).Get());
        EXPECT_EQ(approach.name.Length(), 0);
        EXPECT_EQ(approach.target.Slot(), npc.ownHandle);
        auto& talk = *dynamic_cast<Task*>(dynamic_cast<Task*>(job.workTasks.At(i).Get())->subTasks.At(0).Get());
        EXPECT_EQ(std::string(talk.name.CStr()), "talk");
        EXPECT_EQ(talk.duration, 3.0f);
        // Only the first worker's talk carries the end callback, so the talk completes once no
        // matter how many workers talk.
        EXPECT_EQ(talk.onEnd.IsSet(), i == 0);
    }
    // A click while the job runs starts nothing.
    npc.OnMouseDown({310, 210}, 0);
    EXPECT_EQ(queue.jobs.Count(), 1);

    // The talk-done callback is called directly, with an empty task handle, standing in for the
    // first worker's talk ending.
    NPC::CallOnTalkDone(&npc, Handle<>());
    EXPECT_EQ(npc.WorkTimer, -1.0f);
    NPCDialogVarnoke* dialog = nullptr;
    // Scans every level object and keeps the last speech dialog found; there should be just the
    // one just opened.
    for (int32_t i = 0; i < level->objects.Count(); ++i)
        if (auto* d = dynamic_cast<NPCDialogVarnoke*>(level->ObjectAt(i)))
            dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(std::string(dialog->clipName.CStr()), "npc_elder_speech_1.anm2");
    EXPECT_TRUE(dialog->isOpen);
    // Closing the dialog must call back into the character exactly once, counted by ListeningNPC.
    dialog->Close();
    EXPECT_EQ(npc.closed, 1);

    // Without a clip the talk ends with no dialog.
    npc.speechClips.Clear();
    const int32_t count = level->objects.Count();
    // With no clip loaded the callback adds no object, so the object count is unchanged.
    NPC::CallOnTalkDone(&npc, Handle<>());
    EXPECT_EQ(level->objects.Count(), count);
}

TEST_F(NpcTest, ADruidCharacterWithoutAHutDruidIsRefusedAndPaysNothing)
{
    Load(5);
    ListeningNPC& npc = AddListener();
    // With druidJob set and no druid hut on the level, StartAction refuses: WorkTimer stays -1, no
    // druid-queue job appears, and the food counter's target stays at 20 despite the cost of 5.
    npc.druidJob = true;
    BalanceRow("elder").foodCost = 5;
    level->ChangeCounter(Level::FoodCounter, 20.0f);
    npc.StartAction();
    EXPECT_EQ(npc.WorkTimer, -1.0f);
    EXPECT_EQ(dynamic_cast<GlobalTaskManager*>(level->druidQueue.Get())->jobs.Count(), 0);
    EXPECT_EQ(level->Counter(Level::FoodCounter).amount.target, 20.0f);
}

TEST_F(NpcTest, AzteckLooksByKindDirectionAndLevel)
{
    struct Case
    {
        int32_t level;
        int32_t variant;
        int32_t direction;
        const char* image;
        uint8_t mirrored;
        bool clickable;
    };
    // Directions 1 and 3 reuse the sw and nw images mirrored, while 4 and 5 use s and sw as drawn.
    // Variants 22 to 24 are ill, druid jobs and not clickable. Variant 21 on level 17 uses aztek1.
    // Variant 26 gets no body and no clicks.
    const std::vector<Case> cases = {
        {5, 20, 1, "aztek\\hammer\\sw", 1, true}, {5, 20, 3, "aztek\\hammer\\nw", 1, true},
        {5, 21, 4, "aztek\\stand\\s", 0, true},   {17, 21, 4, "npcs\\aztek1", 0, true},
        {17, 25, 5, "aztek\\stand\\sw", 0, true}, {5, 22, 2, "aztek_ill\\ill1", 1, false},
        {5, 24, 6, "aztek_ill\\ill3", 0, false},  {5, 26, 4, "", 0, false},
    };
    for (const Case& c : cases)
    {
        Load(c.level);
        Azteck& a = AddAzteck(c.variant, c.direction);
        const std::string name = BodyName(a);
        if (c.image[0] == '\0')
            EXPECT_EQ(name, "") << c.variant;
        else
        {
            EXPECT_NE(name.find(Lower(c.image)), std::string::npos) << c.variant << " " << name;
            EXPECT_EQ(a.bodyAnim->mirrorX, c.mirrored) << c.variant << " " << c.direction;
            // Every Azteck that has a body runs it in play mode 3.
            EXPECT_EQ(a.bodyAnim->playMode, 3);
        }
        EXPECT_EQ(a.NormalSelectable, c.clickable) << c.variant;
        EXPECT_EQ(a.druidJob, c.variant >= 22 && c.variant <= 24) << c.variant;
        EXPECT_EQ(a.speechNumber, 1);
    }
}

TEST_F(NpcTest, IllAztecksMoanOnOneTimerAndAHealedOneStandsUp)
{
    Load(5);
    Azteck& first = AddAzteck(22);
    Azteck& second = AddAzteck(23);
    // Without a goal the moaning waits; the timer is drawn once, at the first update.
    Step();
    EXPECT_TRUE(Azteck::moanTimerDrawn);
    const float drawn = Azteck::moanTimer;
    EXPECT_GE(drawn, 30.0f);
    EXPECT_LE(drawn, 120.0f);
    // Two ill ones with a goal: twice as fast.
    Handle<GameObject> goal = CreateObject<GameObject>();
    first.goalLink = goal;
    second.goalLink = goal;
    Step(10);
    // Each of the two ill Aztecks linked to a goal counts the shared timer down once per step, so
    // 10 steps take off 20 steps' worth.
    EXPECT_NEAR(Azteck::moanTimer, drawn - 20 * kStep, 1e-3);
    // The draw that picks the moan: 0 is "poisoned02".
    Azteck::moanTimer = 0.0f;
    second.goalLink = Handle<>();
    // Mirrors one step of the linear congruential draw used by the memory manager's seed and keeps
    // the first seed whose mixed value is even, so a two-way pick lands on 0.
    for (uint32_t seed = 1;; ++seed)
    {
        uint32_t s = seed * 214013u + 2531011u;
        if (((s ^ (s >> 15)) % 2) == 0)
        {
            gMemoryManager->randomSeed = seed;
            break;
        }
    }
    // Only this character draws in its own update.
    first.Update(kStep);
    const std::vector<std::string> names = SoundNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "poisoned02"), names.end());

    // Healed by the druid's cast.
    first.OnTalkDone(Handle<>());
    EXPECT_EQ(first.WorkTimer, -1.0f);
    EXPECT_EQ(first.goalLink.Slot(), 0);
    EXPECT_EQ(first.speechNumber, 2);
    EXPECT_NE(BodyName(first).find("aztek\\stand\\"), std::string::npos);
    EXPECT_EQ(std::string(first.dialogueId.CStr()), "azteck");
    EXPECT_EQ(first.Info, &BalanceRow("Azteck"));
    const std::vector<std::string> after = SoundNames();
    EXPECT_EQ(after.back(), "healed");
    Step();
    EXPECT_FALSE(first.NormalSelectable);
    EXPECT_FALSE(first.hasQuest);
}

TEST_F(NpcTest, DecorationFiguresNeverTakeClicksAndTheHammerSoundsOncePerPass)
{
    Load(5);
    ObjectEditor* kind = Kind(50, {}, 20);
    GameObjectEditor* placement = objects.Placement(kind);
    placement->orientationReal = 4;
    DecorationNPC& figure = PlaceNpc(CreateDecorationNPC(kind, placement), kind, placement);
    EXPECT_FALSE(figure.NormalSelectable);
    EXPECT_FALSE(figure.hittable);
    Animation& body = *figure.bodyAnim.Get();
    // A 0.017 frame time with play mode 0 lets the seven steps of a pass run the hammer frames
    // through once.
    body.frameTime = 0.017f;
    body.playMode = 0;
    // SoundNames is a running log, so each pass returns the total count of hammer sounds so far,
    // not just its own.
    const auto pass = [&]
    {
        body.elapsed = 0.0f;
        body.frame = body.previousFrame = 0;
        for (int32_t i = 0; i < 7; ++i)
            Step();
        int32_t count = 0;
        for (const std::string& n : SoundNames())
            count += n == "worker_build_r2";
        return count;
    };
    EXPECT_EQ(pass(), 1);
    // Not again while the last one still sounds; once it is over, once per pass.
    const bool sounding = figure.workSound->IsPlaying();
    const int32_t second = pass();
    // If the first hammer sound is still playing, the second pass adds nothing; otherwise it adds
    // one.
    EXPECT_EQ(second, sounding ? 1 : 2);
    // Stopping the sound by hand makes the next pass add exactly one, whichever branch the second
    // pass took.
    sndStop(figure.workSound->engineSound);
    EXPECT_EQ(pass(), second + 1);
    EXPECT_FALSE(figure.NormalSelectable);
    EXPECT_FALSE(figure.hittable);
}

TEST_F(NpcTest, StaticCharactersTakeTheirKindAndClickOnlyWithAnOpenGoal)
{
    Load(13);
    ObjectEditor* trader = Kind(141, {}, 4);
    Handle<StaticNPC> made = CreateStaticNPC(trader);
    EXPECT_EQ(std::string(made->dialogueId.CStr()), "npc_trader");
    EXPECT_EQ(made->Info, &BalanceRow("trader"));
    // Right after creation the trader has a quest and speech 1. On level 13 without a goals panel
    // there is no goal, so after two steps it is neither clickable nor questing.
    EXPECT_TRUE(made->hasQuest);
    EXPECT_EQ(made->speechNumber, 1);
    // No goals panel: no goal, so never clickable.
    GameObjectEditor* placement = objects.Placement(trader);
    StaticNPC& placed = PlaceNpc(made, trader, placement);
    Step(2);
    EXPECT_FALSE(placed.NormalSelectable);
    EXPECT_FALSE(placed.hasQuest);

    Load(5);
    ObjectEditor* child = Kind(141, {}, 5);
    Handle<StaticNPC> boy = CreateStaticNPC(child);
    // The child variant starts on speech 0 and fully shown on level 5. On level 17 the same
    // variant starts hidden at alpha 0 and takes no clicks.
    EXPECT_EQ(boy->speechNumber, 0);
    EXPECT_EQ(boy->alpha, 1.0f);
    Load(17);
    Handle<StaticNPC> hidden = CreateStaticNPC(Kind(141, {}, 5));
    EXPECT_EQ(hidden->alpha, 0.0f);
    EXPECT_FALSE(hidden->visible);
    EXPECT_FALSE(hidden->NormalSelectable);
    // Variant 44 has no image, so the character has no body and no clicks.
    Handle<StaticNPC> odd = CreateStaticNPC(Kind(141, {}, 44));
    EXPECT_EQ(odd->bodyAnim.Get(), nullptr);
    EXPECT_FALSE(odd->NormalSelectable);
}

// With a goals panel: the character's goal keeps it clickable and its closed speech advances the
// goal; once the goal is complete it takes no more clicks. The Azteck of kind 21 passes on to goal
// 86 with the row "Azteck2" first.
TEST_F(NpcTest, GoalsKeepCharactersClickableUntilTheirSpeechCompletesThem)
{
    // A completed goal sends its token off with this effect.
    PutEffect("goal_completed.pyro");
    Load(13);
    GoalsPanel& goals = PutGoalsPanel();
    Goal(78, 1);
    ObjectEditor* kind = Kind(141, {}, 4);
    Handle<StaticNPC> made = CreateStaticNPC(kind);
    // With a panel holding goal 78, creation links the trader to that goal's item.
    ASSERT_EQ(made->goalLink.Slot(), goals.GetGoalItem(78).Slot());
    StaticNPC& trader = PlaceNpc(made, kind, objects.Placement(kind));
    Step(2);
    EXPECT_TRUE(trader.NormalSelectable);
    EXPECT_TRUE(trader.hasQuest);
    // Closing the speech reaches goal 78, whose target is 1, and moves to speech 2. Two steps
    // later, with the goal complete, clicks stop.
    trader.OnSpeechClosed();
    EXPECT_TRUE(dynamic_cast<GoalItem*>(goals.GetGoalItem(78).Get())->IsReached());
    EXPECT_EQ(trader.speechNumber, 2);
    Step(2);
    EXPECT_FALSE(trader.NormalSelectable);
    EXPECT_FALSE(trader.hasQuest);

    Load(3);
    GoalsPanel& more = PutGoalsPanel();
    Goal(85, 1);
    Goal(86, 2);
    Clips({"azteck_speech_1.anm2", "azteck_speech_2.anm2", "azteck_speech_3.anm2"});
    Azteck& azteck = AddAzteck(21);
    ASSERT_EQ(azteck.goalLink.Slot(), more.GetGoalItem(85).Slot());
    EXPECT_TRUE(azteck.hasQuest);
    // The first close completes goal 85 and moves the Azteck to speech 2, row "Azteck2" and goal
    // 86. It also reloads the clips, so only azteck_speech_2 remains.
    azteck.OnSpeechClosed();
    EXPECT_TRUE(dynamic_cast<GoalItem*>(more.GetGoalItem(85).Get())->IsReached());
    EXPECT_EQ(azteck.speechNumber, 2);
    EXPECT_EQ(azteck.Info, &BalanceRow("Azteck2"));
    EXPECT_EQ(azteck.goalLink.Slot(), more.GetGoalItem(86).Slot());
    ASSERT_EQ(azteck.speechClips.Count(), 1);
    EXPECT_EQ(std::string(azteck.speechClips.At(0).CStr()), "azteck_speech_2.anm2");
    // Goal 86 needs 2, so this close leaves it open. The Azteck nevertheless has no goal link
    // after moving to speech 3.
    azteck.OnSpeechClosed();
    EXPECT_EQ(azteck.speechNumber, 3);
    EXPECT_EQ(azteck.goalLink.Get(), nullptr);
    // The third clip is there: the Azteck still talks.
    EXPECT_EQ(azteck.speechClips.Count(), 1);
}

// Search spots offer their search as the goals ask: goal 116 active, goal 124 not in progress, and
// while goal 119 is active a spot not yet offered waits ten seconds. From half the search on, the
// spot asks the level whether the hidden child is there.
TEST_F(NpcTest, SearchSpotsFollowTheGoalsAndTheirSearchAsksTheLevel)
{
    Load(17);
    GoalsPanel& goals = PutGoalsPanel();
    Goal(116, 1);
    GoalInfo& talk = Goal(124, 0);
    GoalInfo& tomahawk = Goal(119, 0);
    ObjectEditor* kind = Kind(173, {}, 1);
    kind->workerPoints.Append({20, 30, 4, false});
    std::vector<RandomGenerationNPC*> spots;
    for (int32_t i = 0; i < 4; ++i)
    {
        // All four spots share kind 173 with one worker point and are placed 60 apart; each links
        // to goal 116 at creation.
        RandomGenerationNPC& spot = Place(CreateRandomGenerationNPC(1), kind, {400.0f + 60.0f * float(i), 300, 40, 30});
        spots.push_back(&spot);
        EXPECT_EQ(spot.goalLink.Slot(), goals.GetGoalItem(116).Slot());
    }
    RandomGenerationNPC& spot = *spots[0];
    Step();
    EXPECT_TRUE(spot.NormalSelectable);
    // Giving goal 124 a target makes it in progress, which withdraws the offer and makes the spot
    // neither clickable nor hittable.
    talk.target = 1;
    Step();
    EXPECT_FALSE(spot.NormalSelectable);
    EXPECT_FALSE(spot.hittable);
    talk.target = 0;
    Step();
    EXPECT_TRUE(spot.NormalSelectable);

    // Goal 119: the offered spot stays offered, a spot that was not waits out its delay.
    spot.active = false;
    Step();
    EXPECT_FALSE(spot.NormalSelectable);
    spot.active = true;
    // With goal 119 active, spots[1] was already offered and stays so, while the reactivated spot
    // waits out its delay first.
    tomahawk.target = 1;
    // Ten seconds at the start; shortened here so the level's clock stays far from its limits.
    EXPECT_EQ(spot.delay, 10.0f);
    spot.delay = 0.04f;
    Step(2);
    EXPECT_FALSE(spot.NormalSelectable);
    EXPECT_TRUE(spots[1]->NormalSelectable);
    Step(2);
    EXPECT_TRUE(spot.NormalSelectable);
    tomahawk.target = 0;

    // The search job: "action" at the spot, then "run" home; callbacks on the first worker only.
    ObjectInfo& row = BalanceRow("random generation point");
    row.peopleCost = 2;
    row.timeCost = 4.0f;
    spot.StartAction();
    auto& jobs = *dynamic_cast<GlobalTaskManager*>(level->workerQueue.Get());
    ASSERT_EQ(jobs.jobs.Count(), 1);
    auto& job = *dynamic_cast<GlobalTask*>(jobs.jobs.At(0).Get());
    ASSERT_EQ(job.workTasks.Count(), 2);
    for (int32_t i = 0; i < 2; ++i)
    {
        auto& group = *dynamic_cast<Task*>(job.workTasks.At(i).Get());
        ASSERT_EQ(group.subTasks.Count(), 2);
        auto& search = *dynamic_cast<Task*>(group.subTasks.At(0).Get());
        EXPECT_EQ(std::string(search.name.CStr()), "action");
        EXPECT_EQ(search.duration, 4.0f);
        // Only the first worker's "action" carries the progress callback, so the spot is asked
        // once per progress step, not once per worker.
        EXPECT_EQ(search.onProgress.IsSet(), i == 0);
        EXPECT_EQ(std::string(dynamic_cast<Task*>(group.subTasks.At(1).Get())->name.CStr()), "run");
    }

    // The hidden child and the level's list of the spots that may hold it.
    ObjectEditor* childKind = Kind(141, {}, 5);
    Handle<StaticNPC> child = CreateStaticNPC(childKind);
    ASSERT_FALSE(child->visible);
    Place(child, childKind, {0, 0, 10, 12});
    Handle<Fragment> axe = CreateFragment(nullptr);
    level->runnerNpc = child;
    level->runnerFragment = axe;
    level->npcRunners.Clear();
    for (RandomGenerationNPC* s : spots)
        level->npcRunners.Append(Handle<>::FromIndex(s->ownHandle));
    auto& search = *dynamic_cast<Task*>(dynamic_cast<Task*>(job.workTasks.At(0).Get())->subTasks.At(0).Get());
    // At 2.0 of a 4-second search the callback only stores the fraction 0.5 in WorkTimer; half is
    // not yet past it.
    search.elapsed = 2.0f;
    spot.OnSearchProgress(Handle<>::FromIndex(search.ownHandle));
    EXPECT_EQ(spot.WorkTimer, 0.5f);
    EXPECT_TRUE(spot.active);
    search.elapsed = 2.2f;
    // At 2.2, past half, the spot asks the level. With four spots listed it only removes itself,
    // leaving 3, and the child stays hidden.
    spot.OnSearchProgress(Handle<>::FromIndex(search.ownHandle));
    // Four spots listed: this one only leaves the list.
    EXPECT_FALSE(spot.active);
    EXPECT_FALSE(child->visible);
    EXPECT_EQ(level->npcRunners.Count(), 3);
    // The search done callback frees the spot (WorkTimer -1) and drops its goal.
    spot.OnSearchDone(Handle<>());
    EXPECT_EQ(spot.WorkTimer, -1.0f);
    EXPECT_EQ(spot.goalLink.Get(), nullptr);

    // The last listed spot holds the child.
    level->npcRunners.Clear();
    level->npcRunners.Append(Handle<>::FromIndex(spots[2]->ownHandle));
    // The same task handle is reused only to give the callback its elapsed time; with this spot as
    // the only one listed, the child is revealed here.
    spots[2]->OnSearchProgress(Handle<>::FromIndex(search.ownHandle));
    EXPECT_TRUE(child->visible);
    EXPECT_FALSE(spots[2]->active);

    // The level's runner handles are cleared so they do not outlive this test's objects.
    level->runnerNpc = Handle<>();
    level->runnerFragment = Handle<>();
    level->npcRunners.Clear();
}
} // namespace
