/*
 * Tests the result dialog: experience booked by stars, saved best results and unlocked levels, the
 * Next, Restart and Escape keys, the drop animation with its time-panel freeze, the point count
 * and its sounds, bonus-level rows, the text field's pieces and the stars flying into their slots.
 * SetUp writes one-second sounds plus a star_fly sound of flyLength seconds, three 20 x 24 diamond
 * icons and a named current player. It also sets points for the three win events and the star time
 * limits 100, 150 and 200 s. Win sets the level time, marks the level completed, steps the time
 * panel, then creates a manager and opens its dialog. Tests then step the dialog with Update.
 */
#include "game/hud/LevelCompletedDialog.h"

#include "game/app/Players.h"
#include "game/gui/Button.h"
#include "game/hud/LevelCompletedManager.h"
#include "game/hud/LevelCompletedStar.h"
#include "game/hud/LevelCompletedStarSlot.h"
#include "game/hud/TimePanel.h"
#include "game/level/ExpirienceManager.h"
#include "game/metadata/views/LevelViews.h"
#include "game/screens/Player.h"
#include "testkit/GameFontWriter.h"

#include "HudTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace Game;

using hudtest::kStep;

// The result dialog on the fixture level: a named current player, the points of the three win
// deeds, the dialog's pictures and sounds, the time panel's limits 100, 150 and 200 s.
class LevelResultTest : public hudtest::HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        ResetSoundDevice();
        std::string script = "[button_click]\nname=sfx\\click.wav\n";
        for (const char* name : {"points_count", "game_star_1", "game_star_2", "game_star_3", "star_start", "star_end"})
            script += Sound(name, 1.0f);
        script += Sound("star_fly", flyLength);
        folder.Put("data/sound.ini", script);
        RemakeSoundManager();

        for (const char* icon : {"data\\images\\gui\\dialog_window\\diamond", "data\\images\\gui\\dialog_window\\diamond2",
                                 "data\\images\\gui\\dialog_window\\diamond3"})
            AddImage(icon, 0, 0, 20, 24);

        player = CreatePlayer();
        player->Name = PoolWString(u"Ann");
        game->players.Append(player);
        game->currentPlayer = player;
        experience().pointsTable.Insert(PoolString("event_level_completed"), 100);
        experience().pointsTable.Insert(PoolString("event_level_brilliant"), 50);
        experience().pointsTable.Insert(PoolString("event_level_good"), 20);
        // Star limits for level entry 0: 50 s earns 3 stars, 120 s earns 2 and 160 s earns 1, as
        // the cases below expect.
        float* times = game->levels.levels.At(0).normalStarTimes;
        times[0] = 100.0f;
        times[1] = 150.0f;
        times[2] = 200.0f;
        MakePanel();
        level->loaded = true;
        // countTick is static, so it is set here and restored in TearDown to keep one test's value
        // out of the next.
        LevelCompletedDialog::countTick = 0.1f;
    }
    void TearDown() override
    {
        dialog = Handle<LevelCompletedDialog>();
        level->completedManager = Handle<>();
        game->currentPlayer = Handle<Player>();
        game->players.Clear();
        player = Handle<Player>();
        LevelCompletedDialog::countTick = 0.1f;
        HudTest::TearDown();
    }

    std::string Sound(const char* name, float seconds)
    {
        // seconds times 22050 bytes of mono 8-bit audio at 22050 Hz; flyLength 2.0 gives 44100
        // samples.
        const auto wav = soundtest::MakeWav(1, 22050, 8, std::vector<uint8_t>(size_t(22050 * seconds), 0xA0));
        folder.Put(std::string("sfx/") + name + ".wav", std::string(wav.begin(), wav.end()));
        return std::string("[") + name + "]\nname=sfx\\" + name + ".wav\n";
    }

    ExpirienceManager& experience() { return *game->expirienceManager.Get(); }
    TimePanel& timePanel() { return *dynamic_cast<TimePanel*>(panel->timePanel.Get()); }

    // The dialog of a win at the level time, as the completion sequence makes it.
    LevelCompletedDialog& Win(float time, bool bonus = false)
    {
        level->levelTime = time;
        level->completed = true;
        timePanel().Update(kStep);
        Handle<LevelCompletedManager> manager = CreateLevelCompletedManager();
        level->completedManager = manager;
        // The manager holds the dialog, and so does the fixture, which later removes it from the
        // level between cases.
        dialog = CreateLevelCompletedDialog(uint8_t(bonus ? 1 : 0));
        manager->dialog = dialog;
        level->AddObject(dialog);
        dialog->Open();
        return *dialog.Get();
    }

    // The names of every sound played so far, in order.
    static std::vector<std::string> Played()
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < gSoundManager->channels.Count(); ++i)
            if (SoundChannel* channel = gSoundManager->channels.ItemAt(i).Get(); channel && channel->engineSound)
                names.push_back(channel->engineSound->name.c_str());
        return names;
    }
    static int Count(const std::vector<std::string>& names, const char* name)
    {
        return int(std::count(names.begin(), names.end(), std::string(name)));
    }

    // The first profile of "players.xml" as saved; none without the file.
    Handle<Player> Saved()
    {
        PoolArray<Handle<>> saved;
        const Handle<Player> current = game->currentPlayer;
        LoadPlayers(saved);
        game->currentPlayer = current;
        return saved.Count() > 0 ? Handle<Player>(saved.At(0).Slot(), true) : Handle<Player>();
    }

    // The stars flying on the level.
    std::vector<LevelCompletedStar*> Stars()
    {
        std::vector<LevelCompletedStar*> out;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* star = dynamic_cast<LevelCompletedStar*>(level->ObjectAt(i)))
                out.push_back(star);
        return out;
    }

    LevelCompletedStarSlot& Slot(int32_t i) { return *dynamic_cast<LevelCompletedStarSlot*>(dialog->starSlots.At(i).Get()); }

    // Read by Sound in SetUp, so StarGrowthTest assigns it before calling the base SetUp.
    float flyLength = 2.0f;
    Handle<Player> player;
    Handle<LevelCompletedDialog> dialog;
};

