/*
 * Tests placed treasure chests and the tokens they spill, on a level built by TreasureLevelTest.
 * Each chest's list of content codes maps to token kinds, and a worker's single step opens the
 * chest. Each token then waits out its delay, arcs, bounces, rests, and pays its resource or goal
 * step when pressed. The helpers read spilled tokens as (content code, delay), open a chest
 * through Press and FinishWork, and count played sounds by name. Other tests cover hidden chests
 * revealed with a fade, the gate key handed out by the last chests on some levels, and, in a
 * second fixture, bonus chests whose spill ranges come from the level's metadata file.
 */
#include "core/MemoryManager.h"
#include "core/Random.h"
#include "game/app/VideoMode.h"
#include "game/presentation/FloatText.h"
#include "game/presentation/ParticlesObject.h"
#include "game/units/DruidBear.h"
#include "game/units/DruidBearPlayground.h"

#include "TreasureLevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
using namespace Game;
using treasuretest::TokenWidth;
using treasuretest::TreasurePlaced;

// Every chest in these tests is of this one kind. TreasurePlaced pairs it with a position, a list
// of content codes and, in one test, a hidden flag.
constexpr const char* kChest = "Objects\\Chests\\TreasureChestNormal";

class TreasureChestTest : public treasuretest::TreasureLevelTest
{
protected:
    void TearDown() override
    {
        // The side-edge test sets these globals from a chosen video mode; clearing them here keeps
        // later tests on the default playfield.
        WideScreenFlag = 0;
        WideScreenOffset = 0;
        TreasureLevelTest::TearDown();
    }

    std::vector<TreasureChest*> Chests() { return All<TreasureChest>(); }

    // The tokens on the level as (content code, delay), in the order they were spilled.
    std::vector<std::pair<int32_t, float>> Spilled()
    {
        std::vector<std::pair<int32_t, float>> out;
        for (Treasure* t : All<Treasure>())
            out.push_back({t->kind != nullptr ? t->kind->code : -1, t->delay});
        return out;
    }

    void ClearTokens()
    {
        for (Treasure* t : All<Treasure>())
            level->RemoveObject(Handle<>::FromIndex(t->ownHandle));
    }

    // The chest opened by its order, as a worker would finish it.
    void OpenChest(TreasureChest& chest)
    {
        // Press queues the chest's order and FinishWork completes its single step, so the chest is
        // open once this returns.
        Press(chest);
        FinishWork(chest);
    }

    // The alpha of the chest's picture as drawn at its placement; 0 when it puts no quad there.
    uint32_t PictureAlpha(TreasureChest& chest)
    {
        uint32_t alpha = 0;
        // Only quads at the placement corner count, which leaves out quads drawn elsewhere, such
        // as the sparkle on the chest's centre.
        for (const Quad& q : Drawn(chest))
            if (q.x == float(chest.placementRecord->x) && q.y == float(chest.placementRecord->y))
                alpha = std::max(alpha, q.alpha);
        return alpha;
    }

