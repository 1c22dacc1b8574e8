/*
 * Tests the editor record classes directly, with no registry involved. The default fields of each
 * class are checked through their Dump text, along with the growth step of their pointer lists and
 * which base classes dynamic_cast accepts. A further test checks that a level record deletes the
 * placed records it holds while leaving the prototype they point to alone.
 */
#include "game/types/Editor.h"

#include "game/types/EditorDump.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Game;

TEST(Editor, NewRecordsCarryTheirClassDefaults)
{
    // Shared tail of the expected dump for placed records. GameObjectEditor and FontEditor both
    // expect "type=N file=N" followed by this same text, so a FontEditor dumps no fields beyond
    // its base's.
    const std::string placed = " proto=- at=0,0 rot=0 size=1 delay=2 bools=000001100 order=-1 range=0 tag= "
                               "building=-1 treasures= color=255,255,255,255 alpha=1 refresh=0,0 "
                               "trade=0,0,0,0 layer=-1 orient=0 radius=0 src= timer=0";
    struct Case
    {
        // A factory rather than an instance, so each case builds its record on the heap and the
        // unique_ptr below deletes it through an Editor pointer.
        std::function<Editor*()> make;
        std::string expected;
    };
    const Case cases[] = {
        {[] { return new ObjectEditor(); },
         "type=2 file=2 name= asset= caption=0 touch=0,0,0,0 variant=0 edited=-1 flags= used= workers= "
         "enters= depth=0 hot=0.5,0.5 sel=0,0,1 overlap=0 lock=0"},
        {[] { return new GameObjectEditor(); }, "type=3 file=0" + placed},
        {[] { return new FontEditor(); }, "type=4 file=1" + placed},
        {[] { return new LevelEditor(); }, "type=1 file=0 records=0"},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<Editor> e(c.make());
        EXPECT_EQ(Dump(*e), c.expected);
    }
    ObjectEditor o;
    // The worker-point and entry-point lists of a prototype, and the treasure list of a placed
    // record, are all expected to grow in steps of 16.
    EXPECT_EQ(o.workerPoints.GrowthStep(), 16);
    EXPECT_EQ(o.enterPoints.GrowthStep(), 16);
    EXPECT_EQ(GameObjectEditor().treasures.GrowthStep(), 16);
}

TEST(Editor, ClassTestsFollowTheTree)
{
    const std::unique_ptr<Editor> font(FontEditor::Create());
    const std::unique_ptr<Editor> placed(CreateGameObjectEditor());
    const std::unique_ptr<Editor> prototype(CreateObjectEditor());
    // A font record is expected to be a GameObjectEditor but not an ObjectEditor. Placed records
    // and prototypes sit on separate branches, so neither cast succeeds across them.
    EXPECT_NE(dynamic_cast<GameObjectEditor*>(font.get()), nullptr);
    EXPECT_EQ(dynamic_cast<ObjectEditor*>(font.get()), nullptr);
    EXPECT_EQ(dynamic_cast<ObjectEditor*>(placed.get()), nullptr);
    EXPECT_EQ(dynamic_cast<GameObjectEditor*>(prototype.get()), nullptr);
}

TEST(Editor, LevelRecordFreesItsPlacedRecordsButNotTheirPrototypes)
{
    ObjectEditor prototype;
    prototype.name = PoolString("Objects\\Tree");
    {
        // The level record is scoped so that its destructor runs at the closing brace, before the
        // prototype is read again below.
        LevelEditor level;
        for (int i = 0; i < 3; ++i)
        {
            // The record at i == 1 is a FontEditor, so the deletion also covers a derived placed
            // class that is reached through a base pointer.
            GameObjectEditor* placed = i == 1 ? new FontEditor() : new GameObjectEditor();
            placed->prototype = &prototype;
            level.records.Append(placed);
        }
    }
    // The sanitizer build reports a leaked placed record or a freed prototype.
    EXPECT_EQ(prototype.GetTypeId(), 2);
    EXPECT_STREQ(prototype.name.CStr(), "Objects\\Tree");
}
