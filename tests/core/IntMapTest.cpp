/*
 * Tests IntMap, which keeps its key and value entries sorted by key, through LowerBound, Lookup
 * and Insert. Entries prints the entries in stored order as "key=value;".
 */
#include "core/IntMap.h"

#include "core/ThrowsZero.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string Entries(const IntMap<int32_t>& m)
{
    std::string s;
    for (int32_t i = 0; i < m.Count(); ++i)
        s += std::to_string(m.EntryAt(i).key) + "=" + std::to_string(m.EntryAt(i).value) + ";";
    return s;
}
} // namespace

TEST(IntMap, LowerBoundFindsTheFirstKeyNotBelow)
{
    IntMap<int32_t> m;
    // An empty map returns -1, not 0.
    EXPECT_EQ(m.LowerBound(3), -1);
    for (int32_t k : {5, 1, 3})
        m.Insert(k, k * 10);
    EXPECT_EQ(Entries(m), "1=10;3=30;5=50;");
    // LowerBound gives the index of the first key not below the probe; a probe above every key
    // gives the count, 3.
    const int32_t cases[][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {-7, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(m.LowerBound(c[0]), c[1]) << c[0];
    ASSERT_NE(m.Lookup(3), nullptr);
    EXPECT_EQ(*m.Lookup(3), 30);
    EXPECT_EQ(m.Lookup(4), nullptr);
}

TEST(IntMap, DuplicateKeyIsRefusedUnlessAdmitted)
{
    IntMap<int32_t> m;
    m.Insert(1, 10);
    m.Insert(3, 30);
    // A duplicate key throws 0 and leaves the map unchanged.
    EXPECT_TRUE(ThrowsZero([&] { m.Insert(3, 99); }));
    EXPECT_EQ(Entries(m), "1=10;3=30;");

    IntMap<int32_t> many(true);
    many.Insert(3, 1);
    many.Insert(3, 2);
    many.Insert(1, 0);
    // With duplicates admitted, a later entry goes before earlier entries with the same key, so
    // 3=2 comes before 3=1.
    EXPECT_EQ(Entries(many), "1=0;3=2;3=1;");
}