TEST_F(LevelResultTest, TheWinBooksExperienceByItsStars)
{
    const struct
    {
        float time;
        bool bonus;
        int32_t points, stars;
    } cases[] = {{50.0f, false, 150, 3}, {120.0f, false, 120, 2}, {160.0f, false, 100, 1}, {50.0f, true, 0, 0}};
    for (const auto& c : cases)
    {
        // Reset per case so that each case's booking is measured alone.
        experience().levelPoints = 0;
        if (c.bonus)
        {
            MetadataNative::gMetadata.Level.Level_Bonus_Settings.Level_Bonus = true;
            level->metadata = CreateMetadataLevel(&MetadataNative::gMetadata.Level);
        }
        const LevelCompletedDialog& d = Win(c.time, c.bonus);
        EXPECT_EQ(experience().levelPoints, c.points) << c.time;
        EXPECT_EQ(d.stars, c.stars) << c.time;
        EXPECT_EQ(d.starSlots.Count(), c.bonus ? 0 : 3);
        level->RemoveObject(dialog);
    }
    level->metadata = Handle<>();
}

TEST_F(LevelResultTest, ResultsKeepTheBestAndOpenTheNextLevels)
{
    const struct
    {
        int32_t number;
        float time;
        int32_t allThreeFrom, allThreeTo; // levels set to 3 stars before the win
        int32_t rating, points;
        float bestTime;
        std::vector<int32_t> opened, closed;
    } cases[] = {
        // A worse replay of a level already at 3 stars, 500 points and 30 s keeps them.
        {5, 160.0f, 5, 5, 3, 500, 30.0f, {6}, {7}},
        {5, 120.0f, 0, -1, 2, 120, 120.0f, {6}, {7, 41}},
        {10, 50.0f, 1, 9, 3, 150, 50.0f, {11, 41}, {42}},
        {10, 50.0f, 2, 9, 3, 150, 50.0f, {11}, {41}},
        {40, 50.0f, 31, 39, 3, 150, 50.0f, {44}, {41}},
        {40, 160.0f, 31, 39, 1, 100, 160.0f, {}, {41, 44}},
    };
    // Rating -1 means locked and 0 opened. Level 10 opens 41 only when levels 1 to 9 all have 3
    // stars; starting at 2 leaves 41 locked. Level 40 opens 44 with 31 to 39 at 3 stars and a
    // 3-star win, but not with a 1-star win.
    for (const auto& c : cases)
    {
        // A fresh player per case, so earlier results cannot open or raise any level.
        Handle<Player> fresh = CreatePlayer();
        fresh->Name = PoolWString(u"Ann");
        game->players.Clear();
        game->players.Append(fresh);
        game->currentPlayer = fresh;
        player = fresh;
        // The level-5 replay case seeds a stronger prior result instead of a range of 3-star
        // levels.
        if (c.number == 5 && c.allThreeFrom == 5)
        {
            Handle<LevelStats> prior = player->GetLevelStats(5);
            prior->Rating = 3;
            prior->Points = 500;
            prior->Time = 30.0f;
        }
        else
            for (int32_t n = c.allThreeFrom; n <= c.allThreeTo; ++n)
                player->GetLevelStats(n)->Rating = 3;
        experience().levelPoints = 0;
        level->levelNumber = c.number;
        Win(c.time);
        const Handle<LevelStats> won = player->GetLevelStats(c.number);
        EXPECT_EQ(won->Rating, c.rating) << c.number;
        EXPECT_EQ(won->Points, c.points) << c.number;
        EXPECT_EQ(won->Time, c.bestTime) << c.number;
        for (int32_t n : c.opened)
            EXPECT_EQ(player->GetLevelStats(n)->Rating, 0) << c.number << " opens " << n;
        for (int32_t n : c.closed)
            EXPECT_EQ(player->GetLevelStats(n)->Rating, -1) << c.number << " keeps " << n << " locked";
        // The profile read back from players.xml must match the rating and best time kept in
        // memory.
        const Handle<Player> saved = Saved();
        ASSERT_NE(saved.Get(), nullptr);
        EXPECT_EQ(saved->GetLevelStats(c.number)->Rating, c.rating);
        EXPECT_EQ(saved->GetLevelStats(c.number)->Time, c.bestTime);
        level->RemoveObject(dialog);
    }

    // A bonus level only raises itself to 0.
    Handle<Player> fresh = CreatePlayer();
    game->players.Clear();
    game->players.Append(fresh);
    game->currentPlayer = fresh;
    player = fresh;
    level->levelNumber = 41;
    // Level 41 as a bonus level: it rises to 0, and the next level stays locked.
    Win(50.0f, true);
    EXPECT_EQ(player->GetLevelStats(41)->Rating, 0);
    EXPECT_EQ(player->GetLevelStats(42)->Rating, -1);
}