    int32_t Played(const std::string& name)
    {
        const std::vector<std::string> names = SoundNames();
        return int32_t(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(TreasureChestTest, AnOpenedChestSpillsItsListByTheContentCodes)
{
    // This builds level 5 with three chests: codes 0, 0, 3 for the first, codes 6, 9, -1 for the
    // second, and no list for the third.
    Open(5, {{kChest, 300, 300, {0, 0, 3}}, {kChest, 500, 300, {6, 9, -1}}, {kChest, 700, 300}});
    const std::vector<TreasureChest*> chests = Chests();
    ASSERT_EQ(chests.size(), 3u);
    TreasureChest& chest = *chests[0];
    EXPECT_EQ(chest.Info, game->objects.FindRow("treasure chest normal"));
    EXPECT_STREQ(chest.InfoKey.CStr(), "treasure chest normal info");
    EXPECT_TRUE(chest.blocking);
    EXPECT_TRUE(chest.sparkles->started);
    // Two steps pass before the chest takes presses.
    Step(2);
    EXPECT_TRUE(chest.hittable);
    Press(chest);
    Task& step = WorkStep(chest);
    EXPECT_STREQ(step.name.CStr(), "action");
    EXPECT_EQ(step.workFlag, 0);
    // A normal chest takes half a second of work.
    EXPECT_EQ(step.duration, 0.5f);
    FinishWork(chest);
    EXPECT_EQ(chest.openProgress, 1.0f);
    EXPECT_EQ(chest.footprintState, 1);
    EXPECT_FALSE(chest.blocking);
    EXPECT_FALSE(chest.sparkles->started);
    EXPECT_EQ(Played("chest_open"), 1);
    // Two food tokens at once, the silver one 0.3 s later, each centred on the chest.
    EXPECT_EQ(Spilled(), (std::vector<std::pair<int32_t, float>>{{0, 0.0f}, {0, 0.0f}, {3, 0.3f}}));
    for (Treasure* t : All<Treasure>())
    {
        EXPECT_FLOAT_EQ(t->x + t->width / 2.0f, chest.x + chest.width / 2.0f);
        EXPECT_FLOAT_EQ(t->y + t->height / 2.0f, chest.y + chest.height / 2.0f);
    }
    // Codes without a token and an empty list spill nothing.
    ClearTokens();
    OpenChest(*chests[1]);
    OpenChest(*chests[2]);
    EXPECT_TRUE(Spilled().empty());
    EXPECT_EQ(chests[2]->openProgress, 1.0f);
    // The opening frames play once to the last.
    Step(60);
    EXPECT_EQ(chest.image->frame, 2);
    EXPECT_FALSE(chest.hittable);

    // A token of an owner without an editor starts centred on the owner's corner.
    Handle<GameObject> bare = CreateObject<GameObject>();
    bare->x = 100.0f;
    bare->y = 200.0f;
    Handle<TreasureFood> token = CreateTreasureFood(bare, 0.0f);
    // The food token is 10 x 10 and is centred on the owner's corner at 100, 200. So x is 100 less
    // half the width, and y is 200 - 5 = 195.
    EXPECT_EQ(token->x, 100.0f - TokenWidth(0) / 2.0f);
    EXPECT_EQ(token->y, 195.0f);
}

// A token picture drawn away from its origin still starts centred on the chest and is pressed
// where it is seen.
TEST_F(TreasureChestTest, ATokenWithAFrameOffsetIsPressedWhereItIsDrawn)
{
    PutFramedAnimation("data\\images\\objects\\questitems\\food_token",
                       {1, TokenWidth(0), 10.0f, -30.0f, -20.0f});
    Open(5, {{kChest, 300, 300, {0}}});
    Step(2);
    TreasureChest& chest = *Chests().at(0);
    OpenChest(chest);
    std::vector<Treasure*> tokens = All<Treasure>();
    ASSERT_EQ(tokens.size(), 1u);
    Treasure& token = *tokens[0];
    Step();
    std::vector<Quad> quads = Drawn(token);
    ASSERT_EQ(quads.size(), 1u);
    // The token is within a pixel of the chest's centre even though its frame is drawn offset.
    EXPECT_NEAR(quads[0].x + TokenWidth(0) / 2.0f, chest.x + chest.width / 2.0f, 1.0f);
    LetTokensLand();
    quads = Drawn(token);
    ASSERT_EQ(quads.size(), 1u);
    // Pressed in the middle of the picture as drawn.
    const int32_t stars = Played("star_end");
    // A press five pixels down the 10 px picture lands in its middle, where the picture is drawn
    // and not where the object's origin lies.
    Press(FloatPoint{quads[0].x + TokenWidth(0) / 2.0f, quads[0].y + 5.0f});
    EXPECT_EQ(Played("star_end"), stars + 1);
    EXPECT_FALSE(token.hittable);
}

// Waiting out its delay a token is invisible over the chest: a press there does not collect it. It
// takes one from the step it shows.
TEST_F(TreasureChestTest, ATokenTakesPressesOnlyOnceItShows)
{
    Open(5, {{kChest, 300, 300, {3}}});
    Step(2);
    OpenChest(*Chests().at(0));
    ASSERT_EQ(All<Treasure>().size(), 1u);
    Treasure& token = *All<Treasure>()[0];
    const int32_t stars = Played("star_end");
    // The token is pressed on every step until it is first drawn, for at most 60 steps, and none
    // of these presses may collect it.
    for (int32_t i = 0; i < 60 && Drawn(token).empty(); ++i)
    {
        ASSERT_FALSE(token.hittable) << i;
        Press(token);
        Step();
    }
    EXPECT_EQ(Played("star_end"), stars);
    ASSERT_FALSE(Drawn(token).empty());
    EXPECT_TRUE(token.hittable);
    Press(token);
    EXPECT_EQ(Played("star_end"), stars + 1);
    EXPECT_FALSE(token.hittable);
}

TEST_F(TreasureChestTest, ATokensLandingDepthIsDrawnWithinWhatItsStartAllows)
{
    // The four chests stand at heights 300, 20, 650 and 0, so the middle, near-top and near-bottom
    // cases all come up.
    Open(5, {{kChest, 300, 300}, {kChest, 400, 20}, {kChest, 500, 650}, {kChest, 600, 0}});
    const std::vector<TreasureChest*> chests = Chests();
    // The food token (10 x 10) starts 10 px below the corner of a 40 x 30 chest.
    struct Case
    {
        int32_t chest;
        int32_t low;
        int32_t high;
    };
    const Case cases[] = {
        {0, -75, 75},
        // Near the top: it lands at most 50 above its start.
        {1, -20, 75},
        {3, -40, 75},
        // Near the bottom: no lower than the playfield allows.
        {2, -75, 48},
    };
    for (uint32_t seed : {1u, 77u, 123456u})
        for (const Case& c : cases)
        {
            // The expected draws are taken from the seed first: one generator step mixed as state
            // ^ (state >> 15) gives the landing offset, and the next draw gives the side speed.
            // The seed is then reset so that creating the token repeats both draws.
            gMemoryManager->randomSeed = seed;
            const uint32_t state = RandomStep();
            const uint32_t r = state ^ (state >> 15);
            const float side = RandomFloat(-6.0f, 6.0f);
            gMemoryManager->randomSeed = seed;
            Handle<TreasureFood> token = CreateTreasureFood(Handle<>::FromIndex(chests[size_t(c.chest)]->ownHandle), 0.0f);
            EXPECT_EQ(token->y, chests[size_t(c.chest)]->y + 10.0f);
            // The offset is low + r mod (high - low + 1). For chest 1 the span is 96, so an r of
            // 100 gives -20 + 4 = -16.
            EXPECT_EQ(token->landingOffset, float(c.low + int32_t(r % uint32_t(c.high - c.low + 1))))
                << c.chest << " " << seed;
            EXPECT_EQ(token->sideSpeed, side);
            // Every new token starts rising at 140.
            EXPECT_EQ(token->riseSpeed, 140.0f);
        }
}

TEST_F(TreasureChestTest, ATokenWaitsThenArcsBouncesTwiceAtHalfTheRiseAndRests)
{
    Open(5, {{kChest, 300, 300}});
    Handle<TreasureSilver> made = CreateTreasureSilver(Handle<>::FromIndex(Chests()[0]->ownHandle), 0.3f);
    TreasureSilver& token = *made.Get();
    const FloatPoint start{token.x, token.y};
    // These updates add up to 0.35 s, past the 0.3 s delay, yet the test expects the token unmoved
    // and unseen: the update that ends the wait does not start the flight.
    token.Update(0.2f);
    token.Update(0.15f);
    EXPECT_EQ(token.x, start.x);
    EXPECT_EQ(token.y, start.y);
    EXPECT_EQ(token.alpha, 0.0f);
    EXPECT_TRUE(Drawn(token).empty());
    // After its delay, the arc at t = 5 dt.
    token.Update(0.1f);
    EXPECT_FLOAT_EQ(token.alpha, 0.6f);
    EXPECT_FLOAT_EQ(token.x, start.x + token.sideSpeed * 0.5f);
    // The arc at t 0.5 with a rise of 140 and gravity of 98 puts the token 70 - 12.25 = 57.75
    // above its start, and sideways by half its side speed.
    EXPECT_FLOAT_EQ(token.y, start.y - (140.0f * 0.5f - 98.0f * 0.25f / 2.0f));
    std::vector<float> rises;
    float lastRise = token.riseSpeed;
    // Each change of riseSpeed marks a bounce. The loop records the changes and stops at the
    // second one, capped at 2000 steps.
    for (int32_t i = 0; i < 2000 && token.bounces < 2; ++i)
    {
        token.Update(kStep);
        if (token.riseSpeed != lastRise)
            rises.push_back(lastRise = token.riseSpeed);
    }
    // Each bounce halves the rise, from 140 to 70 and then to 35.
    EXPECT_EQ(rises, (std::vector<float>{70.0f, 35.0f}));
    for (int32_t i = 0; i < 300; ++i)
        token.Update(kStep);
    const FloatPoint rest{token.x, token.y};
    // After 300 more steps the token is at rest, and 60 further steps must not move it.
    for (int32_t i = 0; i < 60; ++i)
        token.Update(kStep);
    EXPECT_EQ(token.x, rest.x);
    EXPECT_EQ(token.y, rest.y);
    EXPECT_EQ(token.bounces, 2);
    EXPECT_EQ(Drawn(token)[0].alpha, 255u);
}

TEST_F(TreasureChestTest, ATokenTurnsBackAtThePlayfieldsSideEdge)
{
    Open(5, {{kChest, 300, 300}});
    struct Case
    {
        int32_t desktopWidth;
        float sideSpeed;
        float edge;
    };
    // At 1920 x 1080 the wide mode puts the side edges at -171 and 1195; at 1024 x 768 they are
    // the screen's own 0 and 1024.
    const Case cases[] = {{1920, 6.0f, 1195.0f}, {1920, -6.0f, -171.0f}, {1024, 6.0f, 1024.0f}, {1024, -6.0f, 0.0f}};
    for (const Case& c : cases)
    {
        const VideoModeChoice mode = ChooseVideoMode(c.desktopWidth, c.desktopWidth == 1920 ? 1080 : 768, true);
        WideScreenFlag = mode.wide ? 1 : 0;
        WideScreenOffset = mode.offset;
        Handle<TreasureFood> made = CreateTreasureFood(Handle<>::FromIndex(Chests()[0]->ownHandle), 0.0f);
        TreasureFood& token = *made.Get();
        // Launched 30 px short of the edge, towards it.
        token.x = token.launchX = c.sideSpeed > 0.0f ? c.edge - token.width - 30.0f : c.edge + 30.0f;
        token.sideSpeed = c.sideSpeed;
        // It turns in the update that finds it at the edge, and starts a new arc from there.
        int32_t frames = 0;
        bool reached = false;
        while (token.sideSpeed == c.sideSpeed && frames++ < 400)
        {
            // reached is taken before the update, so the turn must come in the first update that
            // starts at or past the edge, and every earlier update must leave the speed alone.
            reached = c.sideSpeed > 0.0f ? token.x + token.width >= c.edge : token.x <= c.edge;
            const FloatPoint at{token.x, token.y};
            token.Update(kStep);
            if (token.sideSpeed != c.sideSpeed)
            {
                // A turn starts a new arc from where the token stood before that update.
                EXPECT_EQ(token.launchX, at.x) << c.edge;
                EXPECT_EQ(token.launchY, at.y) << c.edge;
            }
            else
                EXPECT_FALSE(reached) << c.edge;
        }
        EXPECT_TRUE(reached) << c.edge;
        EXPECT_EQ(token.sideSpeed, -c.sideSpeed) << c.edge;
        EXPECT_EQ(token.flightTime, 0.0f) << c.edge;
        // Each case's token is removed so the next case starts from the chest alone.
        level->RemoveObject(made);
    }
}

TEST_F(TreasureChestTest, EachKindPaysOnceWhenClickedAndLeavesWhenFadedOut)
{
    // One chest per kind, far enough apart that the tokens never overlap.
    const int32_t codes[] = {0, 1, 2, 3, 4, 5, 7, 8};
    std::vector<TreasurePlaced> placed;
    for (int32_t i = 0; i < 8; ++i)
        placed.push_back({kChest, 100 + 110 * i, 300, {codes[i]}});
    Open(5, placed);
    // Goal 56 counts the key, and goal 114 counts the gate stones from codes 7 and 8.
    Goal(56, 1);
    Goal(114, 5);
    Step(2);
    for (TreasureChest* chest : Chests())
        OpenChest(*chest);
    LetTokensLand();
    struct Case
    {
        int32_t code;
        std::vector<int32_t> stock;
        const char* icon;
        int32_t keyGoal;
        int32_t stoneGoal;
    };
    const char* const silver = "data\\images\\gui\\resource_icons\\silver_big";
    // Stock is ordered food, wood, stone, silver, water. Each resource token pays 3 and shows a
    // label with its big icon. The key pays no stock and steps goal 56, while codes 7 and 8 pay 3
    // stone and step goal 114.
    const Case cases[] = {
        {0, {3, 0, 0, 0, 0}, "data\\images\\gui\\resource_icons\\food_big", 0, 0},
        {1, {0, 3, 0, 0, 0}, "data\\images\\gui\\resource_icons\\wood_big", 0, 0},
        {2, {0, 0, 3, 0, 0}, "data\\images\\gui\\resource_icons\\stone_big", 0, 0},
        {3, {0, 0, 0, 3, 0}, silver, 0, 0},
        {5, {0, 0, 0, 0, 3}, "data\\images\\gui\\resource_icons\\water_big", 0, 0},
        {4, {0, 0, 0, 0, 0}, nullptr, 1, 0},
        {7, {0, 0, 3, 0, 0}, nullptr, 0, 1},
        {8, {0, 0, 3, 0, 0}, nullptr, 0, 1},
    };
    std::map<int32_t, Treasure*> tokens;
    for (Treasure* t : All<Treasure>())
        tokens[t->kind->code] = t;
    ASSERT_EQ(tokens.size(), 8u);
    for (const Case& c : cases)
    {
        Treasure& token = *tokens[c.code];
        const Handle<> kept = Handle<>::FromIndex(token.ownHandle);
        const std::vector<int32_t> before = Stock();
        const int32_t keys = Item(56).counter;
        const int32_t stones = Item(114).counter;
        const int32_t stars = Played("star_end");
        const size_t labels = All<FloatText>().size();
        ASSERT_TRUE(token.hittable) << c.code;
        Press(token);
        EXPECT_FALSE(token.hittable) << c.code;
        EXPECT_EQ(Played("star_end"), stars + 1) << c.code;
        // The burst on the token's centre, drawn just above it.
        const FloatPoint centre{token.x + token.width / 2.0f, token.y + token.height / 2.0f};
        int32_t bursts = 0;
        for (ParticlesObject* p : All<ParticlesObject>())
            bursts += p->offsetX == centre.x && p->offsetY == centre.y && p->started;
        EXPECT_EQ(bursts, 1) << c.code;
        std::vector<int32_t> gained = Stock();
        for (size_t i = 0; i < gained.size(); ++i)
            gained[i] -= before[i];
        EXPECT_EQ(gained, c.stock) << c.code;
        const std::vector<FloatText*> texts = All<FloatText>();
        ASSERT_EQ(texts.size(), labels + (c.icon != nullptr ? 1 : 0)) << c.code;
        if (c.icon != nullptr)
        {
            const FloatText& label = *texts.back();
            EXPECT_EQ(label.icon->resource.Get(), GetAnimation(PoolString(c.icon).ToLower()).Get()) << c.code;
            EXPECT_EQ(label.colour, (Color{{0, 255, 0, 255}}));
            // "+3": two glyphs.
            EXPECT_EQ(label.layout->GlyphCount(), 2) << c.code;
            // The label's x is the token's centre rounded, less half the label's width, rounded
            // again.
            EXPECT_EQ(label.x, RoundHalfDown(RoundHalfDown(centre.x) - label.width * 0.5f)) << c.code;
        }
        // The chest turns a gate stone into a step of the stone goal on its next update.
        Step();
        EXPECT_EQ(Item(56).counter - keys, c.keyGoal) << c.code;
        EXPECT_EQ(Item(114).counter - stones, c.stoneGoal) << c.code;
        // A second press pays nothing.
        const std::vector<int32_t> paid = Stock();
        Press(token);
        EXPECT_EQ(Stock(), paid) << c.code;
        EXPECT_EQ(Played("star_end"), stars + 1) << c.code;
        // It leaves the screen in the step its alpha reaches 0.
        for (int32_t i = 0; i < 30 && token.alpha > 0.0f; ++i)
        {
            EXPECT_GE(level->objects.IndexOf(kept), 0) << c.code;
            Step();
        }
        EXPECT_EQ(token.alpha, 0.0f);
        EXPECT_LT(level->objects.IndexOf(kept), 0) << c.code;
    }
    // The key goal was reached once, and codes 7 and 8 each stepped the stone goal.
    EXPECT_EQ(Item(56).counter, 1);
    EXPECT_EQ(Item(114).counter, 2);
}

TEST_F(TreasureChestTest, AGateStoneCollectedBeforeItsGoalOpensCountsOnceItDoesAKeyNotAtAll)
{
    // Chest 0 holds the two gate stones, codes 7 and 8, and chest 1 holds the key, code 4.
    Open(5, {{kChest, 500, 300, {7, 8}}, {kChest, 200, 300, {4}}});
    Goal(1, 1);
    // Goals 114 and 56 are given {1}; the test expects goal 114 to turn active only once goal 1
    // has progressed.
    Goal(114, 2, 0, {1});
    Goal(56, 1, 0, {1});
    TreasureChest& chest = *Chests()[0];
    Step(2);
    OpenChest(chest);
    OpenChest(*Chests()[1]);
    LetTokensLand();
    std::vector<Treasure*> stones;
    TreasureKey* key = nullptr;
    for (Treasure* t : All<Treasure>())
        if (auto* k = dynamic_cast<TreasureKey*>(t))
            key = k;
        else
            stones.push_back(t);
    ASSERT_EQ(stones.size(), 2u);
    ASSERT_NE(key, nullptr);
    // Both in one frame: one flag, one step later.
    Press(*stones[0]);
    Press(*stones[1]);
    // The two stones pay 3 stone each, 6 in all.
    EXPECT_EQ(Stock(), (std::vector<int32_t>{0, 0, 6, 0, 0}));
    EXPECT_TRUE(chest.gateStoneCollected);
    // The key is collected, but its goal is not open to progress.
    Press(*key);
    EXPECT_FALSE(key->hittable);
    EXPECT_EQ(key->goalItem.Get(), nullptr);
    Step(10);
    // While goal 114 is not active, the flag waits and nothing is counted.
    EXPECT_EQ(Item(114).counter, 0);
    EXPECT_EQ(Item(56).counter, 0);
    EXPECT_TRUE(chest.gateStoneCollected);
    Item(1).AddProgressFrom(1, Handle<>());
    ASSERT_TRUE(Item(114).IsActive());
    Step();
    // Once the goal is active, the waiting flag counts a single step however many stones set it,
    // and then it is cleared.
    EXPECT_EQ(Item(114).counter, 1);
    EXPECT_FALSE(chest.gateStoneCollected);
    Step(10);
    EXPECT_EQ(Item(114).counter, 1);
    EXPECT_EQ(Item(56).counter, 0);
}

TEST_F(TreasureChestTest, AHiddenChestIsRevealedFadingInAnnouncedOnceAndGoesThreeSecondsAfterOpening)
{
    // There are two hidden chests and a bear playground, whose bear keeps a list of revealed
    // chests.
    Open(5, {{kChest, 300, 300, {0}, true}, {kChest, 600, 300, {0}, true}, {"Objects\\Bear_playground", 100, 500}});
    const std::vector<TreasureChest*> chests = Chests();
    TreasureChest& chest = *chests[0];
    TreasureChest& quiet = *chests[1];
    auto* playground = All<DruidBearPlayground>()[0];
    auto& bear = *dynamic_cast<DruidBear*>(playground->bear.Get());
    Step(2);
    EXPECT_FALSE(chest.visible);
    EXPECT_FALSE(chest.hittable);
    EXPECT_FALSE(chest.blocking);
    EXPECT_EQ(chest.fade, 0.0f);
    Press(chest);
    EXPECT_EQ(QueuedJob(chest), nullptr);
    // Neither its picture nor its sparkle shows.
    EXPECT_TRUE(Drawn(chest).empty());

    // Revealing with a 2 s fade makes the chest visible and blocking and adds it to the bear's
    // list.
    chest.Reveal(2.0f);
    ASSERT_EQ(bear.treasures.Count(), 1);
    EXPECT_EQ(bear.treasures.At(0).Slot(), chest.ownHandle);
    EXPECT_TRUE(chest.visible && chest.blocking);
    // A second reveal of a shown chest does nothing.
    chest.Reveal(2.0f);
    EXPECT_EQ(bear.treasures.Count(), 1);
    int32_t frames = 0;
    while (chest.fade <= 0.85f && frames++ < 200)
    {
        EXPECT_EQ(Played("secret_found"), 0);
        Step();
    }
    // The fade rises over the 2 s given, so it passes 0.85 after about 1.7 s. The sound plays at
    // that point, and the fade stops there.
    EXPECT_NEAR(float(frames) * kStep / 2.0f, 0.85f, kStep);
    EXPECT_EQ(Played("secret_found"), 1);
    EXPECT_EQ(chest.fadeDuration, -1.0f);
    ArrowIcon& arrow = *chest.arrow.Get();
    EXPECT_TRUE(arrow.shown);
    EXPECT_GE(level->objects.IndexOf(Handle<>(chest.arrow)), 0);
    // The arrow is centred over the chest, with its bottom 30 px above the chest's centre.
    EXPECT_EQ(arrow.x, 300.0f + 0.5f * chest.width - arrow.width / 2.0f);
    EXPECT_EQ(arrow.y, 300.0f + 0.5f * chest.height - arrow.height - 30.0f);
    const float announced = chest.fade;
    Step(60);
    EXPECT_EQ(Played("secret_found"), 1);
    EXPECT_EQ(chest.fade, announced);
    EXPECT_TRUE(chest.hittable);

    // Opened, it takes clicks for 3 s more, then none, keeping the alpha it had.
    OpenChest(chest);
    EXPECT_EQ(chest.vanishTimer, 3.0f);
    // The chest is still shown at 2.9 s and is gone by 3.1 s.
    Step(int32_t(2.9f / kStep));
    EXPECT_TRUE(chest.visible);
    Step(int32_t(0.2f / kStep));
    EXPECT_FALSE(chest.visible);
    EXPECT_FALSE(chest.hittable);
    // Its picture keeps the alpha at which the fade stopped.
    EXPECT_EQ(PictureAlpha(chest), uint32_t(announced * 255.0f));

    // Revealed without a fade: clickable but transparent, and never announced.
    quiet.Reveal(0.0f);
    Step(120);
    EXPECT_TRUE(quiet.hittable);
    EXPECT_EQ(quiet.fade, 0.0f);
    EXPECT_EQ(Played("secret_found"), 1);
    EXPECT_EQ(PictureAlpha(quiet), 0u);
}

// The levels whose last chests hold the gate key: the fourth chest's draw decides.
struct KeyCase
{
    int32_t level;
    // -1: no draw; 0 an even draw at the fourth chest, 1 an odd one.
    int32_t parity;
    // The chest (1..5) that gives the key, 0 none.
    int32_t keyChest;
};

class TreasureKeyLevelTest : public TreasureChestTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(TreasureKeyLevelTest, OneOfTheLastTwoChestsGivesTheKeyAndNothingElse)
{
    const KeyCase c = GetParam();
    std::vector<TreasurePlaced> placed;
    for (int32_t i = 0; i < 5; ++i)
        placed.push_back({kChest, 150 + 150 * i, 300, {0}});
    Open(c.level, placed);
    const std::vector<TreasureChest*> chests = Chests();
    ASSERT_EQ(chests.size(), 5u);
    Step(2);
    for (int32_t i = 0; i < 5; ++i)
    {
        ClearTokens();
        // The press comes before the seed is set, so only the finishing work sees the chosen seed.
        Press(*chests[size_t(i)]);
        if (i == 3 && c.parity >= 0)
        {
            // A seed whose draw (0 .. 100) has the parity asked for.
            uint32_t seed = 1;
            // Seeds are tried from 1 upward until one draws the wanted parity; the seed is then
            // reset to that value so the chest's own draw repeats it.
            for (;; ++seed)
            {
                gMemoryManager->randomSeed = seed;
                if (RandomInt(0, 100) % 2 == c.parity)
                    break;
            }
            gMemoryManager->randomSeed = seed;
        }
        FinishWork(*chests[size_t(i)]);
        const std::vector<std::pair<int32_t, float>> expected =
            i + 1 == c.keyChest ? std::vector<std::pair<int32_t, float>>{{4, 0.1f}}
                                : std::vector<std::pair<int32_t, float>>{{0, 0.0f}};
        // The key chest spills the key alone, at 0.1, in place of its food.
        EXPECT_EQ(Spilled(), expected) << "chest " << i + 1;
    }
    // When a key is given, the countdown is used up and the latch is set; otherwise the countdown
    // stays at 5 and the latch at 0.
    EXPECT_EQ(level->chestCountdown, c.keyChest == 0 ? 5 : 0);
    EXPECT_EQ(level->chestLatch, c.keyChest == 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(KeyLevels, TreasureKeyLevelTest,
                         ::testing::Values(KeyCase{18, 0, 4}, KeyCase{18, 1, 5}, KeyCase{45, 0, 4},
                                           KeyCase{45, 1, 5}, KeyCase{17, -1, 0}));
} // namespace

namespace
{
using namespace Game;

class TreasureBonusRangesTest : public treasuretest::TreasureLevelTest
{
protected:
    // A bonus chest as a sliding stone makes it: built from its record, placed at an offset, filed.
    TreasureBonusChest& MakeBonusChest()
    {
        GameObjectEditor* placement = objects.Placement();
        placement->x = 400;
        placement->y = 300;
        Handle<TreasureBonusChest> chest = CreateTreasureBonusChest(nullptr, placement);
        // Place adds the placement's 400, 300 to this offset.
        chest->Place(20, 10);
        level->AddObject(chest);
        return *chest.Get();
    }
};

TEST_F(TreasureBonusRangesTest, ABonusChestTakesItsRangesFromTheLevelsBonusSettings)
{
    const auto range = [](const std::string& name, int min, int max) {
        const auto simple = [](const std::string& n, int v) {
            return "<SimpleField Name=\"" + n + "\" Value=\"" + std::to_string(v) + "\"/>";
        };
        return "<Field Name=\"" + name + "\">" + simple("Min", min) + simple("Max", max) + "</Field>";
    };
    // The level's metadata file sets the first range to 2..2 and the second to 4..6.
    folder.Put(testkit::LevelMetadataPath(5),
               testkit::LevelMetadataFile("<Field Name=\"Level_Bonus_Settings\"><Field Name=\"Level_Bonus_Treasure\">" +
                                          range("Level_Bonus_Limmit1", 2, 2) + range("Level_Bonus_Limmit2", 4, 6) +
                                          "</Field></Field>"));
    fileForgetListings();
    Open(5, {});
    TreasureBonusChest& chest = MakeBonusChest();
    EXPECT_EQ(TreasureBonusChest::firstRange.minimum, 2);
    EXPECT_EQ(TreasureBonusChest::firstRange.maximum, 2);
    EXPECT_EQ(TreasureBonusChest::secondRange.minimum, 4);
    EXPECT_EQ(TreasureBonusChest::secondRange.maximum, 6);
    EXPECT_EQ(TreasureBonusChest::openedCount, 0);
    // It waits for its stone.
    Step(2);
    EXPECT_FALSE(chest.hittable);
    chest.StartAction();
    // As the first bonus chest opened, it uses the first range and spills exactly 2 food.
    FinishWork(chest);
    int32_t food = 0;
    for (Treasure* t : All<Treasure>())
        food += t->kind->code == 0;
    EXPECT_EQ(food, 2);
    EXPECT_EQ(TreasureBonusChest::openedCount, 1);
}

TEST_F(TreasureBonusRangesTest, WithoutTheLevelsTreasureRangesABonusChestSpillsNothing)
{
    Open(5, {});
    TreasureBonusChest& chest = MakeBonusChest();
    // With no bonus settings in the metadata, both maxima are 0 and the chest has nothing to
    // spill.
    EXPECT_EQ(TreasureBonusChest::firstRange.maximum, 0);
    EXPECT_EQ(TreasureBonusChest::secondRange.maximum, 0);
    chest.StartAction();
    FinishWork(chest);
    EXPECT_TRUE(All<Treasure>().empty());
}
} // namespace
