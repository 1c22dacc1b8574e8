#include "core/MetaListCache.h"

#include "core/Callback.h"

#include "BlockCount.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using coretest::CountOf;

struct Record
{
    int value;
};

// Stands in for a metadata list: a revision and native item pointers.
struct FakeList
{
    int32_t revision = 1;
    std::vector<Record*> records;
    int32_t Count() const { return static_cast<int32_t>(records.size()); }
    Record* ItemAt(int32_t i) const { return records[i]; }
};

class View : public __BaseClass__
{
public:
    explicit View(Record* r) : native(r) {}
    Record* native;
};

class MetaListCacheTest : public ::testing::Test
{
protected:
    void SetUp() override { MemoryManager::ResetForTests(); }
    void TearDown() override { MemoryManager::ResetForTests(); }
};

Handle<View> MakeView(Record* r)
{
    return CreateObject<View>(r);
}

TEST_F(MetaListCacheTest, BuildsEachItemOnceAndRebuildsOnNewRevision)
{
    Record a{1}, b{2};
    FakeList list;
    list.records = {&a, &b};
    const int32_t liveBefore = gMemoryManager->liveCount;
    MetaListCache<View> cache;

    Handle<View> first = cache.Get(list, 1, MakeView);
    EXPECT_EQ(first->native, &b);
    EXPECT_EQ(cache.Get(list, 1, MakeView).Slot(), first.Slot());
    EXPECT_EQ(CountOf(first.Slot()), 2u);   // the cache's and ours
    EXPECT_EQ(cache.items.At(0).Slot(), 0); // not asked for yet
    EXPECT_EQ(gMemoryManager->liveCount, liveBefore + 1);

    list.revision = 2;
    Handle<View> second = cache.Get(list, 1, MakeView);
    EXPECT_NE(second.Slot(), first.Slot());
    EXPECT_EQ(CountOf(first.Slot()), 1u); // only ours is left
    EXPECT_EQ(cache.revision, 2);

    // A shorter list after a revision change shrinks the cache.
    list.records = {&a};
    list.revision = 3;
    EXPECT_THROW(cache.Get(list, 1, MakeView), int);
    EXPECT_EQ(cache.items.Count(), 1);
    EXPECT_THROW(cache.Get(list, -1, MakeView), int);
}

TEST_F(MetaListCacheTest, ItemMissingFromTheListThrows)
{
    Record a{1};
    FakeList list;
    list.records = {&a};
    MetaListCache<View> cache;
    cache.Sync(list);
    // The list grew without a new revision: the cache still has one entry.
    list.records.push_back(&a);
    EXPECT_THROW(cache.Get(list, 1, MakeView), int);
    // The list shrank without a new revision: the entry is there, the item not.
    list.records.clear();
    try
    {
        cache.Get(list, 0, MakeView);
        FAIL();
    }
    catch (int e)
    {
        EXPECT_EQ(e, 0);
    }
    FakeList empty;
    MetaListCache<View> none;
    EXPECT_THROW(none.Get(empty, 0, MakeView), int);
}

int32_t Probe(__BaseClass__* target, Handle<> argument)
{
    EXPECT_EQ(CountOf(argument.Slot()), 2u); // the caller's and this copy
    return static_cast<View*>(target)->native->value + argument.Slot() * 100;
}

TEST_F(MetaListCacheTest, CallbackPassesACountedArgument)
{
    Record r{7};
    Handle<> target = CreateObject<View>(&r);
    Callback cb{target, Probe};
    Handle<> arg = CreateObject<View>(&r);
    EXPECT_EQ(cb.Invoke(arg), 7 + arg.Slot() * 100);
    EXPECT_EQ(CountOf(arg.Slot()), 1u);
}
} // namespace
