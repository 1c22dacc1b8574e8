/*
 * Tests the level-win sequence: what the completion manager's Start stops and starts, when the
 * label and the result dialog appear, where fireworks go off, and how the label's letters fall
 * into place. SetUp writes the effect sounds, a sound script, an Ogg for the result music, a
 * particle effect and the bonus-bar and shop pictures into the test folder. It then rebuilds the
 * sound manager, installs an ambient sound manager and makes a new player current. Each test
 * creates and starts a manager through Win, then drives it with Update in fixed kStep steps. It
 * reads the results from the level's object list and the sound manager's channels. The last test
 * instead plays a whole map level.
 */
#include "game/hud/LevelCompletedManager.h"

#include "core/MemoryManager.h"
#include "core/Random.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/ambience/Firework.h"
#include "game/gui/PauseMenu.h"
#include "game/hud/BonusBar.h"
#include "game/hud/LevelCompletedDialog.h"
#include "game/hud/LevelCompletedLabel.h"
#include "game/hud/ShopDialog.h"
#include "game/hud/TutorialManager.h"
#include "game/metadata/views/LevelViews.h"
#include "game/screens/Player.h"
#include "testkit/GameFontWriter.h"
#include "testkit/SoundWriters.h"

#include "HudTestSupport.h"
#include "game/app/GameRunFixture.h"
#include "testkit/DrawnPicture.h"
#include "testkit/ShopPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace Game;

using hudtest::kStep;

// An object that counts the pointer leaving it.
class Hovered : public GameObject
{
public:
    // Counts every call; the Start test expects exactly one when the win clears the hovered
    // object.
    void OnMouseLeave() override { ++left; }
    int left = 0;
};

// The completion sequence on the fixture level: the result music as a short Ogg, the finish and
// firework sounds, a big font for the label, the result dialog's pictures, a current player.
class LevelCompletionTest : public hudtest::HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        ResetSoundDevice();
        // One second of mono 8-bit audio (22050 samples at 22050 Hz), shared by every effect file
        // written below.
        const auto wav = soundtest::MakeWav(1, 22050, 8, std::vector<uint8_t>(22050, 0xA0));
        // Each section names its file under sfx with a backslash, the same form the picture
        // lookups in this file use.
        std::string script = "[button_click]\nname=sfx\\click.wav\n";
        for (const char* name : {"game_finished", "firework", "loop"})
        {
            folder.Put(std::string("sfx/") + name + ".wav", std::string(wav.begin(), wav.end()));
            script += std::string("[") + name + "]\nname=sfx\\" + name + ".wav\n";
        }
        folder.Put("data/sound.ini", script);
        // One second of a 440 Hz sine, encoded as Ogg, serves as the result music.
        const auto ogg = soundtest::EncodeOgg(1, 22050, soundtest::Sine(1, 22050, 22050, 440.0));
        folder.Put("data/music/Music_Level_Completed.ogg", std::string(ogg.begin(), ogg.end()));
        GuiTest::Put("data/particles/level_completed.pyro", prestest::Effect(0.3f));
        for (const char* name : {"progress_bar_side_empty", "progress_bar_side_full", "progress_bar_shine",
                                 "progress_bar_empty", "progress_bar_full"})
            AddImage(std::string("data\\images\\gui\\progress_bar\\bonus_bar\\") + name, 0, 0, 8, 8);
        // The shop's pictures.
        for (const char* name : {"help_arrow", "help_background", "help_border", "help_corner", "item_corner_inactive",
                                 "item_background_inactive", "item_lock", "item_corner_normal",
                                 "item_background_normal", "item_corner_selected", "item_background_selected",
                                 "item_frame_selected", "druid_text_back"})
            AddImage(std::string("data\\images\\gui\\shop\\") + name, 0, 0, 16, 16);
        // The sound manager is rebuilt only after sound.ini and the wav files exist, so named
        // lookups such as GetSound("loop") find the new sections.
        RemakeSoundManager();
        LabelText(u"Done");

        ambience = CreateAmbientSoundManager();
        game->ambientSoundManager = ambience;
        player = CreatePlayer();
        game->players.Append(player);
        game->currentPlayer = player;
        MakePanel();
        level->loaded = true;
        // A fixed seed makes the random draws repeatable; the fireworks test replays them from a
        // seed it saves before each step.
        gMemoryManager->randomSeed = 1234;
    }
    void TearDown() override
    {
        manager = Handle<LevelCompletedManager>();
        level->completedManager = Handle<>();
        game->ambientSoundManager = Handle<>();
        ambience = Handle<AmbientSoundManager>();
        // The result music outlives no test: its sound goes with the sound library.
        ClearSoundInstanceTable();
        game->currentPlayer = Handle<Player>();
        game->players.Clear();
        player = Handle<Player>();
        HudTest::TearDown();
    }

    // Updates the existing "level completed label" entry in place and inserts one only if none
    // exists, so a test can change the text more than once without adding a duplicate key.
    void LabelText(const char16_t* text)
    {
        if (StringInfo* info = game->strings.TryFind(PoolString("level completed label")))
        {
            info->text = PoolWString(text);
            return;
        }
        game->strings.Insert(PoolString("level completed label"), StringInfo(PoolWString(text)));
    }

    // The win as the level's step starts it.
    LevelCompletedManager& Win()
    {
        // The manager is held by the fixture and by level->completedManager, and it is a level
        // object before Start runs, so the returned reference stays valid until TearDown drops the
        // handles.
        manager = CreateLevelCompletedManager();
        level->completedManager = manager;
        level->AddObject(manager);
        manager->Start();
        return *manager.Get();
    }

    // Collects every level object that casts to T, in list order; the tests use it to count
    // fireworks, labels and dialogs.
    template <class T> std::vector<T*> OnLevel()
    {
        std::vector<T*> out;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* object = dynamic_cast<T*>(level->ObjectAt(i)))
                out.push_back(object);
        return out;
    }

    // Every channel holding a sound of that name counts once; empty channels and channels without
    // an engine sound are skipped.
    static int Plays(const char* name)
    {
        int n = 0;
        for (int32_t i = 0; i < gSoundManager->channels.Count(); ++i)
            if (SoundChannel* channel = gSoundManager->channels.ItemAt(i).Get(); channel && channel->engineSound)
                n += std::string(channel->engineSound->name.c_str()) == name;
        return n;
    }

    Handle<AmbientSoundManager> ambience;
    Handle<Player> player;
    Handle<LevelCompletedManager> manager;
};