TEST_F(LevelResultTest, NextShowsTheChapterComicRestartReplaysAndEscapeDoesNothing)
{
    const struct
    {
        int32_t level, screen, comic;
    } cases[] = {{10, 3002, 1}, {19, 3003, 2}, {30, 3004, 3}, {40, 3005, 4}, {7, 2000, -1}};
    for (const auto& c : cases)
    {
        level->levelNumber = c.level;
        LevelCompletedDialog& d = Win(50.0f);
        // Reset so the checks see only what the keys set.
        game->requestedScreen = NoScreenRequest;
        game->fade = -1.0f;
        // Renamed after Win; the saved profile shows the new name only if Enter saves.
        player->Name = PoolWString(u"Bob");
        // Key 27 leaves the dialog open and requests nothing; key 13 then requests the screen and
        // sets fade to 0.
        d.OnKeyDown(27, 0);
        EXPECT_TRUE(d.isOpen);
        EXPECT_EQ(game->requestedScreen, NoScreenRequest);
        d.OnKeyDown(13, 0);
        EXPECT_EQ(game->requestedScreen, c.screen) << c.level;
        EXPECT_EQ(game->fade, 0.0f);
        if (c.comic >= 0)
        {
            EXPECT_EQ(player->GetCurrentStats()->ComicsUnlocked.At(c.comic), 1) << c.level;
        }
        EXPECT_EQ(hudtest::Narrow(Saved()->Name), "Bob");
        level->RemoveObject(dialog);
        player->Name = PoolWString(u"Ann");
    }
    level->levelNumber = 12;
    LevelCompletedDialog& d = Win(50.0f);
    player->Name = PoolWString(u"Cid");
    d.OnRestartClicked(Handle<>());
    EXPECT_EQ(game->requestedScreen, 112);
    // Restart requests screen 112 for level 12, but the saved name stays the old one, so the
    // rename made after Win is not saved.
    EXPECT_EQ(hudtest::Narrow(Saved()->Name), "Ann");
}

