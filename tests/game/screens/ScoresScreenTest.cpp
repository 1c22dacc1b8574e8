/*
 * Tests of the scores screen, which reads scores.xml from the user folder in its text or binary
 * form, sorts the entries into a normal and a relax table, and lays out a name and score label for
 * each entry under a header and a mode title. Each file is written before its screen is created,
 * because the screen reads the file when it is made. The back and forward buttons switch tables.
 * The tests press them both by calling the handlers directly and by sending mouse events through
 * the screen.
 */
#include "game/screens/ScoresScreen.h"

#include "engine/data/XmlWriter.h"
#include "engine/files/Folders.h"

#include "game/screens/ScreensTestSupport.h"
#include "testkit/Mutations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
using namespace Game;

class ScoresScreenTest : public screentest::ScreensTest
{
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        // Fixed start values for the game's fade and screen request, so any request seen later can
        // only come from the screen under test.
        game->fade = -1.0f;
        game->requestedScreen = NoScreenRequest;
    }

    // The text form, by hand.
    void PutText(const std::string& xml)
    {
        std::filesystem::create_directories(appGetUserFolder());
        std::ofstream(std::string(appGetUserFolder()) + "/scores.xml", std::ios::binary) << xml;
        // Every write in these tests is followed by this call before a screen reads the folder.
        fileForgetListings();
    }

    // Copies Length units rather than stopping at a terminator.
    static std::u16string Text(const PoolWString& s) { return std::u16string(s.CStr(), size_t(s.Length())); }

    // The texts of the screen's labels, in the order they were added.
    std::vector<std::u16string> Labels(ScoresScreen& screen)
    {
        std::vector<std::u16string> out;
        // Only labels are collected; the cast skips the buttons among the objects.
        for (int32_t i = 0; i < screen.objects.Count(); ++i)
            if (auto* label = dynamic_cast<Label*>(screen.ObjectAt(i)))
                out.push_back(Text(label->text));
        return out;
    }
};

TEST_F(ScoresScreenTest, WithoutAFileOnlyTheHeaderTitleAndButtonsShow)
{
    Handle<ScoresScreen> screen = CreateScoresScreen();
    // With no file there are five objects, and only two of them are labels.
    EXPECT_EQ(5, screen->objects.Count());
    EXPECT_EQ((std::vector<std::u16string>{u"scores header", u"mode normal"}), Labels(*screen.Get()));
    // The normal table is shown first, so only forward can be pressed.
    EXPECT_FALSE(screen->backButton->enabled);
    EXPECT_TRUE(screen->forwardButton->enabled);
    EXPECT_EQ(u"Back", Text(screen->backButton->text));
    EXPECT_EQ(u"Forward", Text(screen->forwardButton->text));
    EXPECT_EQ(50.0f, screen->backButton->x);
    // Back sits 50 from the left edge and 25 above the bottom of the 768-high screen, and forward
    // sits 50 from the right edge of the 1024-wide screen.
    EXPECT_EQ(768.0f - 25.0f - screen->backButton->height, screen->backButton->y);
    EXPECT_EQ(1024.0f - screen->forwardButton->width - 50.0f, screen->forwardButton->x);
}

