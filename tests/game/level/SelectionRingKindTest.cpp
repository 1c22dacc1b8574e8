// The selection ring of an object on a loaded level, hovered at its screen point and drawn by the
// level's own draw pass: the ring follows its kind record's selection size and offset.
#include "game/level/Level.h"
#include "game/level/MapObject.h"
#include "game/level/ObjectSelection.h"
#include "testkit/UnitLevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
using namespace Game;

class SelectionRingKindTest : public testkit::UnitLevelTest
{
protected:
    void SetUp() override
    {
        UnitLevelTest::SetUp();
        // Small rings 40 x 20, big ones 80 x 40.
        for (const char* colour : {"red", "green", "blue", "yellow"})
        {
            PutFramedAnimation(std::string("data\\images\\objects\\select\\") + colour, {1, 40.0f, 20.0f});
            PutFramedAnimation(std::string("data\\images\\objects\\select\\big_") + colour, {1, 80.0f, 40.0f});
        }
    }

    struct Rect
    {
        float x0, y0, x1, y1;
    };

    // The bounds of every recorded draw.
    std::vector<Rect> DrawnRects()
    {
        std::vector<Rect> rects;
        for (const host::RecordedDraw& draw : DrawFrame())
        {
            if (draw.vertices.empty())
                continue;
            Rect r{draw.vertices[0].x, draw.vertices[0].y, draw.vertices[0].x, draw.vertices[0].y};
            for (const host::RecordedVertex& v : draw.vertices)
            {
                r.x0 = std::min(r.x0, v.x);
                r.y0 = std::min(r.y0, v.y);
                r.x1 = std::max(r.x1, v.x);
                r.y1 = std::max(r.y1, v.y);
            }
            rects.push_back(r);
        }
        return rects;
    }
};

TEST_F(SelectionRingKindTest, TheHoveredRingTakesTheKindsSelectionSizeAndOffset)
{
    LoadLevel(5);
    // The level shows nothing in its first second.
    Step(60);
    struct Case
    {
        float size;
        int32_t dx, dy;
        bool big;
    };
    const Case cases[] = {{1.0f, 0, 0, false}, {2.0f, 6, -4, false}, {0.5f, -3, 8, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        ObjectEditor* kind = Kind(8);
        kind->selectionSize = c.size;
        kind->selectionX = c.dx;
        kind->selectionY = c.dy;
        MapObject& owner = Place(CreateObject<MapObject>(), kind, {300.0f, 300.0f, 60.0f, 30.0f});
        ObjectSelection& ring = *owner.Selection.Get();
        ring.big = c.big;
        // The pointer rests on the object until the ring has faded in.
        level->OnMouseHover({330.0f, 315.0f});
        Step(20);
        ASSERT_EQ(level->hoveredObject.Slot(), owner.ownHandle);
        ASSERT_EQ(ring.hoverFade, 1.0f);

        const float w = c.big ? 80.0f : 40.0f, h = c.big ? 40.0f : 20.0f;
        const float k = std::sin(ring.time * 5.0f) * c.size * (c.big ? 5.0f : 2.5f);
        const Rect want{330.0f - w * 0.5f * c.size + float(c.dx) - k, 315.0f - h * 0.5f * c.size + float(c.dy) - k * 0.5f,
                        330.0f + w * 0.5f * c.size + float(c.dx) + k, 315.0f + h * 0.5f * c.size + float(c.dy) + k * 0.5f};
        int found = 0;
        for (const Rect& r : DrawnRects())
            found += std::fabs(r.x0 - want.x0) < 0.01f && std::fabs(r.y0 - want.y0) < 0.01f &&
                     std::fabs(r.x1 - want.x1) < 0.01f && std::fabs(r.y1 - want.y1) < 0.01f;
        // The green layer of the ready state is drawn there (the others at alpha 0 may be too).
        EXPECT_GE(found, 1);
        level->OnMouseHover({-500.0f, -500.0f});
        owner.removeRequested = true;
        Step(1);
    }
}
} // namespace
