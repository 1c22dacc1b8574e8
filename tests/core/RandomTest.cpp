#include "core/Random.h"
#include "core/MemoryManager.h"

#include <gtest/gtest.h>

namespace
{
class RandomTest : public ::testing::Test
{
protected:
    void SetUp() override { gMemoryManager->randomSeed = 0; }
    uint32_t& seed = gMemoryManager->randomSeed;
};

// From seed 0, the states 2531011, 505908858, 3539360597, 159719620, computed from
// s = s * 214013 + 2531011, r = s ^ (s >> 15), u = s >> 16.
TEST_F(RandomTest, SequenceFromAFixedSeed)
{
    struct Step
    {
        uint32_t state;
        int32_t int0to9;
        int32_t intMinus5to5;
        float float1to2;
        double doubleMinus1to3;
    };
    const Step steps[] = {
        {2531011u, 8, -4, 1.000579833984375f, -0.9976806286722422},
        {505908858u, 5, 5, 1.1177843809127808f, -0.5288624465465546},
        {3539360597u, 1, 2, 1.8240787982940674f, 2.2963149547576904},
        {159719620u, 4, 1, 1.0371862649917603f, -0.8512550592422485},
    };
    for (const Step& s : steps)
        EXPECT_EQ(RandomStep(), s.state);

    // Each mapping replayed from seed 0: it takes exactly one step per draw.
    auto replay = [&](auto check)
    {
        seed = 0;
        for (const Step& s : steps)
        {
            check(s);
            EXPECT_EQ(seed, s.state);
        }
    };
    replay([](const Step& s) { EXPECT_EQ(RandomInt(0, 9), s.int0to9); });
    replay([](const Step& s) { EXPECT_EQ(RandomInt(5, -5), s.intMinus5to5); }); // either order
    replay([](const Step& s) { EXPECT_EQ(RandomFloat(2.0f, 1.0f), s.float1to2); });
    replay([](const Step& s) { EXPECT_EQ(RandomDouble(-1.0, 3.0), s.doubleMinus1to3); });
}

TEST_F(RandomTest, DegenerateRanges)
{
    seed = 1234;
    EXPECT_EQ(RandomInt(5, 5), 5);
    EXPECT_EQ(seed, 1234u); // equal integer bounds do not step

    EXPECT_EQ(RandomFloat(3.0f, 3.0f), 3.0f);
    EXPECT_NE(seed, 1234u); // equal float bounds still step
    EXPECT_EQ(RandomDouble(-2.0, -2.0), -2.0);

    EXPECT_THROW(RandomInt(INT32_MIN, INT32_MAX), int);
    EXPECT_LE(RandomInt(INT32_MIN, INT32_MAX - 1), INT32_MAX - 1);
    EXPECT_GE(RandomInt(INT32_MAX, INT32_MAX - 1), INT32_MAX - 1);
}

TEST_F(RandomTest, ExtremeDrawsGiveExactlyTheBounds)
{
    seed = 3887973612u; // the next state is 0xFFFFFFFF: u = 65535
    EXPECT_EQ(RandomFloat(-1.5f, 7.25f), 7.25f);
    seed = 420660460u; // the next state is 0x0000FFFF: u = 0
    EXPECT_EQ(RandomFloat(-1.5f, 7.25f), -1.5f);
    seed = 3887973612u;
    EXPECT_EQ(RandomDouble(0.5, 2.0), 2.0);
}
} // namespace
