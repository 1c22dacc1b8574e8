/*
 * Tests TextObject, which takes its position from a named font record in the editor registry and
 * its size from laying out its text. The fixture creates the registry and a font of 10 x 20
 * glyphs, then tears them down in reverse order. Draw is checked on the shared text drawing
 * fixture, where the position is truncated toward zero.
 */
#include <gtest/gtest.h>

#include "engine/sprite/Sprite.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/TextObject.h"
#include "game/presentation/TextTestSupport.h"
#include "game/types/EditorRegistry.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/GameFixture.h"
#include "testkit/GameFontWriter.h"

using Game::TextObject;

namespace
{
class TextObjects : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        Game::EditorRegistry::Create();
        folder.Put("fonts/latin.font", testkit::GameFontXml(127, testkit::LatinGameFont(10, 20)));
        const std::vector<unsigned char> page = testkit::GameFontPlainPage();
        folder.Put("fonts/latin.png", std::string(page.begin(), page.end()));
        font = FontRef(new FontResource(PoolString("fonts\\latin.font")));
    }
    void TearDown() override
    {
        font = FontRef();
        ClearImageTable();
        sprDeleteAll();
        Game::EditorRegistry::Destroy();
        GameFixture::TearDown();
    }

    Handle<TextObject> Make(const char* record)
    {
        return CreateObject<TextObject>(PoolWString(u"ab c"), font, PoolString(record));
    }

    FontRef font;
};
} // namespace

TEST_F(TextObjects, PositionFromTheFontRecordAndSizeFromTheLayout)
{
    Game::FontEditor* title = Game::FontEditor::GetOrCreate(PoolString("Title"));
    title->x = 12;
    title->y = 34;
    Handle<TextObject> t = Make("Title");
    EXPECT_EQ(t->editor, title);
    EXPECT_EQ(t->x, 12.0f);
    EXPECT_EQ(t->y, 34.0f);
    // "a", "b" and "c" at 10 each plus the blank's advance of 6 give 36.
    EXPECT_EQ(t->width, 36.0f);
    EXPECT_EQ(t->height, 20.0f);
    EXPECT_EQ(t->colour, Color());

    // Relaid after the owner changes the text.
    t->text = PoolWString(u"abcd");
    // Layout must be called after the text changes; 4 glyphs of 10 give 40.
    t->Layout();
    EXPECT_EQ(t->width, 40.0f);
    EXPECT_EQ(t->layout->GlyphCount(), 4);
}

TEST_F(TextObjects, EmptyRecordNameOrAnotherKindOfRecord)
{
    // An empty name finds no record and leaves the position at 0.
    Handle<TextObject> none = Make("");
    EXPECT_EQ(none->editor, nullptr);
    EXPECT_EQ(none->x, 0.0f);
    EXPECT_EQ(none->y, 0.0f);

    // A record of another kind under the name is replaced by a new font record.
    ASSERT_NE(Game::ObjectEditor::GetOrCreate(PoolString("Caption")), nullptr);
    // The replacing record's type id is 4, and its position starts at 0.
    Handle<TextObject> replaced = Make("Caption");
    ASSERT_NE(replaced->editor, nullptr);
    EXPECT_EQ(replaced->editor->GetTypeId(), 4);
    EXPECT_EQ(replaced->x, 0.0f);
}

namespace
{
using TextObjectDraw = prestest::TextDrawTest;
} // namespace

TEST_F(TextObjectDraw, DrawsAtItsPositionTruncated)
{
    Handle<TextObject> t = CreateObject<TextObject>(PoolWString(u"ab"), font, PoolString(""));
    t->x = 12.9f;
    t->y = -3.7f;
    t->colour = prestest::Rgba(1, 2, 3, 255);
    t->Draw(*queue);
    // 12.9 and -3.7 truncate toward zero to 12 and -3; "b" follows 10 to the right, and the colour
    // is repacked as ARGB.
    EXPECT_EQ(Quads(), (std::vector<Quad>{{12.0f, -3.0f, prestest::Argb(255, 1, 2, 3)},
                                          {22.0f, -3.0f, prestest::Argb(255, 1, 2, 3)}}));
}