TEST_F(LevelResultTest, TheDialogDropsBouncesAndFreezesTheTimePanelOnce)
{
    LevelCompletedDialog& d = Win(120.0f);
    std::vector<float> landings;
    float t = 0.0f;
    float lastY = 0.0f;
    // Steps until counting begins, at most 3 s. Each bounce-count change logs its time and the
    // dialog's y, and the time panel must not freeze before counting starts.
    while (!d.counting && t < 3.0f)
    {
        const int32_t before = d.drop.bounceCount;
        EXPECT_FALSE(timePanel().frozen);
        d.Update(kStep);
        t += kStep;
        if (d.drop.bounceCount != before)
        {
            landings.push_back(t);
            lastY = d.y;
        }
        const float sw = Slot(0).width;
        for (int32_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(Slot(i).y, std::trunc(d.y + 85.0f));
            // The three slots of width sw, with 20 between them, are centred in 555 pixels of the
            // dialog: the row is 3 sw + 40 wide, and each position is truncated.
            EXPECT_EQ(Slot(i).x, std::trunc((sw + 20.0f) * float(i) + (555.0f - (3.0f * sw + 40.0f)) / 2.0f + d.x));
        }
    }
    ASSERT_EQ(landings.size(), 4u);
    // Four landings, the last about 1.7 s after opening, with the dialog resting between 134 and
    // 140.
    EXPECT_NEAR(landings.back(), 1.7f, 0.1f);
    EXPECT_GE(lastY, 134.0f);
    EXPECT_LE(lastY, 140.0f);
    EXPECT_TRUE(timePanel().frozen);
    const float frozenAt = timePanel().frozenTime;
    for (int i = 0; i < 60; ++i)
    {
        d.Update(kStep);
        timePanel().Update(kStep);
    }
    // Frozen once: its count-up runs on instead of starting over.
    EXPECT_GT(timePanel().frozenTime, frozenAt + 10.0f);
}

TEST_F(LevelResultTest, TheCountReachesItsTargetsThenTheStarSoundPlaysOnce)
{
    const struct
    {
        float time;
        int32_t before, earned; // total before the level, points of the level
        const char* star;
    } cases[] = {{50.0f, 1000, 150, "game_star_3"}, {160.0f, 0, 100, "game_star_1"}, {120.0f, 30, 50, "game_star_2"}};
    for (const auto& c : cases)
    {
        experience().levelPoints = 0;
        experience().totalPoints = c.before;
        LevelCompletedDialog& d = Win(c.time);
        // Small amounts still count up (a share of 50 per step would round to nothing).
        experience().levelPoints = c.earned;
        experience().totalPoints = c.before + c.earned;
        d.counting = true;
        // Clears earlier channels so that Played sees only the sounds of the count.
        gSoundManager->ClearChannels();
        for (int i = 0; i < 400; ++i)
            d.Update(kStep);
        EXPECT_EQ(d.levelPointsShown, c.earned);
        EXPECT_EQ(d.totalPointsShown, c.before + c.earned);
        EXPECT_EQ(hudtest::Narrow(d.levelPointsLabel->text), std::to_string(c.earned));
        // The count's channel is released once both shown values reach their targets.
        EXPECT_FALSE(d.countChannel);
        const auto played = Played();
        EXPECT_EQ(Count(played, "points_count"), 1) << c.time;
        EXPECT_EQ(Count(played, c.star), 1) << c.time;
        EXPECT_EQ(Count(played, "game_star_3") + Count(played, "game_star_2") + Count(played, "game_star_1"), 1);
        level->RemoveObject(dialog);
    }
    // Nothing earned: no counting sound, no star sound.
    experience().pointsTable.Clear();
    experience().levelPoints = 0;
    LevelCompletedDialog& d = Win(50.0f);
    d.counting = true;
    gSoundManager->ClearChannels();
    for (int i = 0; i < 200; ++i)
        d.Update(kStep);
    EXPECT_TRUE(Played().empty());
}