TEST_F(LevelCompletionTest, StartStopsTheLevelsLifeAndSwitchesToTheResultMusicOnce)
{
    // The tutorial, an active bonus bar and a hovered object give Start something to remove,
    // switch off and leave.
    Handle<TutorialManager> tutorial = CreateTutorialManager();
    level->tutorialManager = tutorial;
    level->AddObject(tutorial);
    PoolArray<Handle<>> none;
    Handle<BonusBar> bar = CreateBonusBar(none);
    bar->active = 1;
    gui->bonusBar = bar;
    Handle<Hovered> hovered = CreateObject<Hovered>();
    level->AddObject(hovered);
    level->hoveredObject = hovered;
    // Two loops of the same sound: one acts as the level's music, the other as an entry in the
    // ambient effects list.
    ChannelRef oldMusic = GetSound(PoolString("loop"))->Play(true);
    ambience->music = oldMusic;
    ChannelRef call = GetSound(PoolString("loop"))->Play(true);
    ambience->effects.Append(call);

    LevelCompletedManager& m = Win();
    // A second Start on a manager already started by Win. The checks below (stage 0, one
    // game_finished play, one voice) show that the second call repeats nothing.
    m.Start();
    EXPECT_TRUE(m.started);
    EXPECT_EQ(m.stage, 0);
    // The tutorial leaves both the object list and the level's handle.
    EXPECT_EQ(level->objects.IndexOf(Handle<>(tutorial.Slot(), true)), -1);
    EXPECT_EQ(level->tutorialManager.Get(), nullptr);
    EXPECT_EQ(bar->active, 0);
    EXPECT_EQ(hovered->left, 1);
    EXPECT_EQ(level->hoveredObject.Get(), nullptr);
    // The level's music and animal calls are stopped, the result music loops in their place.
    EXPECT_FALSE(sndIsPlaying(oldMusic->engineSound));
    EXPECT_FALSE(sndIsPlaying(call->engineSound));
    EXPECT_EQ(ambience->effects.Count(), 0);
    ASSERT_NE(ambience->music.Get(), nullptr);
    EXPECT_NE(ambience->music.Get(), oldMusic.Get());
    EXPECT_TRUE(sndIsPlaying(ambience->music->engineSound));
    EXPECT_EQ(Plays("game_finished"), 1);
    ASSERT_EQ(ambience->voices.Count(), 1);
    EXPECT_EQ(std::string(ambience->voices.ItemAt(0)->engineSound->name.c_str()), "game_finished");
    EXPECT_TRUE(level->inputRestricted);
}

