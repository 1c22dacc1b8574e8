/*
 * Tests the speech decoration comic and the main-menu comic pages. A Game object is created as
 * gGame, alongside an editor registry, a render queue and a 4 x 4 picture. A speech comic waits
 * five seconds, then plays its anm2 clip from track 0's start and holds the end. A menu page reads
 * its position from an editor entry and its pictures from the animation table. It hides itself
 * when locked. Its opening fades in and holds while ignoring clicks, and afterwards a click fades
 * the game and requests that page's screen.
 */
#include "game/presentation/DecorationComix.h"
#include "game/presentation/MenuComicsObject.h"

#include "engine/render/RenderBatch.h"
#include "game/app/Game.h"
#include "game/presentation/AnimationResource.h"
#include "game/presentation/N_Animation.h"
#include "game/presentation/PresentationTestSupport.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/Editor.h"
#include "game/types/EditorRegistry.h"
#include "testkit/Anm2Writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
Anm2KeySpec ComicKey(float time, float value)
{
    Anm2KeySpec k;
    k.time = time;
    k.value = value;
    return k;
}

// A 4 x 4 picture whose x runs from 0 to 10 over one second.
std::string MovingPicture()
{
    Anm2Writer w;
    Anm2KeySpec white = ComicKey(0, 0);
    white.colour[0] = white.colour[1] = white.colour[2] = 255;
    // The channels are x, y, width, height, scale, two empty channels, alpha and colour. Only x
    // moves, from 0 at 0 s to 10 at 1 s.
    w.Text(12, "p.png")
        .End({{ComicKey(0, 0), ComicKey(1, 10)},
              {ComicKey(0, 0)},
              {ComicKey(0, 4)},
              {ComicKey(0, 4)},
              {ComicKey(0, 1)},
              {},
              {},
              {ComicKey(0, 1)},
              {white}});
    return w.bytes;
}

class ComicsTest : public prestest::PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        game = CreateObject<Game::Game>();
        // The objects under test reach the game through gGame. TearDown clears it before dropping
        // the handle.
        gGame = game.Get();
        Game::EditorRegistry::Create();
        queue = std::make_unique<RenderQueue>();
        Put("p.png", prestest::SolidPng(4, 4));
    }

    void TearDown() override
    {
        queue.reset();
        ClearAnimationTable();
        Game::EditorRegistry::Destroy();
        gGame = nullptr;
        game = Handle<Game::Game>();
        PresentationTest::TearDown();
    }

    void PutText(const std::string& rel, const std::string& bytes)
    {
        Put(rel, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }

    // The page's two pictures in the animation table, each of one empty frame.
    static void AddPageImages(int32_t page)
    {
        for (const char* part : {"image", "light"})
        {
            // The page number is one-based with a single leading zero, so page 1 gives
            // "...\\02_comics\\image".
            const std::string key = "data\\images\\mainmenu\\0" + std::to_string(page + 1) + "_comics\\" + part;
            auto* r = new AnimationResource(PoolString(key.c_str()));
            r->frames.Append(AnimationFrame());
            AnimationTable.Insert(PoolString(key.c_str()), r);
        }
    }

    size_t DrawsOf(Game::GameObject& object)
    {
        return DrawsOfFrame(
                   [&]
                   {
                       object.Draw(*queue);
                       grFlush();
                   })
            .size();
    }

    Handle<Game::Game> game;
    std::unique_ptr<RenderQueue> queue;
};

