#include "game/screens/ScoresDialog.h"

#include "testkit/DialogFixture.h"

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
    EXPECT_TRUE(dialog->relaxTitle->shown);
    EXPECT_FALSE(dialog->normalTitle->shown);

    dialog->OnNextPage(Handle<>());
    EXPECT_EQ(u"pa", Text(dialog->nameLabels.At(0)));
    EXPECT_EQ(u"100", Text(dialog->scoreLabels.At(0)));
    EXPECT_TRUE(dialog->normalTitle->shown);
    EXPECT_FALSE(dialog->relaxTitle->shown);
    dialog->OnNextPage(Handle<>());
    EXPECT_EQ(2, dialog->Page);
    EXPECT_FALSE(dialog->nextButton->enabled);
    EXPECT_TRUE(dialog->previousButton->enabled);
    EXPECT_EQ(u"60", Text(dialog->scoreLabels.At(0)));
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
} // namespace
