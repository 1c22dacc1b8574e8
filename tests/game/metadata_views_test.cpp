/*
 * Tests the presentation views that wrap native metadata records, each view living in a managed
 * block whose reference count is read from its memory-manager slot entry. Three helpers hold the
 * checks: WalkPlain for a view with no children, ExpectSubView for a getter that caches one view
 * of a member, and ExpectItems for per-item views of a list with bounds checks. kWalks runs these
 * for each view class, and the tests compare the manager's live count before and after to show
 * every block is released. The fixture resets the memory manager around each test so those counts
 * start from a known state.
 */
#include "game/metadata/views/PresentationViews.h"

#include <gtest/gtest.h>

namespace
{
namespace GM = Game::Metadata;
namespace MN = MetadataNative;

// Decodes the reference count from the count word of the slot's entry, so a test can tell how many
// handles share one view.
uint32_t Refs(int32_t slot)
{
    return BlockCount(MemoryManager::Entry(slot).countWord);
}

// A view over a record: its own slot, flagged as an object, one reference.
template <class R, class V> void WalkPlain(Handle<V> (*create)(R*))
{
    // The record is declared before the handle, so the view is released first and never outlives
    // the record it points at.
    R record;
    Handle<V> view = create(&record);
    ASSERT_GT(view.Slot(), 0);
    EXPECT_EQ(view->native, &record);
    EXPECT_EQ(view->ownHandle, view.Slot());
    EXPECT_TRUE(MemoryManager::Entry(view.Slot()).flags & kBlockConstructed);
    // One reference means the handle returned by the creator is the only holder.
    EXPECT_EQ(Refs(view.Slot()), 1u);
}

// A sub-view getter builds the view over the member once and hands out copies.
template <class P, class V>
void ExpectSubView(const Handle<P>& parent, Handle<V> (P::*get)(), typename V::Native* member)
{
    Handle<V> first = (parent.Get()->*get)();
    ASSERT_GT(first.Slot(), 0);
    EXPECT_EQ(first->native, member);
    // A second call returns the same slot, so the getter hands back its cached view rather than
    // building another.
    EXPECT_EQ((parent.Get()->*get)().Slot(), first.Slot());
    EXPECT_EQ(Refs(first.Slot()), 2u); // the parent's and ours
}

// An item getter builds one view per asked item; an index past the list throws.
template <class P, class V, class L>
void ExpectItems(const Handle<P>& parent, Handle<V> (P::*get)(int32_t), L& list)
{
    P& view = *parent.Get();
    // With two items, index 1 is the last valid one and index 2 is just past the end.
    list.Append(new typename L::Item());
    list.Append(new typename L::Item());
    Handle<V> second = (view.*get)(1);
    ASSERT_GT(second.Slot(), 0);
    EXPECT_EQ(second->native, list.ItemAt(1));
    EXPECT_EQ((view.*get)(1).Slot(), second.Slot());
    // Two references: the parent's item cache and the local handle.
    EXPECT_EQ(Refs(second.Slot()), 2u);
    Handle<V> first = (view.*get)(0);
    EXPECT_EQ(first->native, list.ItemAt(0));
    // Item 0's view is built only when asked for and is a block of its own, apart from item 1's.
    EXPECT_NE(first.Slot(), second.Slot());
    // Both bounds are checked: an index equal to the count and a negative index each throw an int.
    EXPECT_THROW((view.*get)(2), int);
    EXPECT_THROW((view.*get)(-1), int);
}

struct WalkCase
{
    const char* name;
    void (*walk)();
};

// Every view class over a default record: build it, ask for all it holds, let everything go.
const WalkCase kWalks[] = {
    {"Animation", [] { WalkPlain(&Game::CreateMetadataAnimation); }},
    {"MetaColor", [] { WalkPlain(&Game::CreateMetadataMetaColor); }},
    {"View3D", [] { WalkPlain(&Game::CreateMetadataView3D); }},
    {"Clip",
     []
     {
         MN::Clip r;
         auto v = Game::CreateMetadataClip(&r);
         ExpectSubView(v, &GM::Clip::GetAnimation, &r.Animation);
     }},
    {"LightSource",
     []
     {
         MN::LightSource r;
         auto v = Game::CreateMetadataLightSource(&r);
         ExpectSubView(v, &GM::LightSource::GetLight, &r.Light);
         ExpectSubView(v, &GM::LightSource::GetColor, &r.Color);
     }},
    {"DecorLight",
     []
     {
         MN::DecorLight r;
         auto v = Game::CreateMetadataDecorLight(&r);
         ExpectSubView(v, &GM::DecorLight::GetLight, &r.Light);
     }},
    {"BuildingFields",
     []
     {
         MN::BuildingFields r;
         auto v = Game::CreateMetadataBuildingFields(&r);
         ExpectSubView(v, &GM::BuildingFields::GetImage, &r.Image);
         ExpectSubView(v, &GM::BuildingFields::GetDecorLight, &r.DecorLight);
         ExpectSubView(v, &GM::BuildingFields::GetBroken, &r.Broken);
         ExpectSubView(v, &GM::BuildingFields::GetNullPhase, &r.NullPhase);
         ExpectSubView(v, &GM::BuildingFields::GetNullPhaseFlag, &r.NullPhaseFlag);
         ExpectItems(v, &GM::BuildingFields::GetLightSource, r.LightSources);
     }},
};

class MetadataViewsTest : public ::testing::Test
{
protected:
    // Resetting on both sides keeps blocks left by one test out of the next test's live counts.
    void SetUp() override { MemoryManager::ResetForTests(); }
    void TearDown() override { MemoryManager::ResetForTests(); }
};

TEST_F(MetadataViewsTest, EveryViewBuildsItsViewsAndReleasesThemAll)
{
    for (const WalkCase& c : kWalks)
    {
        SCOPED_TRACE(c.name);
        const int32_t before = gMemoryManager->liveCount;
        c.walk();
        // All handles from the walk are gone by now, so an equal count shows every view and every
        // cached sub-view was freed.
        EXPECT_EQ(gMemoryManager->liveCount, before);
    }
}

TEST_F(MetadataViewsTest, ListCacheIsRebuiltWhenTheListChanges)
{
    MN::BuildingFields record;
    for (int i = 0; i < 3; ++i)
        record.LightSources.Append(new MN::LightSource());
    auto view = Game::CreateMetadataBuildingFields(&record);
    // Taken after the parent view exists, so later differences count only item views.
    const int32_t before = gMemoryManager->liveCount;

    Handle<GM::LightSource> kept = view->GetLightSource(1);
    {
        Handle<GM::LightSource> dropped = view->GetLightSource(2);
    }
    // Two blocks, items 1 and 2: the cache keeps the view of item 2 alive after its handle is
    // dropped, while slot 0 stays empty because it was never asked for.
    EXPECT_EQ(gMemoryManager->liveCount, before + 2);
    EXPECT_EQ(view->lightSources.items.At(0).Slot(), 0);

    // A new revision drops every cached item view; one still held elsewhere lives on.
    record.LightSources.Append(new MN::LightSource());
    record.LightSources.revision = 2;
    // The getter sees the changed revision and rebuilds its cache for the four items, filling only
    // index 1 again.
    Handle<GM::LightSource> rebuilt = view->GetLightSource(1);
    EXPECT_NE(rebuilt.Slot(), kept.Slot());
    EXPECT_EQ(rebuilt->native, kept->native);
    // A count of one means the old cache gave back its reference and only kept holds the old view.
    EXPECT_EQ(Refs(kept.Slot()), 1u);
    // Still two: the old view of item 2 is freed with the cache, the old item 1 lives on through
    // kept, and the rebuilt item 1 is new.
    EXPECT_EQ(gMemoryManager->liveCount, before + 2);
    ASSERT_EQ(view->lightSources.items.Count(), 4);
    for (int32_t i : {0, 2, 3})
        EXPECT_EQ(view->lightSources.items.At(i).Slot(), 0) << i;
    EXPECT_EQ(view->GetLightSource(3)->native, record.LightSources.ItemAt(3));
}

TEST_F(MetadataViewsTest, SubViewOutlivesItsParentWhileHeld)
{
    MN::LightSource record;
    const int32_t before = gMemoryManager->liveCount;
    Handle<GM::Animation> light;
    {
        auto view = Game::CreateMetadataLightSource(&record);
        light = view->GetLight();
        // The returned handle is dropped at once, so this view is held only by the parent's cache.
        view->GetColor();
    }
    // One block left: the parent and the colour view are freed at the end of the scope, and only
    // light keeps its view.
    EXPECT_EQ(gMemoryManager->liveCount, before + 1);
    // The parent gave back its cached reference when it was freed.
    EXPECT_EQ(Refs(light.Slot()), 1u);
    EXPECT_EQ(light->native, &record.Light);
    // Clearing the last handle frees the view, bringing the count back to the baseline.
    light = Handle<GM::Animation>();
    EXPECT_EQ(gMemoryManager->liveCount, before);
}
} // namespace