TEST_F(LevelCompletionTest, TheLabelComesAtTwoSecondsAndTheDialogAtFourEvenWhilePaused)
{
    testkit::PutShopAnimations();
    Handle<ShopDialog> shop = CreateShopDialog();
    gui->shopDialog = shop;
    shop->Open();
    LevelCompletedManager& m = Win();
    EXPECT_FALSE(shop->isOpen);
    // Time is stopped only after the win, so the label and dialog timings below come from the
    // manager's own Update, not from level time.
    level->timeStopped = true;
    float t = 0.0f;
    float labelAt = -1.0f, dialogAt = -1.0f;
    // Stops at the first step that shows a dialog, with a cap of 300 steps. labelAt and dialogAt
    // take t from before the step is added, which is why the tolerances are one and two steps.
    for (int i = 0; i < 300 && dialogAt < 0.0f; ++i)
    {
        m.Update(kStep);
        if (labelAt < 0.0f && m.label.Get() != nullptr)
            labelAt = t;
        if (m.dialog.Get() != nullptr)
            dialogAt = t;
        // Input stays restricted through stages 0 and 1 and is released once the stage reaches 2.
        EXPECT_EQ(level->inputRestricted, m.stage < 2);
        t += kStep;
    }
    EXPECT_NEAR(labelAt, 2.0f, kStep);
    EXPECT_NEAR(dialogAt, 4.0f, 2.0f * kStep);
    auto* label = dynamic_cast<LevelCompletedLabel*>(m.label.Get());
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->showing);
    EXPECT_EQ(OnLevel<LevelCompletedLabel>().size(), 1u);
    auto* dialog = dynamic_cast<LevelCompletedDialog*>(m.dialog.Get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isOpen);
    EXPECT_FALSE(dialog->bonus);
    EXPECT_TRUE(level->timeStopped);
    EXPECT_EQ(OnLevel<LevelCompletedDialog>().size(), 1u);
    // A closed shop is left alone.
    testkit::PutShopAnimations();
    Handle<ShopDialog> closed = CreateShopDialog();
    gui->shopDialog = closed;
    // The first manager leaves the level and the level's handle before the second Win, which
    // replaces the fixture's handle.
    level->RemoveObject(manager);
    level->completedManager = Handle<>();
    Win();
    EXPECT_FALSE(closed->isOpen);
}

TEST_F(LevelCompletionTest, FireworksComeAtEachTenthOfASecondInTheirRegions)
{
    struct Region
    {
        float x0, x1, y0, y1;
    };
    // Six screen regions as x0, x1, y0, y1. Only the last region has a fractional x0 (361.33), so
    // the lower x check below compares against its floor.
    const Region regions[] = {{40, 321, 40, 364},  {361, 662, 40, 364},  {702, 984, 40, 364},
                              {40, 321, 404, 728}, {702, 984, 20, 728}, {361.33f, 702, 20, 344}};
    // An empty text leaves the label without letters, which keeps letter setup out of the random
    // draws the loop replays.
    LabelText(u"");
    LevelCompletedManager& m = Win();
    // Indexed by the manager's stage after the step (0, 1 or 2), so each firework counts toward
    // the stage in which it appeared.
    std::vector<int32_t> perStage(3, 0);
    for (int i = 0; i < 300; ++i)
    {
        const size_t before = OnLevel<Firework>().size();
        const uint32_t seedBefore = gMemoryManager->randomSeed;
        m.Update(kStep);
        const auto fireworks = OnLevel<Firework>();
        if (fireworks.size() == before)
            continue;
        // At most one firework may appear in a single step.
        ASSERT_EQ(fireworks.size(), before + 1);
        ++perStage[size_t(m.stage)];
        // Replays the draws: region, delay, x, y.
        gMemoryManager->randomSeed = seedBefore;
        const Region& r = regions[RandomInt(0, 5)];
        const float delay = RandomFloat(0.0f, 1.2f);
        const Firework& f = *fireworks.back();
        EXPECT_EQ(f.delay, delay);
        EXPECT_GE(f.particles->offsetX, std::floor(r.x0));
        EXPECT_LE(f.particles->offsetX, r.x1);
        EXPECT_GE(f.particles->offsetY, r.y0);
        EXPECT_LE(f.particles->offsetY, r.y1);
        EXPECT_EQ(f.layer, 700);
    }
    // About ten a second for 2 s in each of the first two stages, none once the dialog is up.
    EXPECT_NEAR(perStage[0], 20, 1);
    EXPECT_NEAR(perStage[1], 20, 1);
    EXPECT_EQ(perStage[2], 0);
}