TEST_F(ComicsTest, SpeechComicWaitsFiveSecondsThenPlaysAndHoldsItsLastFrame)
{
    PutText("data/comics/npc_warden_speech_0.anm2", MovingPicture());
    Game::ObjectEditor kind;
    kind.variant = Game::DecorationComix::kSpeechVariant;
    Game::GameObjectEditor placement;
    placement.x = 300;
    placement.y = 400;
    Handle<Game::DecorationComix> comic = CreateDecorationComix(&kind, &placement);
    // Creating the comic records its kind as the placement's prototype.
    EXPECT_EQ(placement.prototype, &kind);
    ASSERT_TRUE(comic->player);
    comic->UpdateBounds();
    EXPECT_EQ(comic->x, 300.0f);
    EXPECT_EQ(comic->width, 100.0f);

    // After 3 s the five-second wait has not ended, so nothing draws.
    comic->Update(3.0f);
    EXPECT_EQ(DrawsOf(*comic.Get()), 0u);
    comic->Update(2.0f);
    EXPECT_EQ(DrawsOf(*comic.Get()), 1u); // the first draw jumps to track 0's start
    EXPECT_EQ(comic->player->root->lastTime, 0.0f);
    comic->Update(0.5f);
    EXPECT_EQ(DrawsOf(*comic.Get()), 1u);
    EXPECT_EQ(comic->player->root->lastTime, 0.5f);
    // Half a second into the clip, x is 5, so the centre is 300 + 5.
    EXPECT_NEAR(comic->player->root->centre[0], 305.0f, 1e-4);
    // A long update runs past the 1 s clip, and the time holds at its end.
    comic->Update(30.0f);
    DrawsOf(*comic.Get());
    EXPECT_EQ(comic->player->root->lastTime, 1.0f);

    // Any variant other than the speech one gets no player and never draws.
    kind.variant = 7;
    Handle<Game::DecorationComix> other = CreateDecorationComix(&kind, &placement);
    EXPECT_FALSE(other->player);
    other->Update(10.0f);
    EXPECT_EQ(DrawsOf(*other.Get()), 0u);
}

TEST_F(ComicsTest, LockedPageIsInvisibleAndIgnoresClicks)
{
    AddPageImages(1);
    // The page's x is the touchX of its "0N_comics" editor minus 171. The screen id reads as 4000
    // plus the one-based page number, as pages 0 and 1 show here.
    Game::ObjectEditor::GetOrCreate(PoolString("Objects\\02_comics"))->touchX = 500.0f;
    Handle<Game::MenuComicsObject> page = CreateObject<Game::MenuComicsObject>(1, uint8_t{0});
    EXPECT_EQ(page->screenId, 4002);
    EXPECT_EQ(page->x, 500.0f - 171.0f);
    EXPECT_EQ(page->layer, 1);
    page->OnMouseEnter();
    page->Update(1.0f);
    EXPECT_EQ(page->PictureAlpha(), 0);
    EXPECT_EQ(page->LightAlpha(), 0);
    // A fade of -1 makes any change by a click visible.
    game->fade = -1.0f;
    page->OnMouseDown({0, 0}, 0);
    EXPECT_EQ(game->fade, -1.0f);
    EXPECT_EQ(game->requestedScreen, Game::NoScreenRequest);
}

TEST_F(ComicsTest, FirstShowFadesInHoldsThenTakesClicksAndTheGlowFollowsThePointer)
{
    AddPageImages(0);
    Handle<Game::MenuComicsObject> page = CreateObject<Game::MenuComicsObject>(0, uint8_t{1});
    EXPECT_EQ(page->PictureAlpha(), 255);
    page->StartOpening();
    const float dt = 0.017f;
    float elapsed = 0.0f;
    uint8_t brightest = 0;
    // Clicks during the opening request no screen. The 20 s cap ends the loop if the opening never
    // finishes.
    while (page->opening && elapsed < 20.0f)
    {
        page->OnMouseDown({0, 0}, 0);
        EXPECT_EQ(game->requestedScreen, Game::NoScreenRequest);
        page->Update(dt);
        elapsed += dt;
        brightest = std::max(brightest, page->LightAlpha());
    }
    EXPECT_NEAR(elapsed, 6.0f, 0.05f); // four seconds in, two held
    EXPECT_EQ(brightest, 102);         // 0.4 of full
    EXPECT_EQ(page->PictureAlpha(), 255);

    page->OnMouseLeave();
    // Leaving fades the glow out fully within one second.
    page->Update(1.0f);
    EXPECT_EQ(page->LightAlpha(), 0);
    page->OnMouseEnter();
    for (int i = 0; i < 100; ++i)
        page->Update(dt);
    EXPECT_EQ(page->LightAlpha(), 51); // 0.2 once the pulse has gone
    page->OnMouseDown({0, 0}, 0);
    EXPECT_EQ(game->fade, 0.0f);
    EXPECT_EQ(game->requestedScreen, 4001);

    // The glow goes additive for its own draw only.
    queue->SetBlendPreset(&BlendInverseAlpha);
    DrawsOf(*page.Get());
    // The queue's blend preset is back to the caller's after the page draws.
    EXPECT_EQ(queue->SelectedPreset(), &BlendInverseAlpha);
}
} // namespace
