/*
 * Checks the tables the game builds at start: the shared scale, fade, sway and shake curves, and
 * the table of goal text keys. The suite builds both tables twice before any test runs, as the
 * game does, so every test also checks that a second build leaves the tables as a single build
 * would. The curve test pins key counts, key order and a few stored values. The value test
 * evaluates curves at sample times. The key test compares all 142 goal types against a written-out
 * list and probes one past each end of the range.
 */
#include "game/app/StartTables.h"

#include "core/ThrowsZero.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class StartTablesTest : public ::testing::Test
{
protected:
    // As the game starts: both tables built, then both again.
    static void SetUpTestSuite()
    {
        // Two passes: if a build added to what an earlier build left instead of starting over, the
        // exact key counts and the goal-key count checked below would come out doubled.
        for (int pass = 0; pass < 2; ++pass)
        {
            BuildStartCurves();
            BuildGoalTextKeys();
        }
    }
};

TEST_F(StartTablesTest, EveryCurveHoldsItsKeysOnce)
{
    // Holds a reference, so each entry points at the global curve itself and not at a copy, with
    // its expected key count beside it.
    struct Entry
    {
        const Curve& curve;
        int32_t keys;
    };
    const Entry entries[] = {
        {InfoIconShowScaleCurve, 4}, {InfoIconHideScaleCurve, 4}, {DialogOpenScaleCurve, 2},
        {DialogCloseScaleCurve, 2},  {PopUpOpenScaleCurve, 4},    {ShopOpenScaleCurve, 2},
        {ShopCloseScaleCurve, 2},    {TimeStarScaleCurve, 4},     {TimeStarTiltCurve, 2},
        {FloatTextShowScaleCurve, 2}, {FloatTextHideScaleCurve, 2}, {RoutePointFadeCurve, 4},
        {BuildingOverlayFadeCurve, 4}, {BuildingBumpScaleCurve, 3}, {SproutSwayAngleCurve, 5},
        {SproutPopScaleCurve, 4},    {LightShakeCurve, 6},        {StrongShakeCurve, 6},
        {TreeFallCurve, 2},          {TreeFallFadeCurve, 2},      {BoatWaveFadeCurve, 3},
        {BoatWaveSpreadCurve, 2},    {BoatWaveScaleCurve, 2},     {LightningFlashCurve, 5},
    };
    // Each curve must have exactly the listed key count and the shared default mode of 2, and its
    // key times must rise strictly from key to key, so no two keys share a time.
    for (size_t i = 0; i < std::size(entries); ++i)
    {
        const Curve& curve = entries[i].curve;
        // ASSERT ends the test on a wrong count, so the At calls below never index past a short
        // table.
        ASSERT_EQ(curve.keys.Count(), entries[i].keys) << "curve " << i;
        EXPECT_EQ(curve.defaultMode, 2);
        for (int32_t k = 1; k < curve.keys.Count(); ++k)
            EXPECT_LT(curve.keys.At(k - 1).time, curve.keys.At(k).time) << "curve " << i;
    }
    // Beyond the shared checks, a few stored values are pinned: three key modes of the sprout pop
    // curve, and the bump curve's second-key value and third-key time.
    EXPECT_EQ(SproutPopScaleCurve.keys.At(1).mode, 4);
    EXPECT_EQ(SproutPopScaleCurve.keys.At(2).mode, -1);
    EXPECT_EQ(SproutPopScaleCurve.keys.At(3).mode, 4);
    EXPECT_EQ(BuildingBumpScaleCurve.keys.At(1).value, 1.05f);
    EXPECT_EQ(BuildingBumpScaleCurve.keys.At(2).time, 0.125f);
}

