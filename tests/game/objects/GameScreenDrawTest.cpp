#include "game/objects/GameScreen.h"

#include "game/app/Game.h"
#include "game/gui/Button.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/RenderQueue.h"
#include "game/types/Editor.h"
#include "testkit/DrawnPicture.h"
#include "testkit/RecordingDeviceFixture.h"

#include "testkit/EngineFolderFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Game::GameObject;
using Game::GameScreen;

struct Seen
{
    int32_t id;
    float m00, tx, ty;
    Color tint;
    const BlendPreset* preset;
};

std::vector<Seen> gSeen;

// Draws an opaque quad over its own bounds and a see-through triangle beside it.
struct BoxDrawer : GameObject
{
    void Draw(RenderQueue& queue) override
    {
        Color opaque{{255, 255, 255, 255}};
        const RenderVertex quad[6] = {
            {x, y, opaque},         {x + width, y, opaque},          {x, y + height, opaque},
            {x + width, y, opaque}, {x + width, y + height, opaque}, {x, y + height, opaque}};
        queue.AddTriangles(quad, 6);
        Color clear{{255, 255, 255, 0}};
        const RenderVertex hidden[3] = {
            {x + 500.0f, y, clear}, {x + 510.0f, y, clear}, {x + 500.0f, y + 10.0f, clear}};
        queue.AddTriangles(hidden, 3);
    }
};

// Draws a square turned on its corner over its bounds, and a triangle shrunk to a point beside it.
struct DiamondDrawer : GameObject
{
    void Draw(RenderQueue& queue) override
    {
        Color opaque{{255, 255, 255, 255}};
        const float cx = x + width * 0.5f, cy = y + height * 0.5f;
        const RenderVertex diamond[6] = {{cx, y, opaque},          {x + width, cy, opaque},
                                         {cx, y + height, opaque}, {cx, y + height, opaque},
                                         {x, cy, opaque},          {cx, y, opaque}};
        queue.AddTriangles(diamond, 6);
        const RenderVertex point[3] = {
            {x + 400.0f, y, opaque}, {x + 400.0f, y, opaque}, {x + 400.0f, y, opaque}};
        queue.AddTriangles(point, 3);
    }
};

// Notes the queue's state at each draw and queues one triangle, so that a flush shows.
template <class Base> struct DrawRecorder : Base
{
    void Draw(RenderQueue& queue) override
    {
        const Transform2D& t = queue.transform2D;
        gSeen.push_back({this->objectId, t.m[0][0], t.m[2][0], t.m[2][1], queue.tint, queue.SelectedPreset()});
        const RenderVertex triangle[3] = {};
        queue.AddTriangles(triangle, 3);
    }
};

class GameScreenDrawTest : public RenderTest
{
protected:
    void SetUp() override
    {
        // The game saves the players' file when it goes: into a temporary user folder.
        folder.Create();
        RenderTest::SetUp();
        MemoryManager::ResetForTests();
        ASSERT_EQ(0, Init());
        game = CreateObject<Game::Game>();
        gGame = game.Get();
        screen = CreateObject<GameScreen>();
        gSeen.clear();
    }

    void TearDown() override
    {
        screen = Handle<GameScreen>();
        gGame = nullptr;
        game = Handle<Game::Game>();
        // The button's click sound is cached by name.
        ClearSoundTable();
        MemoryManager::ResetForTests();
        RenderTest::TearDown();
        folder.Destroy();
    }

    template <class T = DrawRecorder<GameObject>> Handle<T> Add(float y, float height, int32_t layer = 0)
    {
        Handle<T> object = CreateObject<T>();
        object->y = y;
        object->height = height;
        object->width = 20.0f;
        object->layer = layer;
        object->updated = true;
        screen->AddObject(object);
        return object;
    }

    std::vector<int32_t> DrawnIds()
    {
        gSeen.clear();
        queue.transform2D = Transform2D::Identity();
        screen->Draw(queue);
        std::vector<int32_t> ids;
        for (const Seen& s : gSeen)
            ids.push_back(s.id);
        return ids;
    }

    Handle<Game::Game> game;
    EngineFolder folder;
    Handle<GameScreen> screen;
    RenderQueue queue;
};

TEST_F(GameScreenDrawTest, KeysThenIdsDecideTheOrderAndUnupdatedObjectsAreSkipped)
{
    auto later = Add(10.0f, 10.0f);   // key 20
    auto earlier = Add(5.0f, 15.0f);  // key 20, added second
    auto back = Add(0.0f, 5.0f);      // key 5
    auto fresh = Add(0.0f, 1.0f);     // never updated
    fresh->updated = false;
    auto leaving = Add(0.0f, 2.0f);
    leaving->removeRequested = true;
    EXPECT_EQ(DrawnIds(), (std::vector<int32_t>{back->objectId, later->objectId, earlier->objectId}));
    // The order stays in the list.
    EXPECT_EQ(screen->objects.ItemAt(4).Slot(), earlier.Slot());

    // NaN keys keep the sort inside the list.
    fresh->y = std::nanf("");
    later->y = std::nanf("");
    fresh->updated = true;
    EXPECT_EQ(DrawnIds().size(), 4u);
}

