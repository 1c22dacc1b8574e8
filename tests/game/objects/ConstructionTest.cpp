/*
 * Tests how game objects are created in managed memory blocks and released. Each test checks
 * reference counts, the manager's live count and freed slots: a creator hands back the only
 * reference, a full manager throws before any constructor runs, and arguments passed by value or
 * through forwarders end with their counts unchanged, even when a constructor or call throws.
 * Further tests cover the particles cast, record and presentation defaults, and a table of classes
 * built and released in turn. The fixture registers empty animation records and writes empty font
 * files into a folder, then clears those tables and removes the folder afterwards.
 */
#include "game/app/Game.h"
#include "game/app/LevelsInfo.h"
#include "game/app/ObjectsInfo.h"
#include "game/app/StringsInfo.h"
#include "game/gui/ItemCollection.h"
#include "game/objects/CameraClass.h"
#include "game/objects/GameObject.h"
#include "game/objects/Touch.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/DecorationComix.h"
#include "game/presentation/FloatText.h"
#include "game/presentation/MenuComicsObject.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/Spline.h"
#include "game/presentation/SplineEffect.h"
#include "game/presentation/TextInfo.h"
#include "game/presentation/TextObject.h"
#include "game/quests/List_in_Altar.h"
#include "game/types/EditorRegistry.h"
#include "engine/sprite/Sprite.h"
#include "game/presentation/ResourceTables.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/GameFixture.h"
#include "testkit/GameFontWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace
{
using Game::GameObject;

class ConstructionTest : public GameFixture
{
protected:
    // The animations the objects below are made from: empty records under their names; the fonts'
    // pages in a program folder.
    void SetUp() override
    {
        GameFixture::SetUp();
        // The tests below load these names; one test asks for "Data\\Images\\tree" and expects to
        // get this lowercase entry.
        for (const char* name : {"data\\images\\tree", "x", "a", "units\\worker\\s", "wood", "icon"})
            AnimationTable.Insert(PoolString(name), new AnimationResource(PoolString(name)));
        // The folder is created before any files are put in it; the font files written below are
        // what the font records load.
        folder.Create();
        const std::vector<unsigned char> page = testkit::GameFontPlainPage();
        // Descriptions without symbols: empty fonts.
        folder.Put("empty.png", std::string(page.begin(), page.end()));
        folder.Put("empty.font", "<Font/>");
        folder.Put("Data/Fonts/float_text_font.png", std::string(page.begin(), page.end()));
        folder.Put("Data/Fonts/float_text_font.font", "<Font/>");
    }

    void TearDown() override
    {
        // The resource tables are emptied before the folder holding their files is removed and the
        // base fixture tears down.
        ClearAnimationTable();
        ClearFontTable();
        ClearImageTable();
        sprDeleteAll();
        folder.Destroy();
        GameFixture::TearDown();
    }

    // A font record registered in the shared table, held by the returned reference (an empty
    // font).
    static FontRef MakeFont() { return FontRef(new FontResource(PoolString("empty.font"))); }

    EngineFolder folder;

    // Reads the shared count of the font record from its slot in the resource table.
    static int32_t RefCount(const FontRef& ref) { return ResourceTable::ReferenceCount(ref->resourceSlot); }
};

// Keeps what it is given, or throws once it has taken it.
struct Keeper : GameObject
{
    // Calls Init so the throw comes from inside the constructor body, after both members have
    // taken their copies.
    Keeper(Handle<> object, FontRef font, bool fail) { Init(object, font, fail); }

    void Init(Handle<> object, FontRef font, bool fail)
    {
        kept = object;
        this->font = font;
        if (fail)
            throw 0;
    }

    Handle<> kept;
    FontRef font;
};

TEST_F(ConstructionTest, CreatorHandsOverTheOnlyReferenceToAZeroedObject)
{
    const int32_t liveBefore = gMemoryManager->liveCount;
    Handle<Game::CameraClass> camera = CreateCameraClass();
    EXPECT_EQ(CountOf(camera.Slot()), 1u);
    EXPECT_EQ(camera->ownHandle, camera.Slot());
    EXPECT_EQ(MemoryManager::Entry(camera.Slot()).flags & kBlockConstructed, kBlockConstructed);
    EXPECT_EQ(camera->x.Value(), 0.0f);
    EXPECT_EQ(camera->y.Value(), 0.0f);
    EXPECT_EQ(camera->x.mode, 2);

    Handle<Game::AnimationObject> shown = CreateAnimationObject(PoolString("Data\\Images\\tree"));
    ASSERT_NE(shown->animation.Slot(), 0); // its animation is a block of its own
    EXPECT_EQ(shown->GetAnimation()->resource.Get(), GetAnimation(PoolString("data\\images\\tree")).Get());
    EXPECT_EQ(shown->drawOffset, 0.0f);
    // Three blocks: the camera, the animation object, and the animation block it holds.
    EXPECT_EQ(gMemoryManager->liveCount, liveBefore + 3);

    const int32_t slot = camera.Slot();
    camera = Handle<Game::CameraClass>();
    // Releasing the only reference frees the block at once: the slot's data is cleared and the
    // live count drops by one.
    EXPECT_EQ(MemoryManager::Entry(slot).data, nullptr);
    EXPECT_EQ(gMemoryManager->liveCount, liveBefore + 2);
}

TEST_F(ConstructionTest, FullBlockManagerThrowsBeforeAnyConstructorRuns)
{
    std::vector<int32_t> taken;
    try
    {
        // Takes blocks until Alloc throws an int, leaving the manager with no free slot.
        for (;;)
            taken.push_back(MemoryManager::Alloc(4));
    }
    catch (int)
    {
    }
    const int32_t live = gMemoryManager->liveCount;
    // The id counter is saved to show the failed creation took no object id.
    const int32_t counter = game->objectIdCounter;
    EXPECT_THROW(
        {
            try
            {
                CreateObject<GameObject>();
            }
            catch (int e)
            {
                // Only a 0 is accepted; it is rethrown so EXPECT_THROW still sees an int.
                EXPECT_EQ(e, 0);
                throw;
            }
        },
        int);
    EXPECT_EQ(gMemoryManager->liveCount, live);
    EXPECT_EQ(game->objectIdCounter, counter);
    // Hands the slots back so the rest of the test and teardown have free space again.
    for (int32_t slot : taken)
        MemoryManager::FreeSlot(slot);
}

TEST_F(ConstructionTest, ByValueArgumentsEndWithWhatTheObjectKeeps)
{
    Handle<> other = CreateObject<GameObject>();
    FontRef font = MakeFont();
    const int32_t liveBefore = gMemoryManager->liveCount;
    {
        Handle<Keeper> keeper = CreateObject<Keeper>(other, font, false);
        // Two counts: the caller's handle and the Keeper's member; the by-value parameter copies
        // are already released.
        EXPECT_EQ(CountOf(other.Slot()), 2u);
        EXPECT_EQ(RefCount(font), 2);
    }
    // Freeing the Keeper gives back the count its member held.
    EXPECT_EQ(CountOf(other.Slot()), 1u);
    EXPECT_EQ(RefCount(font), 1);

    // A body that throws after taking both: every count is back, the slot is free and reused.
    EXPECT_THROW(CreateObject<Keeper>(other, font, true), int);
    EXPECT_EQ(CountOf(other.Slot()), 1u);
    EXPECT_EQ(RefCount(font), 1);
    EXPECT_EQ(gMemoryManager->liveCount, liveBefore);
    // The failed object's slot is read from the manager's cursor; its entry is empty, and the next
    // creation reuses that slot.
    const int32_t freed = gMemoryManager->cursor;
    EXPECT_EQ(MemoryManager::Entry(freed).data, nullptr);
    Handle<GameObject> next = CreateObject<GameObject>();
    EXPECT_EQ(next.Slot(), freed);
}

struct LaunchRecorder : Game::SplineEffect
{
    void Launch(Handle<> a, Handle<>, Handle<>, Handle<>, SoundRef) override
    {
        // Records the count while the call runs, when parameter copies may add to the caller's
        // reference.
        seen = CountOf(a.Slot());
        if (fail)
            throw 0;
    }
    static uint32_t CountOf(int32_t slot) { return BlockCount(MemoryManager::Entry(slot).countWord); }

    bool fail = false;
    uint32_t seen = 0;
};

struct KeyRecorder : GameObject
{
    void OnKeyDown(int32_t key, int32_t flags) override
    {
        this->key = key;
        this->flags = flags;
    }
    int32_t key = 0;
    int32_t flags = 0;
};

TEST_F(ConstructionTest, ForwardersLeaveTheirArgumentsAsTheyWere)
{
    Handle<LaunchRecorder> effect = CreateObject<LaunchRecorder>();
    Handle<> a = CreateObject<GameObject>();
    Game::SplineEffect::CallLaunch(effect.Get(), a, Handle<>(), Handle<>(), Handle<>(), SoundRef());
    // During the call a held more than the caller's single reference, yet afterwards it is back to
    // one.
    EXPECT_GT(effect->seen, 1u);
    EXPECT_EQ(CountOf(a.Slot()), 1u);
    effect->fail = true;
    // a fills all four handle parameters, so a throw from Launch must give back every count it
    // took.
    EXPECT_THROW(Game::SplineEffect::CallLaunch(effect.Get(), a, a, a, a, SoundRef()), int);
    EXPECT_EQ(CountOf(a.Slot()), 1u);

    Handle<KeyRecorder> dialog = CreateObject<KeyRecorder>();
    Game::CallOnKeyDown(dialog.Get(), 13, 7);
    EXPECT_EQ(dialog->key, 13);
    EXPECT_EQ(dialog->flags, 7);
}

TEST_F(ConstructionTest, ParticlesCastPassesParticleObjectsOnly)
{
    // A particle object takes its kind editor from the registry.
    Game::EditorRegistry::Create();
    Handle<Game::ParticlesObject> particles =
        Handle<Game::ParticlesObject>::Attach(CreateParticlesObject("fire.pyro", nullptr, 0));
    Handle<Game::AnimationObject> shown = CreateAnimationObject(PoolString("x"));
    {
        // A matching cast returns a second handle to the same slot, adding one count while hit is
        // alive.
        Handle<Game::ParticlesObject> hit = CastToParticlesObject(particles.Slot(), particles.Get());
        EXPECT_EQ(hit.Slot(), particles.Slot());
        EXPECT_EQ(CountOf(particles.Slot()), 2u);
    }
    // A non-particle object gives an empty handle and takes no count.
    EXPECT_EQ(CastToParticlesObject(shown.Slot(), shown.Get()).Slot(), 0);
    EXPECT_EQ(CountOf(shown.Slot()), 1u);
    EXPECT_EQ(CastToParticlesObject(0, nullptr).Slot(), 0);
    // The particles object is released before the registry it took its editor from is destroyed.
    particles = Handle<Game::ParticlesObject>();
    Game::EditorRegistry::Destroy();
}

struct EditParticles : Game::ParticlesObject
{
    // Uses the constructor that takes BaseOnly, so it is built without the file name and editor
    // arguments that the other constructors take.
    EditParticles() : ParticlesObject(BaseOnly{}) {}
};

TEST_F(ConstructionTest, RecordAndPresentationDefaults)
{
    Game::ObjectsInfo* objects = &game->objects;
    int32_t rows = 0;
    for (int32_t group = 0; group < 5; ++group)
        rows += Game::ObjectsInfo::kGroupSizes[group];
    EXPECT_EQ(rows, 289);
    // Group indices count from zero, so group 4 is group5 and row 83 is its element 83.
    EXPECT_EQ(&objects->Row(4, 83), &objects->group5[83]);
    objects->Row(2, 5).woodCost = 12;
    objects->Row(4, 0).demolitionWaterProfit = 3;
    objects->columnIndex[33] = 9;
    // ResetData clears every row field and the column index back to zero.
    objects->ResetData();
    EXPECT_EQ(objects->Row(2, 5).woodCost, 0);
    EXPECT_EQ(objects->Row(4, 0).demolitionWaterProfit, 0);
    EXPECT_EQ(objects->columnIndex[33], 0);

    Handle<Game::Spline> spline = CreateObject<Game::Spline>();
    EXPECT_EQ(spline->Points().Count(), 0);
    EXPECT_EQ(spline->granularity, 24);
    EXPECT_FALSE(spline->closed);
    EXPECT_EQ(spline->enabled, 1);
    EXPECT_EQ(spline->owner, -1);

    Handle<EditParticles> particles = CreateObject<EditParticles>();
    EXPECT_EQ(particles->lingerTime, 3.0f);
    EXPECT_EQ(particles->alphaFactor, 1.0f);
    EXPECT_EQ(particles->repeatTimer, 0.0f);
    EXPECT_EQ(particles->lingering, 0);
    EXPECT_EQ(particles->items.GrowthStep(), 16);

    // The owner handle holds no count and gives none back.
    Handle<GameObject> owner = CreateObject<GameObject>();
    {
        Game::ItemCollection children;
        children.owner = owner;
        children.Add(CreateObject<GameObject>());
    }
    // Destroying the collection took no count from the owner, so it still has only its own.
    EXPECT_EQ(CountOf(owner.Slot()), 1u);

    Handle<> pressed = CreateObject<GameObject>();
    Game::Touch touch(pressed, FloatPoint(3.0f, 4.0f));
    EXPECT_EQ(touch.object.Slot(), pressed.Slot());
    EXPECT_EQ(touch.y, 4.0f);
    // The Touch copies the handle, bringing the count to two.
    EXPECT_EQ(CountOf(pressed.Slot()), 2u);
    Game::Touch none{Handle<>(), FloatPoint()};
    // Assigning an empty touch releases the count it held on pressed.
    touch.Assign(none);
    EXPECT_EQ(CountOf(pressed.Slot()), 1u);
}

TEST_F(ConstructionTest, EveryClassOfTheTableBuildsAndReleasesCleanly)
{
    Handle<> target = CreateObject<GameObject>();
    FontRef font = MakeFont();
    Game::ObjectEditor kind;
    Game::GameObjectEditor placement;
    // A text object takes its place from the font record of its name.
    Game::EditorRegistry::Create();
    // Taken after target and font exist, so the check at the end covers only what the makers
    // build.
    const int32_t liveBefore = gMemoryManager->liveCount;
    const std::function<Handle<>()> makers[] = {
        [] { return Handle<>(CreateObject<Game::ObjectInfo>()); },
        [] { return Handle<>(CreateObject<Game::ObjectsInfo>()); },
        [] { return Handle<>(CreateObject<Game::StringInfo>(PoolWString(u"text"))); },
        [] { return Handle<>(CreateObject<Game::StringsInfo>()); },
        [] { return Handle<>(CreateObject<Game::LevelsInfo>()); },
        [] { return Handle<>(CreateObject<Game::LevelInfo>()); },
        [] { return Handle<>(CreateObject<Game::GoalInfo>()); },
        [] { return Handle<>(CreateObject<Game::ItemCollection>()); },
        [&] { return Handle<>(CreateObject<Game::Touch>(target, FloatPoint(1.0f, 2.0f))); },
        [] { return Handle<>(CreateObject<Game::ParticleItem>()); },
        [] { return Handle<>(CreateObject<Game::List_in_Altar>()); },
        [] { return Handle<>(CreateObject<Game::Animation>(AnimationRef(), uint8_t{1}, uint8_t{0})); },
        [] { return Handle<>(CreateObject<Game::Animation>(static_cast<const MetadataNative::Animation*>(nullptr))); },
        [] { return Handle<>(CreateObject<Game::OrientedAnimation>(PoolString("Units\\Worker"))); },
        [] { return Handle<>(CreateObject<Game::AnimationObject>(PoolString("a"))); },
        [] { return Handle<>(CreateObject<Game::AnimationObject>(PoolString("a"), Game::AnimationObject::ByCopy{})); },
        [&] { return Handle<>(CreateObject<Game::TextObject>(PoolWString(u"hi"), font, PoolString("Texts\\t"))); },
        [&] { return Handle<>(CreateObject<Game::TextInfo>(PoolWString(u"hi"), font, FloatPoint(), Color())); },
        [] { return Handle<>(CreateObject<Game::TextInfo>(PoolString("icon"), FloatPoint())); },
        [] { return Handle<>(CreateObject<Game::Thickness>()); },
        [] { return Handle<>(CreateObject<Game::ParticlesObject>("fire.pyro", nullptr, uint8_t{1})); },
        [&] { return Handle<>(CreateObject<Game::ParticlesObject>("fire.pyro", &placement, uint8_t{0})); },
        [] { return Handle<>(CreateObject<EditParticles>()); },
        [] { return Handle<>(CreateObject<Game::Spline>()); },
        [] { return Handle<>(CreateObject<Game::Spline>(PoolString("data\\splines\\none.xml"))); },
        [] { return Handle<>(CreateObject<Game::Spline>(CreateObject<Game::Spline>())); },
        [] { return Handle<>(CreateObject<Game::CubicHelper>()); },
        [] { return Handle<>(CreateObject<Game::FloatText>(PoolWString(u"+5"), PoolString("wood"), Color())); },
        [&] { return Handle<>(CreateDecorationComix(&kind, &placement)); },
        [] { return Handle<>(CreateObject<Game::MenuComicsObject>(5, uint8_t{1})); },
        [] { return Handle<>(CreateCameraClass()); },
    };
    for (const auto& make : makers)
    {
        Handle<> object = make();
        // Each maker's result has only this handle, so it is freed when the loop iteration ends.
        EXPECT_EQ(CountOf(object.Slot()), 1u);
    }
    // Equal counts mean nothing survives, including objects built inside constructors, such as the
    // Spline passed to another Spline.
    EXPECT_EQ(gMemoryManager->liveCount, liveBefore);
    EXPECT_EQ(CountOf(target.Slot()), 1u);
    // The target and font are back to the caller's single count, so every object that kept them
    // gave its count back.
    EXPECT_EQ(RefCount(font), 1);
    Game::EditorRegistry::Destroy();
}
} // namespace
