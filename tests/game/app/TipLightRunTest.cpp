// The light of a tip that points at an object of a sample level, as the program draws it: the level
// is dimmed all round but for a rectangle, the tip's light and shadow pictures are drawn into that
// rectangle, and the object's picture stands in its middle.
#include "GameRunFixture.h"

#include "game/hud/TutorialItems.h"
#include "game/hud/TutorialManager.h"
#include "game/level/Level.h"
#include "game/metadata/Metadata.h"
#include "testkit/DrawnPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{
using gamerun::GameRunTest;

class TipLightRunTest : public GameRunTest
{
protected:
    // The level, from the chapter map: the first from the main menu, each further one after the
    // level before is left for the map.
    Game::Level* Open(int32_t number)
    {
        auto* before = gGame != nullptr ? dynamic_cast<Game::Level*>(gGame->currentScreen.Get()) : nullptr;
        if (before == nullptr)
            return OpenFromTheMap(number);
        LeaveForTheMap(*before);
        Game::Map* map = HasFatalFailure() ? nullptr : PressThePointOnTheMap(number);
        Game::Level* level = map != nullptr ? StartTheSelectedLevel(*map) : nullptr;
        for (int i = 0; level != nullptr && i < 6; ++i)
            Frame();
        return level != nullptr && level->levelNumber == number ? level : nullptr;
    }

    static bool TipOpen(Game::Level& level)
    {
        auto* tutorial = dynamic_cast<Game::TutorialManager*>(level.tutorialManager.Get());
        return tutorial != nullptr && tutorial->IsTipOpen();
    }

    // The level's tip of the index (counted from 0 in file order, the ones before it closed), open and
    // fully faded in, with the pointer away from what it points at; null when it does not come.
    Game::TutorialItem* TipShown(Game::Level& level, int32_t index)
    {
        auto* tutorial = dynamic_cast<Game::TutorialManager*>(level.tutorialManager.Get());
        const int32_t left = MetadataNative::gMetadata.Level.Tutorial.Count() - index;
        if (tutorial == nullptr ||
            !RunUntil([&] { return tutorial->queue.Count() <= left && tutorial->IsTipOpen(); }, 50) ||
            tutorial->queue.Count() != left)
            return nullptr;
        Game::TutorialItem* tip = tutorial->Current();
        HandleGameMessage(appMsgMouseMove, 0, gamerun::Point(900, 700));
        return RunUntil([&] { return tip->fade >= 1.0f; }, 20) ? tip : nullptr;
    }

    // The tip's drawing as the next frame makes it: the rectangle its dim frame leaves open, and the
    // boxes its pictures are drawn into.
    struct TipDrawing
    {
        FloatRect lit{};
        std::vector<FloatRect> pictures;
    };

    // The level's tutorial draws its tip.
    TipDrawing DrawingOfTheTip(Game::Level& level)
    {
        recorder.armed = true;
        const std::vector<host::RecordedDraw> draws =
            testkit::DrawsOf(level, dynamic_cast<Game::GameObject*>(level.tutorialManager.Get()), recorder);
        recorder.armed = false;
        // The dim frame is drawn without a picture: a band above and one below the lit rectangle,
        // and between them a part to its left and one to its right.
        std::vector<FloatRect> dim;
        TipDrawing drawing;
        for (const host::RecordedDraw& draw : draws)
            for (const testkit::DrawnPicture::Box& b : testkit::PictureOfDraws({draw}).boxes)
            {
                const FloatRect box{b.left, b.top, b.right - b.left, b.bottom - b.top};
                (draw.textures[0] == 0 ? dim : drawing.pictures).push_back(box);
            }
        if (dim.empty())
            return drawing;
        float top = dim.front().y, bottom = dim.front().y + dim.front().height;
        for (const FloatRect& r : dim)
        {
            top = std::min(top, r.y);
            bottom = std::max(bottom, r.y + r.height);
        }
        float holeTop = top, holeBottom = bottom;
        for (const FloatRect& r : dim)
        {
            if (r.y == top && r.y + r.height < bottom)
                holeTop = std::max(holeTop, r.y + r.height);
            if (r.y + r.height == bottom && r.y > top)
                holeBottom = std::min(holeBottom, r.y);
        }
        float holeLeft = -1e9f, holeRight = 1e9f;
        for (const FloatRect& r : dim)
            if (r.y >= holeTop - 0.5f && r.y + r.height <= holeBottom + 0.5f)
            {
                if (r.x < 0.0f)
                    holeLeft = std::max(holeLeft, r.x + r.width);
                else
                    holeRight = std::min(holeRight, r.x);
            }
        drawing.lit = FloatRect{holeLeft, holeTop, holeRight - holeLeft, holeBottom - holeTop};
        return drawing;
    }