TEST_F(LevelCompletionTest, AFireworkBurstsAfterItsDelayAndLeavesOneStepLater)
{
    const IntPoint point{100, 200};
    // A firework at (100, 200) with a 0.05 s delay.
    Handle<Firework> firework = CreateFirework(&point, 0.05f);
    Firework& f = *firework.Get();
    EXPECT_EQ(OnLevel<Firework>().size(), 1u);
    int steps = 0;
    while (!f.particles->started && steps < 10)
    {
        f.Update(kStep);
        ++steps;
    }
    // The delay takes four kStep updates to pass; only then do the particles start and the
    // firework sound play.
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(Plays("firework"), 1);
    // One Update after the burst, the firework has left the level.
    f.Update(kStep);
    EXPECT_TRUE(OnLevel<Firework>().empty());
}

TEST_F(LevelCompletionTest, TheLabelsLettersDropAndBounceIntoPlace)
{
    LevelCompletedManager& m = Win();
    // 120 steps are enough for the label to exist; the test needs only the label, not its final
    // state.
    for (int i = 0; i < 120; ++i)
        m.Update(kStep);
    auto* label = dynamic_cast<LevelCompletedLabel*>(m.label.Get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->layer, 520);
    ASSERT_EQ(label->letters.Count(), 4);
    // Centred on a 1024-pixel width for a text 40 pixels wide.
    EXPECT_EQ(label->x, (1024.0f - 40.0f) / 2.0f);
    for (int32_t i = 0; i < 4; ++i)
    {
        // Each letter starts 100 to 220 pixels (in steps of 10) above the label's y, plus the
        // label's height.
        const float above = label->y - label->letters.ItemAt(i).y;
        EXPECT_GE(above, label->height + 100.0f);
        EXPECT_LE(above, label->height + 220.0f);
        EXPECT_EQ(std::fmod(above - label->height, 10.0f), 0.0f);
    }

    // Frozen while fully transparent.
    const float start = label->letters.ItemAt(0).y;
    label->showing = false;
    label->Update(kStep);
    EXPECT_EQ(label->letters.ItemAt(0).y, start);
    label->showing = true;

    // Fades in at 2 per second; lands with bounces of 750, 375 and 187.5 px/s and stays.
    label->Update(0.25f);
    EXPECT_NEAR(label->fade, 0.5f, 1e-6f);
    std::vector<float> bounces;
    for (int i = 0; i < 400; ++i)
    {
        const int32_t before = label->letters.ItemAt(0).bounceCount;
        label->Update(kStep);
        if (label->letters.ItemAt(0).bounceCount != before)
            bounces.push_back(label->letters.ItemAt(0).speedY);
    }
    // The letter's speed is recorded each time its bounce count changes: each bounce halves it,
    // and the fourth change records 93.75. After that, one more Update leaves y unchanged.
    const std::vector<float> expected = {750.0f, 375.0f, 187.5f, 93.75f};
    EXPECT_EQ(bounces, expected);
    const float settled = label->letters.ItemAt(0).y;
    label->Update(kStep);
    EXPECT_EQ(label->letters.ItemAt(0).y, settled);
    EXPECT_GE(settled, label->y);
    EXPECT_LT(settled, label->y + 15.0f);

    // Settled glyphs are drawn at whole pixels.
    label->letters.ItemAt(0).y = 300.6f;
    label->letters.ItemAt(0).x = 10.4f;
    label->Draw(*queue);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].x, 10.0f);
    EXPECT_EQ(boxes[0].y, 300.0f);
    // With the bounce count set back to 2, the letter counts as moving again and is drawn at its
    // exact y.
    label->letters.ItemAt(0).bounceCount = 2;
    label->Draw(*queue);
    EXPECT_NEAR(Boxes()[0].y, 300.6f, 1e-3f);

    // An empty text has no letters.
    LabelText(u"");
    // Built after LabelText(u""), so the new label reads the empty text: it has no letters, and
    // its Update and Draw produce no glyph boxes.
    Handle<LevelCompletedLabel> empty = CreateLevelCompletedLabel();
    EXPECT_EQ(empty->letters.Count(), 0);
    empty->showing = true;
    empty->Update(kStep);
    empty->Draw(*queue);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(LevelCompletionTest, TheMenuButtonOpensNoPauseMenuOnceTheLevelIsWon)
{
    LevelCompletedManager& m = Win();
    // 59 steps into the win, before the dialog exists, the menu toggle is tried.
    for (int i = 0; i < 59; ++i)
        m.Update(kStep);
    gui->TogglePauseMenu(Handle<>());
    auto* menu = dynamic_cast<PauseMenu*>(gui->pauseMenu.Get());
    // Either no pause menu was made or it stays closed.
    EXPECT_TRUE(menu == nullptr || !menu->isOpen);
    for (int i = 0; i < 200; ++i)
        m.Update(kStep);
    ASSERT_NE(m.dialog.Get(), nullptr);
    // Once the dialog is up, the player's stats for this level hold a rating of at least 1.
    EXPECT_GE(player->GetLevelStats(level->levelNumber)->Rating, 1);
}

