// The obstacles and quest pieces of the levels the sample does not build, read back through the
// game's own picture lookup on the written tree.
#include "SampleDataReadFixture.h"

#include "game/obstacles/RoadWeb.h"
#include "game/obstacles/RoadWoods.h"
#include "game/obstacles/StonePillar.h"
#include "game/quests/Waymark.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using sampletree::SampleDataRead;

// Pictures the code draws at one point, in turn or cross-faded (a floe whole and cracked, a web
// whole and torn, a pillar's part mended and broken, a drift's stages, the boiler and its layer):
// each of one frame, and all of a group of one size. A picture drawn alone is a group of its own.
std::vector<std::vector<std::string>> Groups()
{
    const std::string levels = "data\\images\\levels\\";
    std::vector<std::vector<std::string>> groups;
    for (const Game::RoadWoods::WoodsLook& look : Game::RoadWoods::kLooks)
        groups.push_back({look.image});
    for (const Game::RoadWeb::WebLook& look : Game::RoadWeb::kLooks)
        groups.push_back({look.whole, look.torn});
    const std::string pillar = "data\\images\\objects\\questitems\\StonePillar\\";
    for (const Game::StonePillar::Look& look : Game::StonePillar::kLooks)
    {
        groups.push_back({pillar + "pillar_first", look.brokenFirst});
        groups.push_back({pillar + "pillar_second", look.brokenSecond});
    }
    for (const char* floe :
         {"level_31\\ice_floe_3_", "level_36\\ice_floe_1_", "level_37\\iceFloe_1_", "level_37\\iceFloe_2_",
          "level_38\\ice_Floe_1_", "level_38\\ice_Floe_2_", "level_38\\ice_Floe_3_", "level_38\\ice_Floe_4_"})
        groups.push_back({levels + floe + "1", levels + floe + "2"});
    groups.push_back({levels + "level_33\\ice_floe_0", levels + "level_33\\ice_floe_1"});
    const std::string drifts = levels + "level_35\\snowdrift_";
    groups.push_back({drifts + "0", drifts + "1", drifts + "2"});
    groups.push_back({drifts + "tree"});
    groups.push_back({drifts + "stone"});
    groups.push_back({levels + "level_42\\boiler2", levels + "level_42\\boiler"});
    for (const char* alone : {"level_07\\level_6_road_0", "level_07\\level_6_road_1",
                              "level_07\\level_6_road_2", "level_07\\level_6_road_3", "level_17\\tamohawk",
                              "level_29\\pitcher", "level_39\\door_0", "level_39\\room_top_0"})
        groups.push_back({levels + alone});
    const std::string items = "data\\images\\objects\\questitems\\";
    for (const char* alone :
         {"magic_cristal_0", "magic_cristal_1", "magic_cristal_2", "medication\\toxicPlants"})
        groups.push_back({items + alone});
    groups.push_back({"data\\images\\ParsingShip\\map"});
    for (const Game::SignKind& sign : Game::WaymarkKinds())
        groups.push_back({sign.image});
    return groups;
}

TEST_F(SampleDataRead, TheOtherLevelsObstaclesAndQuestPiecesHaveOneFrameOfTheirKinsSize)
{
    Load();
    for (const std::vector<std::string>& group : Groups())
    {
        ResourceTableRef<AnimationResource> first = GetAnimation(PoolString(group[0].c_str()).ToLower());
        ASSERT_NE(nullptr, first.Get()) << group[0];
        for (const std::string& name : group)
        {
            ResourceTableRef<AnimationResource> found = GetAnimation(PoolString(name.c_str()).ToLower());
            ASSERT_NE(nullptr, found.Get()) << name;
            EXPECT_EQ(1, found->FrameCount()) << name;
            EXPECT_GT(found->box.width, 0.0f) << name;
            EXPECT_EQ(first->box.width, found->box.width) << name << " beside " << group[0];
            EXPECT_EQ(first->box.height, found->box.height) << name << " beside " << group[0];
        }
    }
}
} // namespace