TEST_F(LevelResultTest, ABonusLevelCountsItsRowsOneItemPerTick)
{
    auto& bonus = MetadataNative::gMetadata.Level.Level_Bonus_Settings;
    bonus.Level_Bonus = true;
    // Factors 5, 10 and 25 with diamond counts 2, 1 and 0 give 2 x 5 + 1 x 10 + 0 x 25 = 20, the
    // levelPoints set below.
    bonus.DiamonFactor1 = 5;
    bonus.DiamonFactor2 = 10;
    bonus.DiamonFactor3 = 25;
    level->metadata = CreateMetadataLevel(&MetadataNative::gMetadata.Level);
    level->levelNumber = 41;
    experience().diamondCount0 = 2;
    experience().diamondCount1 = 1;
    experience().diamondCount2 = 0;
    experience().levelPoints = 20;
    experience().totalPoints = 320;
    LevelCompletedDialog& d = Win(50.0f, true);
    EXPECT_TRUE(d.counting);
    EXPECT_EQ(hudtest::Narrow(d.row1Label->text), "0 X 5");
    EXPECT_EQ(hudtest::Narrow(d.row3Label->text), "0 X 25");
    // The total starts at 320 less the level's 20 and counts up to 320.
    EXPECT_EQ(d.totalPointsShown, 300);
    std::vector<std::string> rows;
    float t = 0.0f;
    for (int i = 0; i < 60; ++i)
    {
        d.Update(kStep);
        t += kStep;
        const std::string now = hudtest::Narrow(d.row1Label->text) + "|" + hudtest::Narrow(d.row2Label->text);
        if (rows.empty() || rows.back() != now)
            rows.push_back(now);
    }
    // One item per tick: row 1 goes 0, 1, 2, then row 2 goes to 1. Row 3 has no items and stays at
    // 0.
    const std::vector<std::string> expected = {"0 X 5|0 X 10", "1 X 5|0 X 10", "2 X 5|0 X 10", "2 X 5|1 X 10"};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(d.levelPointsShown, 20);
    EXPECT_EQ(d.totalPointsShown, 320);
    EXPECT_EQ(Count(Played(), "game_star_1") + Count(Played(), "game_star_2") + Count(Played(), "game_star_3"), 0);

    // The row icons stand by the level: 50 pixels further up and left on level 42.
    const auto iconAt = [&](int32_t number)
    {
        level->levelNumber = number;
        d.DrawContent(*queue);
        for (const Box& b : Boxes())
            if (b.w == 20.0f && b.h == 24.0f)
                return std::make_pair(b.x, b.y);
        return std::make_pair(-1.0f, -1.0f);
    };
    const auto at41 = iconAt(41);
    const auto at42 = iconAt(42);
    EXPECT_EQ(at41.first, d.x + 391.0f - 20.0f - 50.0f);
    // On level 41 the icon stands at dialog x + 391 - 20 - 50, y + 130 - 6; level 42 moves it 50
    // further left and up.
    EXPECT_EQ(at41.second, d.y + 130.0f - 6.0f);
    EXPECT_EQ(at42.first, at41.first - 50.0f);
    EXPECT_EQ(at42.second, at41.second - 50.0f);
    level->metadata = Handle<>();
}