// A sample level won with the typed code: the sparkles of the fireworks and of the stars landing
// in their slots show, and are gone while the result dialog stays open, each burst over once its
// particles are.
class WinSparklesRunTest : public gamerun::GameRunTest
{
protected:
    // The particle objects of the file on the level that draw something in the next frame.
    int SparklesDrawn(Level& level, const std::string& file)
    {
        // The recorder is armed only for these checks, so the frames run between them record
        // nothing.
        int drawn = 0;
        recorder.armed = true;
        for (ParticlesObject* effect : All<ParticlesObject>(level))
            if (effect->fileName.CStr() == file && !testkit::DrawnPictureOf(level, *effect, recorder).Empty())
                ++drawn;
        recorder.armed = false;
        return drawn;
    }
    const std::string fireworks = "data\\particles\\level_completed.pyro";
    const std::string starLanded = "data\\particles\\bigstar_end.pyro";
};

TEST_F(WinSparklesRunTest, TheSparklesEndAndTheResultDialogShowsWhole)
{
    Level* level = OpenFromTheMap(36);
    ASSERT_NE(nullptr, level);
    // Each character of the code goes to the game as an appMsgChar message.
    for (char c : std::string("victoria"))
        HandleGameMessage(appMsgChar, int32_t(c), 0);
    int mostFireworks = 0;
    // Up to 600 frames until the result dialog appears, keeping the highest number of firework
    // effects drawing in any frame.
    ASSERT_TRUE(RunUntil(
        [&]
        {
            mostFireworks = std::max(mostFireworks, SparklesDrawn(*level, fireworks));
            return ResultDialog(*level) != nullptr;
        },
        600));
    EXPECT_GT(mostFireworks, 0);
    // The last burst of the show goes off within a second and a quarter of the dialog's start and
    // fades in about one more; the stars land one after another; the dialog then stays open for as
    // long as the player reads it.
    ASSERT_NE(nullptr, NextButtonOf(*ResultDialog(*level)));
    int mostStars = 0;
    // 360 frames after the dialog opens. Star sparkles are sampled every sixth frame, and at frame
    // 30 no firework may still draw.
    for (int i = 1; i <= 360; ++i)
    {
        Frame();
        if (i % 6 == 0)
            mostStars = std::max(mostStars, SparklesDrawn(*level, starLanded));
        if (i == 30)
            EXPECT_EQ(0, SparklesDrawn(*level, fireworks));
    }
    EXPECT_GT(mostStars, 0);
    EXPECT_EQ(0, SparklesDrawn(*level, fireworks));
    EXPECT_EQ(0, SparklesDrawn(*level, starLanded));
    EXPECT_NE(nullptr, ResultDialog(*level));
}
} // namespace
