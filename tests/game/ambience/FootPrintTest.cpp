/*
 * Checks footprints made by CreateFootPrint from a direction code, a point and a pivot offset. The
 * code's sign picks the foot image and its size picks the direction, with 6 to 8 reusing the
 * south-east, east and north-east images mirrored. Other codes give a print with no image. Each
 * print joins the level's objects on layer -1, loses 0.25 alpha per second of Update and leaves
 * the level when alpha reaches 0. Draw puts one quad scaled 0.85 about the pivot at 0.8 of its
 * alpha and restores the queue's transform.
 */
#include "game/ambience/FootPrint.h"

#include "game/presentation/AnimationResource.h"
#include "testkit/UnitLevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using namespace Game;

class FootPrintTest : public testkit::UnitLevelTest
{
protected:
    void SetUp() override
    {
        UnitLevelTest::SetUp();
        // Registers one 20 x 10 single-frame animation for each of the five directions and both
        // foot images; no directions past south exist, so the remaining codes must mirror these.
        for (const char* direction : {"n", "ne", "e", "se", "s"})
            for (const char* foot : {"008", "002"})
                PutFramedAnimation(std::string("data\\images\\particles\\footprints\\") + direction + "\\" + foot,
                                   {1, 20, 10, 0, 0});
        LoadLevel(5);
    }

    Handle<FootPrint> Print(int32_t code, FloatPoint at = {100, 200}, FloatPoint pivot = {10, 40})
    {
        // The defaults put the print at (100, 200) with its pivot 10 right and 40 down, so the
        // pivot lands at (110, 240).
        return CreateFootPrint(code, &at, &pivot);
    }

    bool OnScreen(const Handle<FootPrint>& print)
    {
        // A print counts as on screen while its own handle is still in the level's object list.
        return level->objects.IndexOf(Handle<>::FromIndex(print->ownHandle)) >= 0;
    }

    std::vector<host::RecordedVertex> Drawn(FootPrint& print)
    {
        std::vector<host::RecordedVertex> all;
        // Draws this one print alone and flushes, so the recorded vertices hold only its quads.
        for (const host::RecordedDraw& d : DrawsOfFrame(
                 [&]
                 {
                     print.Draw(*queue);
                     queue->Flush();
                 }))
            all.insert(all.end(), d.vertices.begin(), d.vertices.end());
        return all;
    }
};

TEST_F(FootPrintTest, TheCodePicksTheImageAndTheFootTheWestMirrorsTheEast)
{
    struct Row
    {
        int32_t code;
        const char* image; // "" for none
        bool mirrored;
    };
    const std::string base = "data\\images\\particles\\footprints\\";
    // Positive codes take foot 008 and negative ones 002; 1 to 5 run n, ne, e, se, s, then 6 to 8
    // go back through se, e, ne mirrored; 0 and ±9 get no image.
    for (const Row& row : std::vector<Row>{{1, "n\\008", false},
                                          {-1, "n\\002", false},
                                          {2, "ne\\008", false},
                                          {3, "e\\008", false},
                                          {-4, "se\\002", false},
                                          {5, "s\\008", false},
                                          {6, "se\\008", true},
                                          {-7, "e\\002", true},
                                          {8, "ne\\008", true},
                                          {-8, "ne\\002", true},
                                          {0, "", false},
                                          {9, "", false},
                                          {-9, "", false}})
    {
        Handle<FootPrint> print = Print(row.code);
        if (*row.image == '\0')
        {
            EXPECT_EQ(print->image.Get(), nullptr) << row.code;
            continue;
        }
        ASSERT_NE(print->image.Get(), nullptr) << row.code;
        EXPECT_EQ(std::string(print->image->resource->basePath.CStr()), base + row.image) << row.code;
        EXPECT_EQ(print->image->mirrorX != 0, row.mirrored) << row.code;
    }
}