TEST_F(LevelResultTest, TheTextFieldIsNineTurnedPieces)
{
    LevelCompletedDialog& d = Win(50.0f);
    Boxes();
    d.DrawContent(*queue);
    queue->Flush();
    grFlush();
    // Every quad's bounding rectangle; the separator comes first.
    std::vector<Box> quads;
    for (const auto& draw : device.draws)
        for (size_t i = 0; i + 5 < draw.vertices.size(); i += 6)
        {
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (size_t k = i; k < i + 6; ++k)
            {
                x0 = std::min(x0, std::round(draw.vertices[k].x));
                y0 = std::min(y0, std::round(draw.vertices[k].y));
                x1 = std::max(x1, std::round(draw.vertices[k].x));
                y1 = std::max(y1, std::round(draw.vertices[k].y));
            }
            quads.push_back({x0, y0, x1 - x0, y1 - y0, draw.vertices[i].diffuse});
        }
    device.ClearLog();
    ASSERT_EQ(quads.size(), 10u);
    // The field's box: at (d.x + 62, d.y + 160), 430 x 180. The expected list is four corners,
    // four edges and the centre, in that order.
    const float X = d.x + 62.0f, Y = d.y + 160.0f, W = 430.0f, H = 180.0f;
    const std::vector<Box> expected = {
        {X, Y, 8, 6, 0},                        {X + W - 8 + 1, Y - 1, 6, 8, 0},
        {X + W - 8, Y + H - 6, 8, 6, 0},        {X + 1, Y + H - 6 - 1, 6, 8, 0},
        {X + 8, Y, W - 16, 5, 0},               {X + W - 5, Y + 6, 5, H - 12, 0},
        {X + 8, Y + H - 6, W - 16, 5, 0},       {X, Y + 6, 5, H - 12, 0},
        {X + 8, Y + 6, W - 16, H - 12, 0},
    };
    for (size_t i = 0; i < expected.size(); ++i)
    {
        // Offset by one to skip the separator, which is drawn first.
        const Box& q = quads[i + 1];
        EXPECT_EQ(std::make_tuple(q.x, q.y, q.w, q.h),
                  std::make_tuple(expected[i].x, expected[i].y, expected[i].w, expected[i].h))
            << "piece " << i;
    }
}

TEST_F(LevelResultTest, AStarFliesItsPathSpinsGrowsAndFillsItsSlotOnce)
{
    Win(50.0f);
    LevelCompletedStarSlot& slot = Slot(1);
    Handle<GameObject> source = CreateObject<GameObject>();
    source->x = 30.7f;
    source->y = 40.2f;
    // Source at (30.7, 40.2); the first path point truncates it to (30, 40).
    Handle<LevelCompletedStar> star = CreateLevelCompletedStar(source, dialog->starSlots.At(1));
    star->arrivalTarget = dialog->starSlots.At(1);
    star->arrivalCallback = &LevelCompletedStarSlot::OnStarArrived;
    // Source corner, spline 3's two points, the slot's corner.
    ASSERT_EQ(star->spline->points.Count(), 4);
    EXPECT_EQ(star->spline->points.At(0).x, 30);
    EXPECT_EQ(star->spline->points.At(0).y, 40);
    EXPECT_EQ(star->spline->points.At(1).y, 300);
    EXPECT_EQ(star->spline->points.At(3).x, int32_t(slot.x));
    EXPECT_EQ(star->spline->points.At(3).y, int32_t(slot.y));
    EXPECT_EQ(star->layer, 711);
    EXPECT_EQ(star->particles->layer, 710);
    EXPECT_EQ(star->speed, 500.0f);
    EXPECT_EQ(star->scale, 10.0f / 40.0f);
    // After 0.5 s the speed is 625 (125 more than the start of 500). The spin is 0.5 x 16 pi, and
    // the scale is 0.25 + 0.5 / (2 - 1) = 0.75 for a 2 s fly sound.
    star->Update(0.5f);
    EXPECT_EQ(star->speed, 625.0f);
    EXPECT_NEAR(star->spin, 0.5f * kPi * 16.0f, 1e-3f);
    EXPECT_NEAR(star->scale, 0.25f + 0.5f / (2.0f - 1.0f), 1e-5f);

    int arrivals = 0;
    float t = 0.5f;
    // Steps the star and its slot together until the star hides, with a 10 s cap.
    while (star->visible && t < 10.0f)
    {
        star->Update(kStep);
        slot.Update(kStep);
        t += kStep;
    }
    EXPECT_FALSE(star->visible);
    EXPECT_EQ(slot.filled, 1);
    EXPECT_EQ(Count(Played(), "star_end"), 1);
    // The burst started by the first arrival; the check below requires it to be the only one.
    arrivals += slot.arrivalParticles->started;
    // The star shows within 0.05 s.
    for (int i = 0; i < 3; ++i)
        slot.Update(kStep);
    EXPECT_EQ(slot.fill, 1.0f);
    // A second arrival changes nothing: the burst is not restarted.
    slot.arrivalParticles->started = 0;
    // A repeated arrival through the same callback leaves the cleared started flag at 0.
    LevelCompletedStarSlot::OnStarArrived(&slot, Handle<>(star.Slot(), true));
    EXPECT_EQ(slot.arrivalParticles->started, 0);
    EXPECT_EQ(arrivals, 1);
    // The empty slot beside stays empty.
    Slot(2).Update(kStep);
    EXPECT_EQ(Slot(2).filled, 0);
    EXPECT_EQ(Slot(2).fill, 0.0f);

    // Without a source the path starts at spline 4's first point.
    Handle<LevelCompletedStar> easy = CreateLevelCompletedStarToSlot(dialog->starSlots.At(0));
    // A star with no source starts at (0, 400).
    EXPECT_EQ(easy->spline->points.At(0).x, 0);
    EXPECT_EQ(easy->spline->points.At(0).y, 400);
}