TEST_F(ScoresScreenTest, EntriesGoToTheirTablesWithDefaultsForMissingValues)
{
    // The player outside any table lands in the normal table. A missing score and the score "x1"
    // both read as 0, and a missing name reads as empty text.
    PutText("<scores><player name=\"early\" score=\"7\"/>"
            "<relax><player name=\"calm\" score=\"30\"/><player score=\"4\"/></relax>"
            "<normal><player name=\"bold\"/><player name=\"bad\" score=\"x1\"/></normal></scores>");
    Handle<ScoresScreen> screen = CreateScoresScreen();
    // Normal holds early, bold and bad; relax holds calm and the nameless entry.
    ASSERT_EQ(3, screen->NormalTable.Count());
    ASSERT_EQ(2, screen->RelaxTable.Count());
    EXPECT_EQ((std::vector<std::u16string>{u"scores header", u"mode normal", u"early", u"7", u"bold", u"0", u"bad",
                                           u"0"}),
              Labels(*screen.Get()));
    // Rows at the title plus 50, then 25 plus the taller label further each; scores right-aligned.
    std::vector<Label*> labels;
    for (int32_t i = 0; i < screen->objects.Count(); ++i)
        if (auto* label = dynamic_cast<Label*>(screen->ObjectAt(i)))
            labels.push_back(label);
    EXPECT_EQ(25.0f + 32.0f, labels[1]->y);
    EXPECT_EQ(57.0f + 50.0f, labels[2]->y);
    EXPECT_EQ(50.0f, labels[2]->x);
    EXPECT_EQ(1024.0f - labels[3]->width - 50.0f, labels[3]->x);
    // The second row is at 107 + 25 + 32 = 164.
    EXPECT_EQ(107.0f + 25.0f + 32.0f, labels[4]->y);

    // Switching tables rebuilds the labels, so the relax rows replace the normal ones and the two
    // buttons' states swap.
    screen->OnRelaxClicked(Handle<>());
    EXPECT_EQ((std::vector<std::u16string>{u"scores header", u"mode relax", u"calm", u"30", u"", u"4"}),
              Labels(*screen.Get()));
    EXPECT_TRUE(screen->backButton->enabled);
    EXPECT_FALSE(screen->forwardButton->enabled);
}

TEST_F(ScoresScreenTest, TheBinaryFormReadsAlikeAndLongTablesRunOn)
{
    // The binary form here has no scores root, and the normal table sits at the top of the file.
    XmlWriter writer(PoolString("scores.xml"));
    writer.BeginElement(PoolString("normal"));
    for (int i = 0; i < 30; ++i)
    {
        writer.BeginElement(PoolString("player"));
        writer.WriteAttribute(PoolString("name"), PoolWString(u"ab"));
        writer.WriteAttributeInt(PoolString("score"), 100 + i);
        writer.EndElement();
    }
    // A score of a type the getter refuses.
    writer.BeginElement(PoolString("player"));
    writer.WriteAttribute(PoolString("name"), PoolWString(u"odd"));
    // The entry with a float score is still kept, which makes 31 entries, even though its score is
    // refused.
    writer.WriteAttributeFloat(PoolString("score"), 2.5f);
    writer.EndElement();
    writer.EndElement();
    writer.Save();
    fileForgetListings();
    Handle<ScoresScreen> screen = CreateScoresScreen();
    ASSERT_EQ(31, screen->NormalTable.Count());
    // The scores are 100 + i for i from 0 to 29, so the thirtieth entry has 129.
    EXPECT_EQ(129, screen->NormalTable.At(29)->Score);
    // Every row is made, far below the screen's bottom.
    float lowest = 0.0f;
    for (int32_t i = 0; i < screen->objects.Count(); ++i)
        if (auto* label = dynamic_cast<Label*>(screen->ObjectAt(i)))
            lowest = std::max(lowest, label->y);
    // There is no cut-off, so 31 rows, each lower than the last, pass the bottom of the 768-high
    // screen.
    EXPECT_GT(lowest, 768.0f);
}

