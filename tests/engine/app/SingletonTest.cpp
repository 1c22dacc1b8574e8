/*
 * Checks cSingleton. GetInstance builds the instance through the class's static Create on first
 * use and returns the same one afterwards, while cSingletonBase::ReleaseAll destroys the instances
 * newest first.
 */
#include "engine/app/Singleton.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string g_Order;

class First : public cSingleton<First>
{
public:
    static First* Create() { return new First(); }
    // Appends "!" if HasInstance still reports true while the destructor runs.
    ~First() override { g_Order += HasInstance() ? "1!" : "1"; }
};

class Second : public cSingleton<Second>
{
public:
    static Second* Create() { return new Second(); }
    ~Second() override { g_Order += HasInstance() ? "2!" : "2"; }
};
} // namespace

TEST(Singleton, ReleasedInReverseOrderAndRecreatedOnDemand)
{
    g_Order.clear();
    First* a = First::GetInstance();
    EXPECT_EQ(First::GetInstance(), a);
    Second::GetInstance();
    cSingletonBase::ReleaseAll();
    EXPECT_EQ(g_Order, "21"); // instance pointers are cleared before destruction
    EXPECT_FALSE(First::HasInstance());
    // After release, GetInstance creates a new instance; the second ReleaseAll disposes of it.
    EXPECT_NE(First::GetInstance(), nullptr);
    cSingletonBase::ReleaseAll();
}
