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
        for (int pass = 0; pass < 2; ++pass)
        {
            BuildStartCurves();
            BuildGoalTextKeys();
        }
    }
};

TEST_F(StartTablesTest, EveryCurveHoldsItsKeysOnce)
{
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
    for (size_t i = 0; i < std::size(entries); ++i)
    {
        const Curve& curve = entries[i].curve;
        ASSERT_EQ(curve.keys.Count(), entries[i].keys) << "curve " << i;
        EXPECT_EQ(curve.defaultMode, 2);
        for (int32_t k = 1; k < curve.keys.Count(); ++k)
            EXPECT_LT(curve.keys.At(k - 1).time, curve.keys.At(k).time) << "curve " << i;
    }
    EXPECT_EQ(SproutPopScaleCurve.keys.At(1).mode, 4);
    EXPECT_EQ(SproutPopScaleCurve.keys.At(2).mode, -1);
    EXPECT_EQ(SproutPopScaleCurve.keys.At(3).mode, 4);
    EXPECT_EQ(BuildingBumpScaleCurve.keys.At(1).value, 1.05f);
    EXPECT_EQ(BuildingBumpScaleCurve.keys.At(2).time, 0.125f);
}

TEST_F(StartTablesTest, CurveValues)
{
    for (float t : {-1.0f, 0.0f, 0.5f, 0.75f})
        EXPECT_EQ(TreeFallFadeCurve.Evaluate(t), 1.0f) << t;
    EXPECT_EQ(TreeFallFadeCurve.Evaluate(0.875f), 0.5f);
    EXPECT_EQ(TreeFallFadeCurve.Evaluate(1.0f), 0.0f);
    EXPECT_EQ(TreeFallFadeCurve.Evaluate(3.0f), 0.0f);
    EXPECT_EQ(TreeFallCurve.Evaluate(0.5f), 0.29289323f);
    EXPECT_EQ(ShopOpenScaleCurve.Evaluate(0.5f), 0.70710677f);
}

TEST_F(StartTablesTest, GoalTextKeys)
{
    ASSERT_EQ(GoalTextKeys.Count(), 142);
    int32_t empty = 0;
    for (int32_t type = 0; type < 142; ++type)
        if (GetGoalTextKey(type).IsEmpty())
        {
            ++empty;
            EXPECT_TRUE(type == 73 || type == 74 || type == 91 || type == 104) << type;
        }
    EXPECT_EQ(empty, 4);
    EXPECT_EQ(std::string(GetGoalTextKey(0).CStr()), "wood goal");
    EXPECT_EQ(std::string(GetGoalTextKey(141).CStr()), "take pitcher");
    // Upgrade keys: house kind h, step s at 39 + (h - 1) + 6 (s - 1).
    for (int step = 1; step <= 2; ++step)
        for (int house = 1; house <= 6; ++house)
            EXPECT_EQ(std::string(GetGoalTextKey(39 + (house - 1) + 6 * (step - 1)).CStr()),
                      "upgrade house" + std::to_string(house) + std::to_string(step) + " goal");
    EXPECT_TRUE(ThrowsZero([] { GetGoalTextKey(142); }));
    EXPECT_TRUE(ThrowsZero([] { GetGoalTextKey(-1); }));
}
} // namespace
