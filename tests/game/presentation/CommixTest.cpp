/*
 * Tests the comic screen that Commix builds from an animation file and an optional track list, and
 * that later requests a given screen number. Each Step runs one Update and then one Draw. The
 * first Step shows only the label, and the second replaces it with the player and two buttons,
 * "next" and "skip". Pressing "next" moves the track index, and the following Draw sets the time
 * to that track's start. Passing the last track, skipping, or an unreadable comic makes the next
 * Update request the end screen, and it does so once only.
 */
#include "game/presentation/Commix.h"

#include "engine/render/RenderBatch.h"
#include "game/gui/Button.h"
#include "game/gui/Label.h"
#include "game/presentation/N_Animation.h"
#include "testkit/Anm2Writer.h"
#include "testkit/ClassTable.h"
#include "testkit/GameFontWriter.h"

#include "game/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class CommixScreenTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        testkit::GameFontSymbol a{'a', 10, 32, 0, 0, 0.0f, 0.0f, 0.5f, 1.0f};
        folder.Put("data/fonts/condara18bold.font", testkit::GameFontXml(127, {a}));
        Put("data/fonts/condara18bold.png", prestest::SolidPng(256, 32));
        AddImage("data\\images\\gui\\dialog_button\\normal", 0.0f, 0.0f, 40.0f, 20.0f);
        bands = AddImage("data\\images\\gui\\npcdialog\\frame", 0.0f, 0.0f, 10.0f, 10.0f);
        // A fade of -1 lets the tests see the end of the comic set it to 0.
        game->fade = -1.0f;
    }

    // A comic of the length (a key at that time) with tracks starting at the given times.
    std::string Comic(float length, const std::vector<float>& starts)
    {
        // A single key at `length` is what gives the animation its length, for example 12 for
        // Comic(12, ...).
        Anm2KeySpec last;
        last.time = length;
        Anm2Writer w;
        w.End({{last}});
        folder.Put("data/comics/c.anm2", w.bytes);
        // With no starts, no track file is written, so the comic has no tracks.
        if (!starts.empty())
        {
            std::vector<PlayTrackSpec> tracks;
            for (float s : starts)
                tracks.push_back({{}, {}, {}, s, s + 1});
            folder.Put("data/comics/c.apl", WritePlayTracks(tracks));
        }
        return "data\\comics\\c.anm2";
    }

    // Several checks depend on the Draw: it moves the time to the current track's start, and the
    // second Step swaps the label for the player.
    void Step(Game::Commix& c)
    {
        c.Update(0.017f);
        c.Draw(*queue);
    }

    Handle<Game::Button> ButtonAt(Game::Commix& c, int32_t index)
    {
        return CastToButton(c.objects.ItemAt(index));
    }

    // A press and release in the middle of the button, as the screen's input hands them on.
    static void Press(Game::Button& b)
    {
        // The press and release both land on the button's centre, so they fall inside its bounds.
        const FloatPoint p{b.x + b.width / 2, b.y + b.height / 2};
        b.OnMouseDown(p, 0);
        b.OnMouseUp(p, 0);
    }

    AnimationResource* bands = nullptr;
};

