/*
 * Tests the game shortcut helpers. CastTo functions hand back a handle only when the object's
 * class fits the target, and Make and Create functions build tasks, animations, particle objects
 * and editors. Reference counts and the memory manager's live count are checked before and after
 * each scope. The fixture resets the memory manager, creates the editor registry and puts
 * animations in place for map objects and ships. It clears all of them again afterwards.
 */
#include "game/objects/GameShortcuts.h"

#include "game/level/Task.h"
#include "game/obstacles/DynamicObstacle.h"
#include "game/obstacles/IceFloe.h"
#include "game/obstacles/Ship.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/types/EditorRegistry.h"

#include "game/presentation/ResourceTables.h"

#include "testkit/LevelFixture.h"
#include "testkit/ShipAnimations.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The reference count is read from the count word of the slot's memory-manager entry.
uint32_t CountOf(int32_t slot)
{
    return BlockCount(MemoryManager::Entry(slot).countWord);
}

// It adds nothing to MapObject, so a cast can match it only through its base.
class House : public Game::MapObject
{
};

// It derives from __BaseClass__ alone, so it is not a map object.
class Worker : public __BaseClass__
{
};

class GameShortcutsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MemoryManager::ResetForTests();
        Game::EditorRegistry::Create();
        // Map objects load their icons, progress bar and ring images when they are made.
        testkit::PutMapObjectAnimations();
        testkit::PutShipAnimations();
    }
    void TearDown() override
    {
        ClearAnimationTable();
        ClearSoundTable();
        ClearImageTable();
        Game::EditorRegistry::Destroy();
        MemoryManager::ResetForTests();
    }
};

TEST_F(GameShortcutsTest, CastsFollowTheClassTree)
{
    using Cast = std::function<int32_t(int32_t, __BaseClass__*)>;
    // Each lambda returns only the slot, so the handle it got is destroyed before the count is
    // checked.
    const Cast toShip = [](int32_t s, __BaseClass__* o) { return CastToShip(s, o).Slot(); };
    const Cast toMap = [](int32_t s, __BaseClass__* o) { return CastToMapObject(s, o).Slot(); };
    const Cast toIce = [](int32_t s, __BaseClass__* o) { return CastToIceFloe(s, o).Slot(); };
    const Cast toDyn = [](int32_t s, __BaseClass__* o) { return CastToDynamicObstacle(s, o).Slot(); };

    Game::ObjectEditor kind;
    Game::GameObjectEditor placement;
    struct Case
    {
        const char* what;
        Handle<> object;
        const Cast& cast;
        bool ok;
    };
    // The map-object cast accepts DynamicObstacle. Both the ice floe and the plain MapObject fail
    // the obstacle cast.
    const Case cases[] = {
        {"house as map object", CreateObject<House>(), toMap, true},
        {"house as ship", CreateObject<House>(), toShip, false},
        {"worker as map object", CreateObject<Worker>(), toMap, false},
        {"ship as ship", CreateShip(&placement), toShip, true},
        {"ice floe as ice floe", CreateIceFloe(&kind), toIce, true},
        {"ice floe as obstacle", CreateIceFloe(&kind), toDyn, false},
        {"obstacle as obstacle", CreateObject<Game::DynamicObstacle>(), toDyn, true},
        {"obstacle as map object", CreateObject<Game::DynamicObstacle>(), toMap, true},
        {"map object as obstacle", CreateObject<Game::MapObject>(), toDyn, false},
    };
    for (const Case& c : cases)
    {
        const int32_t slot = c.object.Slot();
        // The cast's handle is dropped inside the lambda: a hit adds one
        // reference and takes it back, a miss never touches the count.
        const int32_t got = c.cast(slot, c.object.Get());
        EXPECT_EQ(got, c.ok ? slot : 0) << c.what;
        // Every object still holds only the reference from its case entry.
        EXPECT_EQ(CountOf(slot), 1u) << c.what;
    }

    Handle<> house = CreateObject<House>();
    {
        Handle<Game::MapObject> asMap = CastToMapObject(house.Slot(), house.Get());
        // The live cast handle adds one reference. The failed ship cast returns slot 0 and leaves
        // the count alone.
        EXPECT_EQ(CountOf(house.Slot()), 2u);
        Handle<Game::Ship> asShip = CastToShip(house.Slot(), house.Get());
        EXPECT_EQ(asShip.Slot(), 0);
        EXPECT_EQ(CountOf(house.Slot()), 2u);
    }
    // Leaving the scope drops asMap's reference.
    EXPECT_EQ(CountOf(house.Slot()), 1u);
    EXPECT_EQ(CastToMapObject(0, nullptr).Slot(), 0);
}

