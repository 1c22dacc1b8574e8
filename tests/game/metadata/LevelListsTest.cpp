/*
 * Checks how the list fields of level records are read. Weather, Water, a spline and the level map
 * empty their lists before reading. Every child of a fog controller list becomes an item. A
 * spline's point list keeps only its last occurrence. Each test fills a Level from a text
 * document, then reads a sub-record again or inspects the items and their parent links.
 */
#include "LevelTestSupport.h"

using namespace MetadataNative;
using namespace LevelTest;
using MetaTest::ReadDocument;
using MetaTest::Str;

namespace
{
using LevelLists = MetaTest::MetadataTest;

TEST_F(LevelLists, WeatherAndWaterEmptyTheirListsBeforeReading)
{
    Level level;
    // The full body gives the four lists 1, 2, 1 and 1 items, so a count of 0 below can only come
    // from the second readings.
    ReadDocument(level, Doc(FullLevelBody()));
    // Read on their own, without the level reset in front.
    ReadDocument(level.Weather, Doc(Simple("Sea", "false")));
    // Doc("") is an empty Level root, so Water reads no children at all and still empties its
    // list.
    ReadDocument(level.Water, Doc(""));
    EXPECT_EQ(level.Weather.WeatherEffectManager.Count(), 0);
    EXPECT_EQ(level.Weather.Lightnings.Count(), 0);
    EXPECT_EQ(level.Weather.FogControlers.Count(), 0);
    EXPECT_EQ(level.Water.WaveSources.Count(), 0);
    // Their simple fields are the level reset's business.
    EXPECT_TRUE(level.Weather.Night);
    EXPECT_EQ(level.Weather.Fog.Power, 50.0f);
    EXPECT_FALSE(level.Weather.Sea);
    EXPECT_TRUE(level.Water.LavaMode);
}

TEST_F(LevelLists, AFogControllerGivenByAnotherElementKeepsItsDefaults)
{
    Level level;
    ReadDocument(level,
                 Doc(Field("Weather", "<List Name=\"FogControlers\"><SimpleField Name=\"Range\" Value=\"4\"/>"
                                      "<Puff>" +
                                          Field("Template", Simple("Path", "puff")) + Simple("Range", "5") +
                                          "</Puff></List>")));
    // Both children become items, the SimpleField and the Puff element, yet none of their values
    // reach the items.
    ASSERT_EQ(level.Weather.FogControlers.Count(), 2);
    for (int32_t i = 0; i < 2; ++i)
    {
        const FogControler& f = *level.Weather.FogControlers.ItemAt(i);
        EXPECT_EQ(f.Range, 0);
        EXPECT_EQ(Str(f.Template.Path), "");
        EXPECT_EQ(f.Template.Delay, 0.0f);
        // Parent links are set even on items whose values were never read.
        EXPECT_EQ(f.Template.parent, &f);
        EXPECT_EQ(f.parent, &level.Weather.FogControlers);
    }
}

TEST_F(LevelLists, SplinePointsKeepTheLastListAndOddChildrenAreOrigins)
{
    Level level;
    const std::string spline = Simple("Name", "river") + Points("Points", {"1;1", "2;2", "3;3"}) +
                               "<SimpleList Name=\"Points\"><SimpleField Value=\"7; 8\"/>"
                               "<Field Value=\"5;5\"/><SimpleField Value=\"-1;-2\"/></SimpleList>";
    ReadDocument(level, Doc(Field("LevelMap", List("Splines", {spline, Simple("Name", "road")}))));
    ASSERT_EQ(level.LevelMap.Splines.Count(), 2);
    const IntPointList& points = level.LevelMap.Splines.ItemAt(0)->Points;
    ASSERT_EQ(points.Count(), 3);
    // The second SimpleList replaces the first, giving 3 points rather than 6. "7; 8" still reads
    // through its space, the Field child gives (0, 0) and "-1;-2" keeps its signs.
    const int32_t expected[3][2] = {{7, 8}, {0, 0}, {-1, -2}};
    for (int32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(points.ItemAt(i)->value.x, expected[i][0]) << i;
        EXPECT_EQ(points.ItemAt(i)->value.y, expected[i][1]) << i;
    }
    EXPECT_EQ(Str(level.LevelMap.Splines.ItemAt(1)->Name), "road");

    // A spline read again starts from no points; the map from no splines.
    Spline& first = *level.LevelMap.Splines.ItemAt(0);
    ReadDocument(first, Doc(Simple("Layer", "1")));
    EXPECT_EQ(first.Points.Count(), 0);
    ReadDocument(level.LevelMap, Doc(""));
    EXPECT_EQ(level.LevelMap.Splines.Count(), 0);
}
} // namespace