class StarGrowthTest : public LevelResultTest, public ::testing::WithParamInterface<float>
{
protected:
    void SetUp() override
    {
        // The parameter becomes the star_fly length before SetUp writes that sound.
        flyLength = GetParam();
        LevelResultTest::SetUp();
    }
};

TEST_P(StarGrowthTest, TheStarGrowsByTheFlySoundLessASecond)
{
    Win(50.0f);
    Handle<LevelCompletedStar> star = CreateLevelCompletedStarToSlot(dialog->starSlots.At(0));
    star->Update(0.1f);
    const float length = GetParam();
    // For length L the scale after 0.1 s is 0.25 + 0.1 / (L - 1), clamped to [0, 1]: 0.5 gives
    // 0.05 and 3 gives 0.3. L = 1 would divide by zero, and there the scale is 1.
    const float expected = length == 1.0f ? 1.0f : std::clamp(0.25f + 0.1f / (length - 1.0f), 0.0f, 1.0f);
    EXPECT_NEAR(star->scale, expected, 1e-4f);
    EXPECT_FALSE(std::isnan(star->x) || std::isnan(star->y));
}

INSTANTIATE_TEST_SUITE_P(FlyLengths, StarGrowthTest, ::testing::Values(0.5f, 1.0f, 3.0f));

TEST_F(LevelResultTest, WithoutATemplateTheStarFliesStraightOrArrivesAtOnce)
{
    Win(50.0f);
    // Clears templates 3 and 4 so that neither star has a path to copy.
    for (int32_t s : {3, 4})
        dynamic_cast<Spline*>(game->splines.At(s).Get())->Clear();
    Handle<GameObject> source = CreateObject<GameObject>();
    source->x = 10.0f;
    source->y = 20.0f;
    Handle<LevelCompletedStar> straight = CreateLevelCompletedStar(source, dialog->starSlots.At(0));
    // With a source, the path shrinks to the two ends, a straight line; one step leaves the star
    // visible at a number position.
    ASSERT_EQ(straight->spline->points.Count(), 2);
    straight->Update(kStep);
    EXPECT_FALSE(std::isnan(straight->x) || std::isnan(straight->y));
    EXPECT_TRUE(straight->visible);

    Handle<LevelCompletedStar> alone = CreateLevelCompletedStarToSlot(dialog->starSlots.At(1));
    alone->arrivalTarget = dialog->starSlots.At(1);
    alone->arrivalCallback = &LevelCompletedStarSlot::OnStarArrived;
    // With no source and no template, the star arrives on its first step and fills the slot.
    alone->Update(kStep);
    EXPECT_FALSE(alone->visible);
    EXPECT_EQ(Slot(1).filled, 1);
}

TEST_F(LevelResultTest, TheTimePanelFliesTwoEarnedStarsIntoTheFirstTwoSlots)
{
    LevelCompletedDialog& d = Win(120.0f);
    for (int i = 0; i < 500; ++i)
    {
        d.Update(kStep);
        timePanel().Update(kStep);
        // Stars are stepped by hand alongside the dialog and the time panel until they arrive.
        for (LevelCompletedStar* star : Stars())
            star->Update(kStep);
    }
    // 120 s earns two stars; they fill slots 0 and 1, and slot 2 stays empty.
    EXPECT_EQ(Stars().size(), 2u);
    EXPECT_EQ(Slot(0).filled, 1);
    EXPECT_EQ(Slot(1).filled, 1);
    EXPECT_EQ(Slot(2).filled, 0);
}
} // namespace
