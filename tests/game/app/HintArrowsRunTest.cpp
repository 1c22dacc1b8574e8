// The hint arrows of the sample as the program draws them: the tip's over level 1's berry bush, a
// free place's own, and the one announcing level 32's hidden chest once the first totem has revealed
// it. Each stands over what it points at, its tip a little above that thing's picture and its middle
// over the picture's middle, all through its bobbing, and comes down on nothing else that shows
// there. (No sample fire place shows its arrow: the fires that may, in level 32's snow, burn from
// the start and never go out.)
#include "GameRunFixture.h"

#include "game/buildings/BuildPlace.h"
#include "game/buildings/Bush.h"
#include "game/gui/ControlDraw.h"
#include "game/hud/ArrowIcon.h"
#include "game/hud/TutorialItems.h"
#include "game/hud/TutorialManager.h"
#include "game/level/Level.h"
#include "game/quests/Totem.h"
#include "game/quests/TreasureChest.h"
#include "testkit/DrawnPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using gamerun::GameRunTest;

class HintArrowsRunTest : public GameRunTest
{
protected:
    // The boxes a whole frame of the game drew in the arrow picture's size, on the screen: the
    // hint arrows of that frame.
    std::vector<FloatRect> ArrowsOfAFrame(FloatPoint size)
    {
        recorder.armed = true;
        Frame();
        recorder.armed = false;
        std::vector<FloatRect> arrows;
        for (size_t d = 0; d < recorder.draws.size(); ++d)
        {
            host::RecordedDraw draw = recorder.draws[d];
            draw.vertices = recorder.OnScreen(d);
            for (const testkit::DrawnPicture::Box& b : testkit::PictureOfDraws({draw}).boxes)
            {
                const FloatRect box{b.left, b.top, b.right - b.left, b.bottom - b.top};
                const bool arrowSized =
                    std::fabs(box.width - size.x) < 0.5f && std::fabs(box.height - size.y) < 0.5f;
                // A quad's two triangles share their box.
                const bool seen = !arrows.empty() && arrows.back().x == box.x && arrows.back().y == box.y;
                if (arrowSized && !seen)
                    arrows.push_back(box);
            }
        }
        return arrows;
    }

    // Frame after frame while `showing` holds: the one arrow drawn has its tip (the middle of its
    // lower edge) over the middle half of the target's picture and at most an arrow's length above
    // its top, never further into it than the arrow's bob of 10 px; no other object of the level
    // that shows a picture is drawn where the arrow went. The frames with an arrow.
    int ExpectArrowOver(Game::Level& level, Game::GameObject& target, FloatPoint size,
                        const std::function<bool()>& showing, const std::string& what)
    {
        int frames = 0;
        FloatRect swept{};
        for (int i = 0; i < 60 && showing(); ++i)
        {
            const std::vector<FloatRect> arrows = ArrowsOfAFrame(size);
            if (arrows.empty())
                continue;
            ++frames;
            recorder.armed = true;
            const FloatRect body = testkit::DrawnBodyOf(level, target, recorder).Bounds();
            recorder.armed = false;
            EXPECT_EQ(1u, arrows.size()) << what;
            const FloatRect& arrow = arrows.front();
            const float tipX = arrow.x + arrow.width * 0.5f, tipY = arrow.y + arrow.height;
            EXPECT_GE(tipX, body.x + body.width * 0.25f) << what;
            EXPECT_LE(tipX, body.x + body.width * 0.75f) << what;
            EXPECT_GE(tipY, body.y - arrow.height) << what << ": the tip stands off the picture's top " << body.y;
            EXPECT_LE(tipY, body.y + 10.5f) << what << ": the tip goes into the picture, whose top is " << body.y;
            swept = frames == 1 ? arrow : UnionRects(swept, arrow);
        }
        if (frames == 0)
            return 0;
        for (Game::MapObject* other : All<Game::MapObject>(level))
        {
            if (other == &target || !other->updated)
                continue;
            recorder.armed = true;
            const testkit::DrawnPicture picture = testkit::DrawnBodyOf(level, *other, recorder);
            recorder.armed = false;
            const FloatRect r = picture.Bounds();
            const bool under = !picture.Empty() && r.x < swept.x + swept.width && swept.x < r.x + r.width &&
                               r.y < swept.y + swept.height && swept.y < r.y + r.height;
            EXPECT_FALSE(under) << what << ": the arrow comes down on " << testkit::NameOfObject(*other);
        }
        return frames;
    }