TEST_F(FootPrintTest, APrintStandsOnTheLevelFadesOverFourSecondsAndGoes)
{
    // Code 0 has no image but is placed and fades exactly like an imaged print.
    for (const int32_t code : {3, 0})
    {
        Handle<FootPrint> print = Print(code);
        EXPECT_TRUE(OnScreen(print)) << code;
        EXPECT_EQ(print->layer, -1);
        EXPECT_EQ(print->alpha, 1.0f);
        EXPECT_EQ(print->x, 100.0f);
        EXPECT_EQ(print->y, 200.0f);
        EXPECT_EQ(print->pivotOffset.x, 10.0f);
        EXPECT_EQ(print->pivotOffset.y, 40.0f);
        // A quarter of its strength a second: gone in the sixteenth quarter second, not before.
        for (int32_t i = 0; i < 15; ++i)
            print->Update(0.25f);
        // Fifteen quarter seconds take 15 x 0.0625 = 0.9375 off, leaving 0.0625 with the print
        // still in the level.
        EXPECT_EQ(print->alpha, 0.0625f);
        EXPECT_TRUE(OnScreen(print)) << code;
        print->Update(0.25f);
        EXPECT_EQ(print->alpha, 0.0f);
        // The sixteenth update brings alpha to 0 and removes the print within that same update.
        EXPECT_FALSE(OnScreen(print)) << code;
        // Updated again off the screen, it stays at 0.
        print->Update(0.25f);
        EXPECT_EQ(print->alpha, 0.0f);
    }
}

TEST_F(FootPrintTest, DrawnShrunkAboutItsPivotAtFourFifthsOfItsStrength)
{
    Handle<FootPrint> print = Print(3);
    // Copied so the check after drawing can show the transform was restored.
    const Transform2D before = queue->transform2D;
    std::vector<host::RecordedVertex> v = Drawn(*print.Get());
    ASSERT_EQ(v.size(), 6u); // one quad
    // The 20 x 10 frame at (100, 200), scaled by 0.85 about (110, 240).
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const host::RecordedVertex& p : v)
    {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
        EXPECT_EQ(p.diffuse, 0xCCFFFFFFu); // trunc(0.8 x 255) = 204
    }
    // The frame spans x -10 to +10 and y -40 to -30 from the pivot, so the quad runs from 101.5 to
    // 118.5 across and from 206 to 214.5 down.
    EXPECT_NEAR(left, 110.0f - 0.85f * 10.0f, 1e-3);
    EXPECT_NEAR(right, 110.0f + 0.85f * 10.0f, 1e-3);
    EXPECT_NEAR(top, 240.0f - 0.85f * 40.0f, 1e-3);
    EXPECT_NEAR(bottom, 240.0f - 0.85f * 30.0f, 1e-3);
    // The queue's own transform is back.
    EXPECT_EQ(std::memcmp(&queue->transform2D.m, &before.m, sizeof before.m), 0);

    print->Update(2.0f); // alpha 0.5: trunc(0.5 x 0.8 x 255) = 102
    for (const host::RecordedVertex& p : Drawn(*print.Get()))
        EXPECT_EQ(p.diffuse >> 24, 102u);

    // Mirrored, the texture runs the other way over the same place.
    Handle<FootPrint> west = Print(7);
    std::vector<host::RecordedVertex> w = Drawn(*west.Get());
    ASSERT_EQ(w.size(), v.size());
    int32_t samePlace = 0;
    for (size_t i = 0; i < v.size(); ++i)
        for (size_t j = 0; j < w.size(); ++j)
            if (v[i].x == w[j].x && v[i].y == w[j].y)
            {
                ++samePlace;
                EXPECT_NE(v[i].u0, w[j].u0) << i;
            }
    EXPECT_GE(samePlace, 4);

    // Without an image nothing is drawn.
    Handle<FootPrint> none = Print(0);
    // With no image, Draw emits no vertices at all.
    EXPECT_TRUE(Drawn(*none.Get()).empty());
}
} // namespace
