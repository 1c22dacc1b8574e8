#include "game/screens/ScoresDialog.h"

#include "testkit/DialogFixture.h"
#include "testkit/DrawnWords.h"

#include "game/app/GameRunFixture.h"
#include "game/screens/ScreensTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace Game;

class ScoresDialogTest : public screentest::ScreensTest
{
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        testkit::PutDialogWidgetAnimations();
        Image("data\\images\\gui\\side_button\\normal", 40, 30);
        for (const char* name : {"text_field_corner", "text_field_border", "text_field_background"})
            Image(std::string("data\\images\\gui\\dialog_window\\") + name, 8, 8);
    }

    // A player with the experience of each mode.
    void Add(const char16_t* name, int relax, int normal, int hardcore, bool current = false)
    {
        Player& player = AddPlayer(name, current);
        player.Stats.At(0)->Expirience = relax;
        player.Stats.At(1)->Expirience = normal;
        player.Stats.At(2)->Expirience = hardcore;
    }

    static std::u16string Text(const Handle<>& label)
    {
        const PoolWString& s = static_cast<Label*>(label.Get())->text;
        return std::u16string(s.CStr(), size_t(s.Length()));
    }
};

TEST_F(ScoresDialogTest, OnePlayerFillsTheFirstRowAndDashesTheRest)
{
    Add(u"ab", 1, 2, 3, true);
    Handle<ScoresDialog> dialog = CreateScoresDialog();
    EXPECT_EQ(1, dialog->Page);
    EXPECT_EQ(u"ab", Text(dialog->nameLabels.At(0)));
    EXPECT_EQ(u"2", Text(dialog->scoreLabels.At(0)));
    for (int r = 1; r < 10; ++r)
    {
        EXPECT_EQ(u"-", Text(dialog->nameLabels.At(r)));
        EXPECT_EQ(u"-", Text(dialog->scoreLabels.At(r)));
    }
}

TEST_F(ScoresDialogTest, PagesRankByTheirModeAndTheSideButtonsStopAtTheEnds)
{
    // Eleven players, distinct experience: the least in each mode is left out.
    for (int i = 0; i < 11; ++i)
    {
        const std::u16string name = u"p" + std::u16string(1, char16_t(u'a' + i));
        Add(name.c_str(), i, 100 - i, 50 + (i * 7) % 11, i == 4);
    }
    game->currentPlayer->SelectedMode = 0;
    Handle<ScoresDialog> dialog = CreateScoresDialog();
    EXPECT_EQ(0, dialog->Page);
    EXPECT_FALSE(dialog->previousButton->enabled);
    EXPECT_TRUE(dialog->nextButton->enabled);
    EXPECT_EQ(u"pk", Text(dialog->nameLabels.At(0)));
    EXPECT_EQ(u"pb", Text(dialog->nameLabels.At(9)));
    // Only the page's title shows, and stays so while the dialog runs: a hidden one does not fade
    // back in.
    const auto titlesAfterASecond = [&]
    {
        dialog->Update(1.0f);
        return std::vector<float>{dialog->relaxTitle->alpha, dialog->normalTitle->alpha,
                                  dialog->hardcoreTitle->alpha};
    };
    EXPECT_EQ((std::vector<float>{1, 0, 0}), titlesAfterASecond());

    dialog->OnNextPage(Handle<>());
    EXPECT_EQ(u"pa", Text(dialog->nameLabels.At(0)));
    EXPECT_EQ(u"100", Text(dialog->scoreLabels.At(0)));
    EXPECT_EQ((std::vector<float>{0, 1, 0}), titlesAfterASecond());
    dialog->OnNextPage(Handle<>());
    EXPECT_EQ(2, dialog->Page);
    EXPECT_FALSE(dialog->nextButton->enabled);
    EXPECT_TRUE(dialog->previousButton->enabled);
    EXPECT_EQ(u"60", Text(dialog->scoreLabels.At(0)));
    EXPECT_EQ((std::vector<float>{0, 0, 1}), titlesAfterASecond());
}

TEST_F(ScoresDialogTest, TheRowsStandInAFramedFieldAndOkOrAKeyCloses)
{
    Add(u"ab", 1, 2, 3, true);
    Handle<ScoresDialog> dialog = CreateScoresDialog();
    DrawnCorners();
    dialog->DrawContent(*queue);
    const std::vector<screentest::Corners> quads = DrawnCorners();
    // Four corners, four borders, the background: the field at (229 + 50, 141 + 135), 475 x 275.
    ASSERT_EQ(9u, quads.size());
    screentest::ExpectQuad(screentest::Expected({279, 276, 8, 8}, 0, {0.5f, 0.5f}, false), quads[0], 0);
    screentest::ExpectQuad(screentest::Expected({287, 284, 459, 259}, 0, {0, 0}, false), quads[8], 8);
    // The rows inside it: names 15 in from the left, scores 15 in from the right.
    auto* name = static_cast<Label*>(dialog->nameLabels.At(0).Get());
    auto* score = static_cast<Label*>(dialog->scoreLabels.At(0).Get());
    EXPECT_EQ(65.0f, name->x);
    EXPECT_EQ(150.0f, name->y);
    EXPECT_EQ(510.0f, score->x + score->width);

    dialog->Open();
    dialog->OnKeyDown(27, 0);
    EXPECT_FALSE(dialog->isOpen);
    dialog->Open();
    dialog->OnOkClicked(dialog->okButton);
    EXPECT_FALSE(dialog->isOpen);
}

// The board opened from the main menu of the sample game, its pages turned by the side buttons:
// above the rows one heading is drawn, the page's, while the dialog stays open.
class ScoresDialogRunTest : public gamerun::GameRunTest
{
protected:
    // The lines drawn in the headings' brown with the headings' font, a second after the page shows.
    std::vector<std::string> HeadingsDrawn(ScoresDialog& board)
    {
        for (int i = 0; i < 6; ++i)
            Frame();
        recorder.armed = true;
        Frame();
        recorder.armed = false;
        return testkit::DrawnLines(recorder, *board.normalTitle->font.Get(), 0x4E1F03u);
    }
};

TEST_F(ScoresDialogRunTest, OnlyThePagesHeadingIsDrawn)
{
    WriteProfile({});
    RunToTheMainMenu();
    ASSERT_FALSE(HasFatalFailure());
    Button* scores = MenuButton(*menu, "button scores");
    ASSERT_NE(nullptr, scores);
    PressAt(OnScreen(*scores));
    ASSERT_TRUE(RunUntil([&] { return menu->scoresDialog.Get() && menu->scoresDialog->openValue >= 1.0f; }, 60));
    ScoresDialog& board = *menu->scoresDialog.Get();

    // The profile plays the normal mode; the first line in brown is the heading, the OK button's
    // caption comes below the rows.
    std::vector<std::string> lines = HeadingsDrawn(board);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("Normal", lines.front());
    const struct
    {
        Button* side;
        const char* heading;
    } presses[] = {{board.previousButton.Get(), "Relaxed"},
                   {board.nextButton.Get(), "Normal"},
                   {board.nextButton.Get(), "Hardcore"}};
    for (const auto& press : presses)
    {
        PressAt(OnScreen(*press.side));
        lines = HeadingsDrawn(board);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(press.heading, lines.front());
    }
}
} // namespace