    static FloatRect UnionRects(const FloatRect& a, const FloatRect& b)
    {
        const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
        const float right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
        return FloatRect{left, top, right - left, bottom - top};
    }
};

TEST_F(HintArrowsRunTest, TheFirstTipsArrowStandsOverTheBerryBush)
{
    Game::Level* level = OpenFromTheMap(1);
    ASSERT_NE(nullptr, level);
    auto* tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
    ASSERT_NE(nullptr, tutorial);
    ASSERT_TRUE(RunUntil([&] { return tutorial->IsTipOpen(); }, 50));
    auto* tip = dynamic_cast<Game::WorldObjectTutorial*>(tutorial->Current());
    ASSERT_NE(nullptr, tip);
    auto* bush = dynamic_cast<Game::Bush*>(tip->TargetObject());
    ASSERT_NE(nullptr, bush);
    // The pointer away from the bush, whose own hint would take the arrow's place.
    HandleGameMessage(appMsgMouseMove, 0, gamerun::Point(900, 700));
    ASSERT_TRUE(RunUntil([&] { return tip->arrowAlpha >= 1.0f; }, 60));
    const FloatRect frame = Game::FrameOf(tip->arrow);
    int looks = 0;
    EXPECT_GE(ExpectArrowOver(*level, *bush, {frame.width, frame.height}, [&] { return looks++ < 20; },
                              "the tip's arrow"),
              10);
}

// No sample level covers a free place, so none shows its own arrow in play: the free place of level
// 1 is switched off, and the level's pass over the places, which runs when something over a place
// goes, switches it on again and calls up its arrow.
TEST_F(HintArrowsRunTest, AFreePlacesOwnArrowStandsOverThePlace)
{
    Game::Level* level = OpenFromTheMap(1);
    ASSERT_NE(nullptr, level);
    std::vector<Game::BuildPlace*> places = All<Game::BuildPlace>(*level);
    ASSERT_EQ(1u, places.size());
    Game::BuildPlace& place = *places.front();
    ASSERT_TRUE(place.free);
    // The tip over the bush closes as the worker sets out for it, and its arrow with it.
    auto* tutorial = dynamic_cast<Game::TutorialManager*>(level->tutorialManager.Get());
    ASSERT_NE(nullptr, tutorial);
    ASSERT_TRUE(RunUntil([&] { return tutorial->IsTipOpen(); }, 50));
    auto* tip = dynamic_cast<Game::WorldObjectTutorial*>(tutorial->Current());
    ASSERT_NE(nullptr, tip);
    PressAt(ShownMiddle(*tip->TargetObject()));
    ASSERT_TRUE(RunUntil([&] { return !tutorial->IsTipOpen(); }, 60));
    auto& arrow = dynamic_cast<Game::ArrowIcon&>(*place.arrow.Get());
    place.SetEnabled(false);
    level->CheckBuildPlaceOverlaps();
    ASSERT_TRUE(RunUntil([&] { return arrow.alpha >= 1.0f; }, 60));
    EXPECT_GE(ExpectArrowOver(*level, place, {arrow.width, arrow.height}, [&] { return arrow.shown != 0; },
                              "the free place's arrow"),
              10);
}

TEST_F(HintArrowsRunTest, TheArrowAnnouncingTheChestTheTotemRevealsStandsOverTheChest)
{
    Game::Level* level = OpenFromTheMap(sampledata::kSnowLevel);
    ASSERT_NE(nullptr, level);
    Game::Totem* first = FirstTotem(*level);
    ASSERT_NE(nullptr, first);
    ASSERT_EQ(1u, All<Game::TreasureChest>(*level).size());
    Game::TreasureChest& chest = *All<Game::TreasureChest>(*level).front();
    ASSERT_NE(nullptr, chest.arrow.Get());
    Game::ArrowIcon& arrow = *chest.arrow.Get();
    ASSERT_TRUE(RunUntil([&] { return first->NormalSelectable && !level->inputRestricted; }, 600));
    PressAt(ShownMiddle(*first));
    ASSERT_TRUE(RunUntil([&] { return arrow.shown != 0; }, 600));
    EXPECT_GE(ExpectArrowOver(*level, chest, {arrow.width, arrow.height}, [&] { return arrow.shown != 0; },
                              "the chest's arrow"),
              10);
}
} // namespace