TEST_F(CommixScreenTest, LabelFirstThenPlayerButtonsAndFramePagesByTrack)
{
    Handle<Game::Commix> comic = CreateCommix(Comic(12, {0, 4, 8}).c_str(), 1000);
    ASSERT_EQ(comic->objects.Count(), 1);
    EXPECT_EQ(comic->objects.ItemAt(0).Slot(), comic->label.Slot());

    // The first frame only updates and draws the label, so no player exists yet.
    Step(*comic.Get()); // the label's update and draw
    EXPECT_FALSE(comic->player);
    EXPECT_EQ(comic->objects.Count(), 1);
    Step(*comic.Get());
    ASSERT_TRUE(comic->player);
    EXPECT_EQ(comic->length, 12.0f);
    // The second frame replaces the label with the two buttons, next at index 0 and skip at index
    // 1.
    ASSERT_EQ(comic->objects.Count(), 2); // the two buttons, the label gone
    Handle<Game::Button> next = ButtonAt(*comic.Get(), 0);
    Handle<Game::Button> skip = ButtonAt(*comic.Get(), 1);
    EXPECT_EQ(next->x, 860.0f);
    EXPECT_EQ(next->y, 675.0f);
    // Skip sits directly below next, with a 5-pixel gap.
    EXPECT_EQ(skip->y, 675.0f + next->height + 5.0f);
    EXPECT_EQ(comic->frame->resource.Get(), bands);

    // Setting the time to 1 shows that the Draw overrides it with track 1's start of 4.
    comic->time = 1.0f;
    Press(*next.Get());
    EXPECT_EQ(comic->track, 1);
    Step(*comic.Get());
    EXPECT_EQ(comic->time, 4.0f); // the draw jumped to the track's start
    Press(*next.Get());
    EXPECT_EQ(comic->track, 2);
    Step(*comic.Get());
    EXPECT_EQ(comic->time, 8.0f);
    // A press past the last track wraps the index to 0 and moves the time to the length of 12, but
    // the screen request waits for the next Update.
    Press(*next.Get());
    EXPECT_EQ(comic->track, 0);
    EXPECT_EQ(comic->time, 12.0f);
    EXPECT_EQ(game->requestedScreen, Game::NoScreenRequest);
    comic->Update(0.017f);
    EXPECT_EQ(game->requestedScreen, 1000);
    EXPECT_EQ(game->fade, 0.0f);
    game->requestedScreen = Game::NoScreenRequest;
    comic->Draw(*queue);
    EXPECT_EQ(comic->time, 0.0f); // drawn from track 0's start while the fade runs
    // Even with the time past the length, a later Update does not request the screen again.
    comic->time = 20.0f;
    comic->Update(0.017f);
    EXPECT_EQ(game->requestedScreen, Game::NoScreenRequest); // once only
}

TEST_F(CommixScreenTest, SkipEndsAtTheNextUpdateAndTheSideBandsAreDrawn)
{
    Handle<Game::Commix> comic = CreateCommix(Comic(12, {0, 4}).c_str(), 7);
    Step(*comic.Get());
    Step(*comic.Get());
    // This result is discarded, so the loop inspects only the boxes from the Draw on the next
    // line.
    Boxes();
    comic->Draw(*queue);
    bool left = false, right = false;
    for (const auto& box : Boxes())
    {
        // The bands are 172 wide and 768 high, placed just outside the 1024-wide area: one from
        // -172 to 0 and one from 1024 to 1196.
        left |= box.x == -172.0f && box.y == 0.0f && box.w == 172.0f && box.h == 768.0f;
        right |= box.x == 1024.0f && box.y == 0.0f && box.w == 172.0f && box.h == 768.0f;
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);

    // Index 1 is the skip button.
    Press(*ButtonAt(*comic.Get(), 1).Get());
    EXPECT_EQ(game->requestedScreen, Game::NoScreenRequest);
    comic->Update(0.017f);
    EXPECT_EQ(game->requestedScreen, 7);
}

TEST_F(CommixScreenTest, AnUnreadableComicEndsAtOnceAndWithoutTracksNextGoesToTheEnd)
{
    Handle<Game::Commix> comic = CreateCommix("data\\comics\\missing.anm2", 5);
    Step(*comic.Get());
    Step(*comic.Get());
    EXPECT_EQ(comic->length, 0.0f);
    // With a length of 0 and no tracks, next leaves both the time and the track at 0, and the
    // following Update ends the comic.
    Press(*ButtonAt(*comic.Get(), 0).Get());
    EXPECT_EQ(comic->time, 0.0f);
    EXPECT_EQ(comic->track, 0);
    comic->Update(0.017f);
    EXPECT_EQ(game->requestedScreen, 5);
}

TEST_F(CommixScreenTest, BuildsAndReleasesThroughItsCreator)
{
    ExpectEachBuildsAndReleases({{"Commix", [] { return Handle<>(CreateCommix("comics\\intro.anm2", 1000)); }}}, {});
}
} // namespace