    // The level's tip of the index shows; one on an object stands its light around the object's
    // picture. What the tip points at is then pressed where it shows, as the tip asks, and the tip
    // closes.
    void ExpectTheLightAroundItsObject(Game::Level& level, int32_t index)
    {
        Game::TutorialItem* tip = TipShown(level, index);
        ASSERT_NE(nullptr, tip);
        auto* target = dynamic_cast<Game::GameObject*>(tip->target.Get());
        // A tip ahead of one on an object has to be got past by a press on what it points at.
        ASSERT_NE(nullptr, target) << "a tip that points at nothing to press";
        if (auto* onObject = dynamic_cast<Game::WorldObjectTutorial*>(tip); onObject != nullptr)
        {
            ASSERT_NE(nullptr, onObject->TargetObject());
            ExpectTheLightAround(level, *onObject->TargetObject());
        }
        PressAt(ShownMiddle(*target));
        ASSERT_TRUE(RunUntil([&] { return !TipOpen(level); }, 60));
    }

    // The tip's light, as the next frame draws it, stands around the object's picture.
    void ExpectTheLightAround(Game::Level& level, Game::MapObject& object)
    {
        const TipDrawing drawing = DrawingOfTheTip(level);
        recorder.armed = true;
        const FloatRect body = testkit::DrawnBodyOf(level, object, recorder).Bounds();
        recorder.armed = false;
        const FloatRect& lit = drawing.lit;
        ASSERT_GT(body.width, 0.0f);
        ASSERT_GT(lit.width, 0.0f);
        ASSERT_GT(lit.height, 0.0f);
        // The shadow and then the light are drawn into the open rectangle, each as two triangles.
        EXPECT_EQ(4, std::count_if(drawing.pictures.begin(), drawing.pictures.end(),
                                   [&](const FloatRect& r)
                                   {
                                       return std::fabs(r.x - lit.x) < 0.5f && std::fabs(r.y - lit.y) < 0.5f &&
                                              std::fabs(r.width - lit.width) < 0.5f &&
                                              std::fabs(r.height - lit.height) < 0.5f;
                                   }));
        // The whole picture is lit, and it stands in the light's middle, which is not much larger.
        const std::string where = "lit " + std::to_string(lit.x) + ", " + std::to_string(lit.y) + " " +
                                  std::to_string(lit.width) + " x " + std::to_string(lit.height) + "; picture " +
                                  std::to_string(body.x) + ", " + std::to_string(body.y) + " " +
                                  std::to_string(body.width) + " x " + std::to_string(body.height);
        EXPECT_LE(lit.x, body.x + 0.5f) << where;
        EXPECT_LE(lit.y, body.y + 0.5f) << where;
        EXPECT_GE(lit.x + lit.width, body.x + body.width - 0.5f) << where;
        EXPECT_GE(lit.y + lit.height, body.y + body.height - 0.5f) << where;
        EXPECT_NEAR(lit.x + lit.width * 0.5f, body.x + body.width * 0.5f, lit.width * 0.1f + 2.0f) << where;
        EXPECT_NEAR(lit.y + lit.height * 0.5f, body.y + body.height * 0.5f, lit.height * 0.1f + 2.0f) << where;
        EXPECT_LE(lit.width, body.width * 3.0f) << where;
        EXPECT_LE(lit.height, body.height * 3.0f) << where;
    }
};

using MetadataNative::TipType;

// A tip that points at something on its level: a zone's object, or a free place or garden.
bool PointsAtAnObject(int32_t type)
{
    return type == int32_t(TipType::Click) || type == int32_t(TipType::Info) ||
           type == int32_t(TipType::Click_11_lvl_1) || type == int32_t(TipType::Click_11_lvl_2);
}

// By level number, as many of the level's tips, in file order, as reach its last tip on an object;
// the levels without one are left out. Read from every level file of the tree as the game reads
// the one it opens, so a tip added to any level is looked at here.
std::map<int32_t, int32_t> TipsUpToTheLastOnAnObject(const std::filesystem::path& tree)
{
    std::map<int32_t, int32_t> reach;
    for (const auto& entry : std::filesystem::directory_iterator(tree / "data" / "settings" / "levels"))
    {
        int32_t number = 0;
        char end = 0;
        if (std::sscanf(entry.path().filename().c_str(), "level_metadata_%d.bi%c", &number, &end) != 2 ||
            end != 'n')
            continue;
        EXPECT_TRUE(MetadataNative::LoadLevelMetadata(number)) << entry.path();
        const auto& tips = MetadataNative::gMetadata.Level.Tutorial;
        for (int32_t i = 0; i < tips.Count(); ++i)
            if (PointsAtAnObject(tips.ItemAt(i)->Type))
                reach[number] = i + 1;
    }
    return reach;
}

TEST_F(TipLightRunTest, TheLightOfEveryTipOnAnObjectStandsAroundTheObject)
{
    const std::map<int32_t, int32_t> levels = TipsUpToTheLastOnAnObject(tree);
    // The village's first levels have theirs.
    ASSERT_TRUE(levels.count(1) > 0 && levels.count(2) > 0);
    for (const auto& [number, tips] : levels)
        for (int32_t k = 0; k < tips; ++k)
        {
            SCOPED_TRACE("level " + std::to_string(number) + ", tip " + std::to_string(k + 1));
            Game::Level* level =
                k == 0 ? Open(number) : dynamic_cast<Game::Level*>(gGame->currentScreen.Get());
            ASSERT_NE(nullptr, level);
            ExpectTheLightAroundItsObject(*level, k);
            ASSERT_FALSE(HasFatalFailure());
        }
}
} // namespace