TEST_F(StartTablesTest, CurveValues)
{
    // TreeFallFadeCurve stays at 1 from before its start through 0.75, is 0.5 at 0.875 and 0 at 1,
    // and still gives 0 at 3. Times outside the keys take the value of the nearest end.
    for (float t : {-1.0f, 0.0f, 0.5f, 0.75f})
        EXPECT_EQ(TreeFallFadeCurve.Evaluate(t), 1.0f) << t;
    EXPECT_EQ(TreeFallFadeCurve.Evaluate(0.875f), 0.5f);
    EXPECT_EQ(TreeFallFadeCurve.Evaluate(1.0f), 0.0f);
    EXPECT_EQ(TreeFallFadeCurve.Evaluate(3.0f), 0.0f);
    // These are exact float comparisons. 0.70710677 is the float nearest √2/2 and 0.29289323 the
    // float nearest 1 − √2/2, so any change in how these curves interpolate between keys shows up
    // here.
    EXPECT_EQ(TreeFallCurve.Evaluate(0.5f), 0.29289323f);
    EXPECT_EQ(ShopOpenScaleCurve.Evaluate(0.5f), 0.70710677f);
}

TEST_F(StartTablesTest, GoalTextKeys)
{
    // The table has one entry per goal type, 0 through 141.
    ASSERT_EQ(GoalTextKeys.Count(), 142);
    int32_t empty = 0;
    // Counting the empty keys and checking each against the four allowed types catches both a
    // stray empty key and a listed one that gained text.
    for (int32_t type = 0; type < 142; ++type)
        if (GetGoalTextKey(type).IsEmpty())
        {
            ++empty;
            EXPECT_TRUE(type == 73 || type == 74 || type == 91 || type == 104) << type;
        }
    EXPECT_EQ(empty, 4);
    // Every goal type's text key, written out.
    const char* const kKeys[142] = {
        "wood goal", // 0
        "water goal", // 1
        "stone goal", // 2
        "silver goal", // 3
        "food goal", // 4
        "bridge goal", // 5
        "long bridge goal", // 6
        "stair goal", // 7
        "deck goal", // 8
        "road woods goal", // 9
        "tree goal", // 10
        "light fire goal", // 11
        "quest chest goal", // 12
        "upgrade main building goal", // 13
        "build house1 goal", // 14
        "build house2 goal", // 15
        "build house3 goal", // 16
        "build house4 goal", // 17
        "build house5 goal", // 18
        "build house6 goal", // 19
        "build foodfactory1 goal", // 20
        "build woodfactory1 goal", // 21
        "build stonefactory1 goal", // 22
        "build foodfactory2 goal", // 23
        "build woodfactory2 goal", // 24
        "build stonefactory2 goal", // 25
        "destroy house1 goal", // 26
        "destroy house2 goal", // 27
        "destroy house3 goal", // 28
        "destroy house4 goal", // 29
        "destroy house5 goal", // 30
        "destroy house6 goal", // 31
        "destroy foodfactory1 goal", // 32
        "destroy woodfactory1 goal", // 33
        "destroy stonefactory1 goal", // 34
        "destroy foodfactory2 goal", // 35
        "destroy woodfactory2 goal", // 36
        "destroy stonefactory2 goal", // 37
        "restore settlement goal", // 38
        "upgrade house11 goal", // 39
        "upgrade house21 goal", // 40
        "upgrade house31 goal", // 41
        "upgrade house41 goal", // 42
        "upgrade house51 goal", // 43
        "upgrade house61 goal", // 44
        "upgrade house12 goal", // 45
        "upgrade house22 goal", // 46
        "upgrade house32 goal", // 47
        "upgrade house42 goal", // 48
        "upgrade house52 goal", // 49
        "upgrade house62 goal", // 50
        "repair fences goal info", // 51
        "find flowers goal info", // 52
        "find secret path goal info", // 53
        "build druid hut goal info", // 54
        "activate totem goal info", // 55
        "find gate key goal info", // 56
        "open tutorial end gate goal info", // 57
        "find right path goal info", // 58
        "restore wheat field goal info", // 59
        "repair shuttle goal info", // 60
        "drive away bear goal info", // 61
        "collect acorns goal info", // 62
        "restore trees goal info", // 63
        "pontoon goal info", // 64
        "collect crate boxes goal info", // 65
        "repair stone pillar goal info", // 66
        "drive away spider goal info", // 67
        "bring chest back goal info", // 68
        "collect cole goal info", // 69
        "build ship goal info", // 70
        "build snowman goal info", // 71
        "remove spider nest goal info", // 72
        "", // 73
        "", // 74
        "talk good shaman", // 75
        "talk evil shaman", // 76
        "talk elder", // 77
        "talk trader", // 78
        "rpair thatched hut", // 79
        "tree put out", // 80
        "repair boat station goal info", // 81
        "head falls task", // 82
        "collect statue fragments goal info", // 83
        "repair statue goal info", // 84
        "first talk azteck", // 85
        "second tallk azteck", // 86
        "Damb goal info", // 87
        "remove web goal info", // 88
        "Choke a fire", // 89
        "Repair Building Elder Goal Info", // 90
        "", // 91
        "Repair Wagon Goal Info", // 92
        "build Garden goal", // 93
        "destroy Garden goal", // 94
        "collect toxic plants", // 95
        "collect cool tree", // 96
        "cure azteck ill", // 97
        "cooking grass", // 98
        "repear parsing ship", // 99
        "collect map", // 100
        "kick away trol", // 101
        "chath_maximum_fishing", // 102
        "find_input_in_holl", // 103
        "", // 104
        "open cocoon", // 105
        "watering_humans", // 106
        "kill trol", // 107
        "talk_greebnik", // 108
        "grow_greeb", // 109
        "bonus 0 goal", // 110
        "bonus 1 goal", // 111
        "find stone kings", // 112
        "study gate", // 113
        "find stone", // 114
        "insert stone", // 115
        "find child boy", // 116
        "find shit", // 117
        "find druid", // 118
        "find tamohawk", // 119
        "find mine", // 120
        "grow leaves", // 121
        "study totem", // 122
        "talk azteck find child", // 123
        "talk child find tamohawk", // 124
        "talk red beard", // 125
        "cast altar in 19 lvl", // 126
        "fire decor Put Out", // 127
        "sail away", // 128
        "resource to fill", // 129
        "pipe breakage", // 130
        "clean field", // 131
        "repair big bridge 1", // 132
        "repair big bridge 2", // 133
        "repair big bridge 3", // 134
        "repair chine hous", // 135
        "repair ship", // 136
        "remove ice floe", // 137
        "repair statue2", // 138
        "talk chinese 01", // 139
        "_zagluhka", // 140
        "take pitcher", // 141
    };
    // Both sides are compared as std::string so a mismatch prints the two texts, tagged with the
    // goal type. The loop after this one rebuilds the upgrade keys from their formula: house 3,
    // step 2 gives 39 + 2 + 6 = 47, which is "upgrade house32 goal" in the list.
    for (int32_t type = 0; type < 142; ++type)
        EXPECT_EQ(std::string(GetGoalTextKey(type).CStr()), kKeys[type]) << type;
    // Upgrade keys: house kind h, step s at 39 + (h - 1) + 6 (s - 1).
    for (int step = 1; step <= 2; ++step)
        for (int house = 1; house <= 6; ++house)
            EXPECT_EQ(std::string(GetGoalTextKey(39 + (house - 1) + 6 * (step - 1)).CStr()),
                      "upgrade house" + std::to_string(house) + std::to_string(step) + " goal");
    // 142 and -1 lie one past each end of the 0..141 range, and the test expects ThrowsZero to
    // return true for both lookups.
    EXPECT_TRUE(ThrowsZero([] { GetGoalTextKey(142); }));
    EXPECT_TRUE(ThrowsZero([] { GetGoalTextKey(-1); }));
}
} // namespace