TEST_F(GameShortcutsTest, TaskCreatorsTakeTheirOwnReferences)
{
    Handle<> unit = CreateObject<Worker>();
    Handle<> target = CreateObject<House>();
    // The unit, the map object and what the map object made for itself.
    const int32_t liveBefore = gMemoryManager->liveCount;
    {
        Handle<Game::Task> t1 = MakeTask1(unit);
        Handle<Game::Task> t2 = MakeTask2(unit, target);
        Handle<Game::Task> t3 = MakeTask3(unit, target, PoolString("axe"));
        Handle<Game::Task> t4 = MakeTask4(unit, PoolString("pick"), 2.5f, 1);
        EXPECT_EQ(CountOf(t1.Slot()), 1u);
        // The unit's own handle plus one reference from each of the four tasks makes 5.
        EXPECT_EQ(CountOf(unit.Slot()), 5u);
        EXPECT_EQ(CountOf(target.Slot()), 5u);  // target and work target of two tasks
        EXPECT_EQ(t1->target.Slot(), 0);
        EXPECT_EQ(t2->target.Slot(), target.Slot());
        EXPECT_TRUE(PoolString::Equals(t3->name, PoolString("axe")));
        EXPECT_EQ(t4->unit.Slot(), unit.Slot());
        EXPECT_TRUE(PoolString::Equals(t4->name, PoolString("pick")));
        EXPECT_EQ(t4->duration, 2.5f);
        EXPECT_EQ(t4->workFlag, 1);
        // The creator marks the task's block constructed and stores the task's own slot in it.
        EXPECT_EQ(MemoryManager::Entry(t4.Slot()).flags & kBlockConstructed, kBlockConstructed);
        EXPECT_EQ(t4->ownHandle, t4.Slot());
    }
    EXPECT_EQ(CountOf(unit.Slot()), 1u);
    EXPECT_EQ(CountOf(target.Slot()), 1u);
    // Every task was freed when its handle went out of scope, and the references it held were
    // given back.
    EXPECT_EQ(gMemoryManager->liveCount, liveBefore);
}

TEST_F(GameShortcutsTest, AnimationAndParticleCreatorsHandOverOneReference)
{
    // The table is emptied so that the walk resource becomes entry 0.
    ClearAnimationTable();
    const int32_t liveBefore = gMemoryManager->liveCount;
    Game::GameObjectEditor* editor = GetGameObjectEditor(PoolString("smoke"));
    {
        AnimationTable.Insert(PoolString("walk"), new AnimationResource(PoolString("walk")));
        // "Walk" finds the entry inserted as "walk". An unknown name such as "run" throws an int.
        Handle<Game::Animation> a = MakeAnimation("Walk");
        EXPECT_EQ(CountOf(a.Slot()), 1u);
        EXPECT_EQ(a->resource.Get(), AnimationTable.EntryAt(0).record.Get());
        EXPECT_THROW(MakeAnimation("run"), int);
        // The last argument is stored as selfManaged.
        Handle<Game::ParticlesObject> p = MakeParticlesObject("fire.pyro", editor, 1);
        EXPECT_EQ(CountOf(p.Slot()), 1u);
        EXPECT_TRUE(PoolString::Equals(p->fileName, PoolString("fire.pyro")));
        EXPECT_EQ(p->placementSource, editor);
        EXPECT_EQ(p->selfManaged, 1);
        // An owner-drawn one never joins the screen by itself.
        Handle<Game::ParticlesObject> owned = CreateParticlesObjectFor("fire.pyro", editor);
        EXPECT_EQ(CountOf(owned.Slot()), 1u);
        EXPECT_EQ(owned->placementSource, editor);
        EXPECT_EQ(owned->selfManaged, 0);
    }
    ClearAnimationTable();
    // Clearing the table frees the resource, so no block made in this test is left.
    EXPECT_EQ(gMemoryManager->liveCount, liveBefore);
}

TEST_F(GameShortcutsTest, EditorLookUpMakesOrReplacesEditors)
{
    PoolMap<Game::Editor*>& names = Game::EditorRegistry::Get().editors;
    // An empty name gives no editor and registers nothing.
    EXPECT_EQ(GetGameObjectEditor(PoolString("")), nullptr);
    EXPECT_EQ(names.Count(), 0);

    // The first request creates the editor, and later requests with the same name return it.
    Game::GameObjectEditor* made = GetGameObjectEditor(PoolString("tree"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(GetGameObjectEditor(PoolString("tree")), made);
    EXPECT_EQ(names.Count(), 1);

    // The level record is destroyed (the sanitizer build sees a leak otherwise).
    RegisterEditor(PoolString("rock"), new Game::LevelEditor());
    // A non-game-object editor under the name is replaced by a game-object editor of type 3,
    // stored under the same name.
    Game::GameObjectEditor* replaced = GetGameObjectEditor(PoolString("rock"));
    EXPECT_EQ(replaced->GetTypeId(), 3);
    Game::Editor* stored = nullptr;
    ASSERT_TRUE(names.TryGet(PoolString("rock"), stored));
    EXPECT_EQ(stored, replaced);
    EXPECT_EQ(names.Count(), 2);
}
} // namespace