TEST_F(GameScreenDrawTest, CameraShakeAndMirror)
{
    screen->camera->x.target = 30.0f;
    screen->camera->y.target = 40.0f;
    auto world = Add(0.0f, 10.0f, 99);
    auto control = Add<DrawRecorder<Game::Button>>(0.0f, 10.0f, 100);
    auto after = Add(0.0f, 10.0f, 101);
    Game::GameObjectEditor placement;
    placement.flip = true;
    after->x = 10.0f;
    after->placementRecord = &placement;

    screen->quakeIntensity = 1.0f;
    screen->quakeTimeLeft = 0.3f;
    const float shake = 5.0f * 1.0f * std::sin(100.0f * 0.3f);
    DrawnIds();
    ASSERT_EQ(gSeen.size(), 3u);
    EXPECT_NEAR(gSeen[0].tx, 30.0f, 1e-4f);
    EXPECT_NEAR(gSeen[0].ty, 40.0f + shake, 1e-3f);
    EXPECT_EQ(gSeen[1].tx, 0.0f);
    EXPECT_EQ(gSeen[1].ty, 0.0f);
    // Mirrored about x = 10 + 20 / 2, then moved by the camera.
    EXPECT_EQ(gSeen[2].m00, -1.0f);
    EXPECT_NEAR(gSeen[2].tx, 2.0f * 20.0f + 30.0f, 1e-4f);
    EXPECT_NEAR(gSeen[2].ty, 40.0f, 1e-4f);
    // The transform is left as the loop left it: the unshaken screen transform.
    EXPECT_EQ(queue.transform2D.m[2][1], 0.0f);
}

TEST_F(GameScreenDrawTest, TintPassDrawsAgainAndPutsTheStateBack)
{
    auto glowing = Add(0.0f, 10.0f);
    glowing->highlight = 0.6f;
    auto flashing = Add(100.0f, 10.0f);
    flashing->flash = 0.5f;
    const auto draws = DrawsOfFrame([&] {
        DrawnIds();
        EXPECT_EQ(queue.QueuedCount(), 6); // the red pass queues on without a flush
    });
    ASSERT_EQ(gSeen.size(), 4u);
    const Color white{{255, 255, 255, 255}};
    EXPECT_EQ(gSeen[0].tint, white);
    EXPECT_EQ(gSeen[0].preset, nullptr);
    EXPECT_EQ(gSeen[1].preset, &BlendAdditive);
    EXPECT_EQ(gSeen[1].tint, (Color{{255, 255, 255, 76}}));
    EXPECT_EQ(gSeen[3].preset, nullptr);
    EXPECT_EQ(gSeen[3].tint, (Color{{255, 0, 0, 127}}));
    EXPECT_EQ(queue.tint, white);
    EXPECT_EQ(queue.SelectedPreset(), nullptr);
    // The glowing object's two passes were flushed apart and after.
    EXPECT_EQ(draws.size(), 2u);
}

TEST_F(GameScreenDrawTest, TheDrawnPictureOfAnObjectIsItsOwnDrawingWhereTheScreenPutsIt)
{
    screen->camera->x.target = 30.0f;
    screen->camera->y.target = 40.0f;
    auto target = Add<BoxDrawer>(50.0f, 10.0f);
    target->x = 100.0f;
    auto other = Add<BoxDrawer>(50.0f, 10.0f);
    other->x = 300.0f;

    const testkit::DrawnPicture picture =
        testkit::DrawnPictureOf(*screen.Get(), *target.Get(), device, &queue);
    // Moved by the camera; the other object and the see-through triangle are not part of it.
    const FloatRect r = picture.Bounds();
    EXPECT_EQ(r.x, 130.0f);
    EXPECT_EQ(r.y, 90.0f);
    EXPECT_EQ(r.width, 20.0f);
    EXPECT_EQ(r.height, 10.0f);
    EXPECT_EQ(picture.Centre().x, 140.0f);
    EXPECT_EQ(picture.Centre().y, 95.0f);
    // The other object is drawn again by the next pass, and read on its own.
    EXPECT_TRUE(other->updated);
    EXPECT_EQ(testkit::DrawnPictureOf(*screen.Get(), *other.Get(), device, &queue).Bounds().x, 330.0f);

    // The share of the picture a rectangle holds, here its left half.
    EXPECT_NEAR(picture.ShareWhere([](FloatPoint p) { return p.x < 140.0f; }), 0.5f, 0.01f);
}

TEST_F(GameScreenDrawTest, TheDrawnPictureIsWhatItsTrianglesCoverNotTheirBoxesNorAPointDrawnAtScaleZero)
{
    auto target = Add<DiamondDrawer>(100.0f, 200.0f);
    target->x = 100.0f;
    target->width = 200.0f;

    const testkit::DrawnPicture picture =
        testkit::DrawnPictureOf(*screen.Get(), *target.Get(), device, &queue);
    const FloatRect r = picture.Bounds();
    EXPECT_EQ(r.x, 100.0f);
    EXPECT_EQ(r.width, 200.0f);
    EXPECT_TRUE(picture.Covers({200.0f, 200.0f}));
    EXPECT_TRUE(picture.Covers({200.0f, 150.0f})); // on the edge the two triangles share
    EXPECT_FALSE(picture.Covers({105.0f, 105.0f}));
    EXPECT_FALSE(picture.Covers({295.0f, 295.0f}));
    // The diamond half its size holds a quarter of it (an eighth of the box).
    EXPECT_NEAR(picture.ShareWhere([](FloatPoint p)
                                   { return std::fabs(p.x - 200.0f) + std::fabs(p.y - 200.0f) < 50.0f; }),
                0.25f, 0.03f);
}
} // namespace
