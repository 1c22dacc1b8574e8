// The names written on the placeholder pictures of map objects.
#include "tools/sampledata/Labels.h"
#include "tools/sampledata/SampleStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
int Inked(const std::vector<uint8_t>& pixels)
{
    int count = 0;
    for (size_t i = 3; i < pixels.size(); i += 4)
        count += pixels[i] != 0 ? 1 : 0;
    return count;
}

TEST(SampleLabels, ObjectPicturesAreNamedInThePlayersWordsAndOtherPicturesNotAtAll)
{
    const struct
    {
        const char* picture;
        const char* label;
    } cases[] = {
        {"data\\images\\objects\\buildings\\woodfactory1\\sawmill_idle", "Sawmill"},
        // Buildings the shop sells are called on their pictures what the shop's cards call them.
        {"data\\images\\objects\\buildings\\house2\\stage_1", "Cottage"},
        {"data\\images\\objects\\buildings\\House5\\broken", "Stone house"},
        {"data\\images\\objects\\buildings\\druidhut\\idle", "Druid hut"},
        {"Data\\Images\\Objects\\Buildings\\MainBuilding\\stage_1", "Main building"},
        {"data\\images\\ChineHaus\\building_broken1", "House"},
        {"data\\images\\BuildingDruid\\building_1", "Elder's hut"},
        {"data\\images\\ParsingShip\\stage_11", "Wreck"},
        {"data\\images\\almaz\\almaz_litle", "Crystal"},
        {"data\\images\\objects\\trees\\fir\\crown_1", "Fir"},
        {"data\\images\\ship\\stage_4", "Ship"},
        {"data\\images\\objects\\deck_broken_60", "Deck"},
        // A web is named until it is torn: its shreds are not.
        {"data\\images\\Web\\web36_0", "Web"},
        {"data\\images\\Web\\bigweb37_0_null", ""},
        {"data\\images\\Web\\web37_2_null", ""},
        // The altars are altars though their pictures stand among the totems'; the freeze altar's
        // crystal, left about it in turned copies, goes unnamed, while the totems keep their word.
        {"data\\images\\objects\\totems\\altar", "Altar"},
        {"data\\images\\objects\\totems\\altar2_0", "Altar"},
        {"data\\images\\objects\\totems\\altar2", ""},
        {"data\\images\\objects\\totems\\water_totem", "Totem"},
        // A folder of angles is named by the one above it.
        {"data\\images\\objects\\bridges\\ropebridge\\0\\first", "Rope bridge"},
        // Names of folders no player knows.
        {"data\\images\\objects\\roadobstacles\\lvl_22\\ob1_4", ""},
        {"data\\images\\objects\\buildings\\buildingplace\\table", ""},
        {"data\\images\\objects\\questitems\\acorn", ""},
        {"data\\images\\objects\\tmp", ""},
        // Walkers and creatures, drawn mirrored for half their directions, and anything in a
        // direction's folder.
        {"data\\images\\trol\\stand\\sw", ""},
        {"data\\images\\druid\\dig\\s", ""},
        {"data\\images\\polarbear\\seat\\se", ""},
        {"data\\images\\spiders\\spider\\idle\\ne", ""},
        {"data\\images\\objects\\decorations\\birds\\owlse", ""},
        {"data\\images\\hyiena\\walk\\walk_1", ""},
        {"data\\images\\objects\\fishingnet\\se\\full_fish", ""},
        {"data\\images\\WaterFactory\\roller", ""},
        {"data\\images\\Garden\\farm_work", ""},
        // Layers over or under the main picture, the interface and the screens.
        {"data\\images\\objects\\trees\\fir\\shadow", ""},
        {"data\\images\\objects\\buildings\\house1\\snow_broken", ""},
        {"data\\images\\objects\\fishingnet\\ne\\idle_rings", ""},
        {"data\\images\\gui\\shop\\frame", ""},
        {"data\\images\\map\\background", ""},
        {"data\\images\\mainmenu\\back", ""},
        {"data\\sounds\\tree", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sampledata::ObjectLabel(c.picture), c.label) << c.picture;
    EXPECT_EQ(sampledata::NameOfKey("build house1 goal"), "Build house 1");
    EXPECT_EQ(sampledata::NameOfKey("coolTree info"), "Cool tree");
    EXPECT_EQ(sampledata::NameOfKey("ship stage0 resource info"), "Ship stage 0");
}

TEST(SampleLabels, ANameIsWrittenInsideItsRectangleWhereItFits)
{
    const int stride = 64;
    std::vector<uint8_t> pixels(size_t(stride) * 64 * 4, 0);
    // The right half only: nothing spills to the left half.
    ASSERT_TRUE(sampledata::DrawLabel(pixels, stride, 32, 0, 32, 64, "Fir"));
    EXPECT_GT(Inked(pixels), 30);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(pixels[(size_t(y) * stride + size_t(x)) * 4 + 3], 0) << x << "," << y;

    // Too small a picture, or a name too long for it, stays as it was.
    std::vector<uint8_t> small(size_t(stride) * 64 * 4, 0);
    EXPECT_FALSE(sampledata::DrawLabel(small, stride, 0, 0, 64, 12, "Fir"));
    EXPECT_FALSE(sampledata::DrawLabel(small, stride, 0, 0, 40, 64, "Woodfactory 1"));
    EXPECT_EQ(Inked(small), 0);
}
} // namespace