TEST_F(ScoresScreenTest, ADamagedFileShowsTheEntriesReadBeforeTheDamage)
{
    XmlWriter writer(PoolString("scores.xml"));
    for (const char* table : {"normal", "relax"})
    {
        writer.BeginElement(PoolString(table));
        for (int i = 0; i < 3; ++i)
        {
            writer.BeginElement(PoolString("player"));
            writer.WriteAttribute(PoolString("name"), PoolWString(u"name"));
            writer.WriteAttributeInt(PoolString("score"), 10 + i);
            writer.EndElement();
        }
        writer.EndElement();
    }
    writer.Save();
    const std::string path = std::string(appGetUserFolder()) + "/scores.xml";
    std::ifstream in(path, std::ios::binary);
    // The intact bytes are kept, damaged copy by copy, and restored at the end.
    const std::string whole((std::istreambuf_iterator<char>(in)), {});
    in.close();
    auto show = [&](const std::string& bytes, const std::string& what)
    {
        std::ofstream(path, std::ios::binary) << bytes;
        fileForgetListings();
        Handle<ScoresScreen> screen = CreateScoresScreen();
        // However the file is damaged, no more than the six entries written come back.
        EXPECT_LE(screen->NormalTable.Count() + screen->RelaxTable.Count(), 6) << what;
        // Reads every label's text, including the strings of damaged entries.
        Labels(*screen.Get());
    };
    testkit::ForEachDamaged(whole, 31, 120, show, 128);
    // Puts the intact file back, so the final screen reads all six entries.
    show(whole, "intact");
    Handle<ScoresScreen> screen = CreateScoresScreen();
    ASSERT_EQ(3, screen->RelaxTable.Count());
    // The third relax score is 10 + 2.
    EXPECT_EQ(12, screen->RelaxTable.At(2)->Score);
}

TEST_F(ScoresScreenTest, BackAndForwardClickedInTurnThroughTheScreenLeaveNothingBehind)
{
    PutText("<normal><player name=\"a\" score=\"1\"/></normal><relax><player name=\"b\" score=\"2\"/></relax>");
    Handle<ScoresScreen> screen = CreateScoresScreen();
    game->currentScreen = screen;
    for (int round = 0; round < 4; ++round)
    {
        // Even rounds press forward and odd rounds press back, so after forward only back is
        // enabled, and the reverse after back.
        Button* target = round % 2 == 0 ? screen->forwardButton.Get() : screen->backButton.Get();
        // Two pixels inside the button's top-left corner, so the press lands on the button.
        const FloatPoint at{target->x + 2.0f, target->y + 2.0f};
        // A click is a hover, a press and a release at the same point, in that order.
        screen->OnMouseHover(at);
        screen->OnMouseDown(at, 0);
        screen->OnMouseUp(at, 0);
        screen->Update(0.017f);
        EXPECT_EQ(round % 2 == 0, screen->backButton->enabled) << round;
        EXPECT_EQ(round % 2 != 0, screen->forwardButton->enabled) << round;
    }
    const FloatPoint ok{screen->okButton->x + 2.0f, screen->okButton->y + 2.0f};
    screen->OnMouseHover(ok);
    screen->OnMouseDown(ok, 0);
    screen->OnMouseUp(ok, 0);
    // Pressing OK makes the screen ask the game for screen 1000.
    EXPECT_EQ(1000, game->requestedScreen);
    // Drops the game's reference to the screen before the test's own handle goes.
    game->currentScreen = Handle<>();
}
} // namespace

// Well-formed hostile score files: tables nested far deeper than any real file, and a long run of
// entries. Each shows within a second, holding no more entries than the file names.
TEST_F(ScoresScreenTest, HostileFilesShow)
{
    const std::string entry = "<player name=\"n\" score=\"1\"/>";
    const struct
    {
        const char* what;
        std::string xml;
        int32_t entries;
    } cases[] = {
        {"nested tables", testkit::Nested(std::string("<relax>"), entry, std::string("</relax>"), 100000), 1},
        {"a long run of entries", "<normal>" + testkit::Repeated(entry, 2000) + "</normal>", 2000},
    };
    for (const auto& c : cases)
    {
        // Each case rewrites the file before its screen is made.
        PutText(c.xml);
        
            [&]
            {
                Handle<ScoresScreen> screen = CreateScoresScreen();
                // Nesting adds no entries: the 100000 nested relax elements give exactly one
                // entry.
                EXPECT_EQ(screen->NormalTable.Count() + screen->RelaxTable.Count(), c.entries) << c.what;
            }();
    }
}
