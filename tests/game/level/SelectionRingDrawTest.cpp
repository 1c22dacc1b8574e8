#include "game/gui/GuiTestSupport.h"

#include "game/level/MapObject.h"
#include "game/level/ObjectSelection.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/Animation.h"
#include "testkit/LevelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace Game;

// The ring of a map object at (100, 100, 60 x 30), its small pictures 40 x 20 and its big ones
// 80 x 40, drawn on the recording device.
class SelectionRingDrawTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        for (const char* colour : {"red", "green", "blue", "yellow"})
        {
            AddImage(std::string("data\\images\\objects\\select\\") + colour, 0, 0, 40, 20);
            AddImage(std::string("data\\images\\objects\\select\\big_") + colour, 0, 0, 80, 40);
        }
        testkit::PutMapObjectAnimations();
        owner = CreateObject<MapObject>();
        owner->x = 100.0f;
        owner->y = 100.0f;
        owner->width = 60.0f;
        owner->height = 30.0f;
        ring = owner->Selection.Get();
        ring->hoverFade = 1.0f;
        // Alphas 255, 127, 63 and 191 tell the four layers apart.
        ring->stateFades[0] = 1.0f;
        ring->stateFades[1] = 0.5f;
        ring->stateFades[2] = 0.25f;
        ring->stateFades[3] = 0.75f;
        Boxes();
    }
    void TearDown() override
    {
        ring = nullptr;
        owner = Handle<MapObject>();
        game->levelScreen = Handle<>();
        GuiTest::TearDown();
    }

    Handle<MapObject> owner;
    ObjectSelection* ring = nullptr;
};

TEST_F(SelectionRingDrawTest, TheFourLayersStackRedGreenBlueYellowCentredOnTheOwnerAndPulse)
{
    const auto alphas = [](const std::vector<Box>& boxes)
    {
        std::vector<uint32_t> out;
        for (const Box& b : boxes)
            out.push_back(b.colour >> 24);
        return out;
    };
    // At rest: the picture centred on the owner.
    ring->Draw(*queue);
    std::vector<Box> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(alphas(boxes), (std::vector<uint32_t>{255, 63, 127, 191}));
    for (const Box& b : boxes)
    {
        EXPECT_FLOAT_EQ(b.x, 110.0f);
        EXPECT_FLOAT_EQ(b.y, 105.0f);
        EXPECT_FLOAT_EQ(b.w, 40.0f);
        EXPECT_FLOAT_EQ(b.h, 20.0f);
    }

    // At the top of the pulse the small ring grows by 2.5 a side across and half that down; the
    // big one by 5.
    const struct
    {
        bool big;
        float grow;
        float w, h;
    } kCases[] = {{false, 2.5f, 40.0f, 20.0f}, {true, 5.0f, 80.0f, 40.0f}};
    for (const auto& c : kCases)
    {
        ring->big = c.big;
        ring->time = 3.14159265f / 10.0f; // sin(time x 5) = 1
        ring->Draw(*queue);
        boxes = Boxes();
        ASSERT_EQ(boxes.size(), 4u);
        EXPECT_NEAR(boxes[0].x, 130.0f - c.w * 0.5f - c.grow, 1e-3f) << c.big;
        EXPECT_NEAR(boxes[0].w, c.w + 2.0f * c.grow, 1e-3f) << c.big;
        EXPECT_NEAR(boxes[0].y, 115.0f - c.h * 0.5f - c.grow * 0.5f, 1e-3f) << c.big;
        EXPECT_NEAR(boxes[0].h, c.h + c.grow, 1e-3f) << c.big;
    }
}

// The ring is placed by its red picture's frame: a frame whose point lies at its middle puts the
// ring's top left on the owner's middle, as the light of a tip over the owner is placed.
TEST_F(SelectionRingDrawTest, TheRedPicturesOffsetMovesTheRingOffTheOwnersMiddle)
{
    auto* red = dynamic_cast<Animation*>(ring->redImage.Get());
    ASSERT_NE(nullptr, red);
    AnimationPart& part = red->resource->frames.At(0).At(0);
    part.x = red->resource->box.x = -20.0f;
    part.y = red->resource->box.y = -10.0f;
    ring->Draw(*queue);
    const std::vector<Box> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 4u);
    for (const Box& b : boxes)
    {
        EXPECT_FLOAT_EQ(b.x, 130.0f);
        EXPECT_FLOAT_EQ(b.y, 115.0f);
        EXPECT_FLOAT_EQ(b.w, 40.0f);
        EXPECT_FLOAT_EQ(b.h, 20.0f);
    }
}

TEST_F(SelectionRingDrawTest, NothingIsDrawnWithoutHoverOrWhileTheLevelShakesOrIsLocked)
{
    ring->hoverFade = 0.0f;
    ring->Draw(*queue);
    EXPECT_TRUE(Boxes().empty());

    ring->hoverFade = 1.0f;
    Handle<GameScreen> screen = CreateObject<GameScreen>();
    game->levelScreen = screen;
    for (const bool shaking : {true, false})
    {
        screen->quakeActive = shaking;
        screen->inputRestricted = !shaking;
        ring->Draw(*queue);
        EXPECT_TRUE(Boxes().empty()) << shaking;
    }
    screen->inputRestricted = false;
    ring->Draw(*queue);
    EXPECT_EQ(Boxes().size(), 4u);
}
} // namespace
