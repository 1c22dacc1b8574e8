/*
 * Implements the modal score board. Init builds the header, three overlapping mode titles, the OK
 * and side buttons and ten name and score label pairs, then opens a page; SetPage shows one title
 * and sets the side buttons, FillRows ranks a copy of the game's player list with that page's
 * comparator and writes the rows, and LayOutRows places them inside TextField. Each page change
 * repeats this chain; DrawContent only draws the frame behind the rows.
 */
#include "game/screens/ScoresDialog.h"

#include "game/app/Game.h"
#include "game/gui/ControlDraw.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/ResourceTables.h"
#include "game/screens/Player.h"

#include <algorithm>
#include <new>

namespace Game
{
namespace
{
constexpr float kScoresWidth = 565.0f;
constexpr int32_t kRows = 10;
constexpr Color kBrown{{78, 31, 3, 255}};

FontRef Font(const char* name)
{
    return FontRef(GetFont(PoolString(name)).Get());
}

// Assumes the entry at i is a Label; nameLabels and scoreLabels hold only the labels Init puts
// there.
Label& LabelAt(HandleList& list, int32_t i)
{
    return *static_cast<Label*>(list.At(i).Get());
}

// Ten empty entries.
void ResetTo10(HandleList& list)
{
    // Allocates ten slots and constructs an empty handle in each before the count is set, so At
    // can be assigned into in Init.
    Handle<>* items = list.Allocate(kRows);
    for (int32_t i = 0; i < kRows; ++i)
        new (&items[i]) Handle<>();
    list.SetCount(kRows);
}

int32_t ExperienceIn(const Handle<>& player, int32_t mode)
{
    auto* p = dynamic_cast<Player*>(player.Get());
    // A handle that is not a Player counts as 0 experience; mode indexes Stats (0 relax, 1 normal,
    // 2 hardcore).
    return p != nullptr ? p->Stats.At(mode)->Expirience : 0;
}
// Negative when a goes first: the larger value; no subtraction, values come from the profiles file.
int32_t MoreFirst(int32_t a, int32_t b)
{
    // For a = 300, b = 200: 0 - 1 gives -1, so a goes first; equal values give 0.
    return int32_t(a < b) - int32_t(a > b);
}
} // namespace

int32_t CompareRelaxExperience(const Handle<>& a, const Handle<>& b)
{
    return MoreFirst(ExperienceIn(a, 0), ExperienceIn(b, 0));
}

int32_t CompareNormalExperience(const Handle<>& a, const Handle<>& b)
{
    return MoreFirst(ExperienceIn(a, 1), ExperienceIn(b, 1));
}

int32_t CompareHardcoreExperience(const Handle<>& a, const Handle<>& b)
{
    return MoreFirst(ExperienceIn(a, 2), ExperienceIn(b, 2));
}

ScoresDialog::ScoresDialog()
{
    Init();
}

void ScoresDialog::Init()
{
    fieldCorner = MakeAnimation("data\\images\\gui\\dialog_window\\text_field_corner");
    fieldBorder = MakeAnimation("data\\images\\gui\\dialog_window\\text_field_border");
    fieldBackground = MakeAnimation("data\\images\\gui\\dialog_window\\text_field_background");
    x = 229.0f;
    y = 141.0f;
    width = kScoresWidth;
    height = 485.0f;
    TextField = FloatRect{50.0f, 135.0f, 475.0f, 275.0f};

    headerLabel = CreateLabel(GameText("scores header"), Font("Data\\Fonts\\georgia.font"), kWhite);
    // Centred in the dialog's width and rounded to a whole pixel.
    headerLabel->x = RoundHalfDown((kScoresWidth - headerLabel->width) / 2.0f);
    headerLabel->y = 20.0f;
    AddChild(headerLabel);
    const FontRef titleFont = Font("Data\\Fonts\\myriadpro24regular05.font");
    Handle<Label>* titles[] = {&relaxTitle, &normalTitle, &hardcoreTitle};
    const char* keys[] = {"mode relax", "mode normal", "mode hardcore"};
    for (int i = 0; i < 3; ++i)
    {
        Handle<Label>& title = *titles[i];
        title = CreateLabel(GameText(keys[i]), titleFont, kBrown);
        title->x = RoundHalfDown((kScoresWidth - title->width) / 2.0f);
        // All three titles share one spot; SetPage leaves only the page's own one visible.
        title->y = 85.0f;
        AddChild(title);
    }

    okButton = CreateDialogButton();
    okButton->text = GameText("button ok");
    okButton->onClick = OwnCallback<ScoresDialog, &ScoresDialog::OnOkClicked>();
    okButton->x = RoundHalfDown(kScoresWidth - okButton->width) / 2.0f;
    okButton->y = 430.0f;
    AddChild(okButton);
    previousButton = CreateButton("data\\images\\gui\\side_button");
    previousButton->onClick = OwnCallback<ScoresDialog, &ScoresDialog::OnPreviousPage>();
    previousButton->x = 75.0f;
    previousButton->y = 80.0f;
    AddChild(previousButton);
    nextButton = CreateButton("data\\images\\gui\\side_button");
    // The same side image serves both arrows; mirroring every look of the next button makes it
    // point the other way.
    for (Handle<Animation>* look : {&nextButton->normalImage, &nextButton->overImage, &nextButton->pressedImage,
                                    &nextButton->inactiveImage})
        if (look->Get())
            (*look)->mirrorX = 1;
    nextButton->onClick = OwnCallback<ScoresDialog, &ScoresDialog::OnNextPage>();
    // Placed 75 from the right edge, matching the previous button's 75 from the left.
    nextButton->x = RoundHalfDown(kScoresWidth - 75.0f - nextButton->width);
    nextButton->y = 80.0f;
    AddChild(nextButton);

    ResetTo10(nameLabels);
    ResetTo10(scoreLabels);
    for (int32_t r = 0; r < kRows; ++r)
    {
        // The dash is what an unused row shows; FillRows writes the same for rows past the last
        // player.
        Handle<Label> name = CreateLabel(PoolWString(u"-"), DefaultFont(), kBlack);
        Handle<Label> score = CreateLabel(PoolWString(u"-"), DefaultFont(), kBlack);
        nameLabels.At(r) = name;
        scoreLabels.At(r) = score;
        AddChild(name);
        AddChild(score);
    }
    // The menu offers the board only while there is a current player.
    SetPage(gGame && gGame->currentPlayer.Get() ? gGame->currentPlayer->SelectedMode : 1);
    takesFocus = true;
    modal = true;
}

void ScoresDialog::SetPage(int32_t page)
{
    Page = page;
    // The other titles go at once, without a fade; the fade's target keeps them gone, as a label's
    // own update steps its alpha toward it.
    Label* const titles[] = {relaxTitle.Get(), normalTitle.Get(), hardcoreTitle.Get()};
    for (int i = 0; i < 3; ++i)
    {
        titles[i]->showTarget = page == i;
        titles[i]->alpha = page == i ? 1.0f : 0.0f;
    }
    previousButton->enabled = page != 0;
    nextButton->enabled = page != 2;
    FillRows();
}

void ScoresDialog::FillRows()
{
    // A copy: the game's own list keeps its order.
    PoolArray<Handle<>> ranked;
    if (gGame)
        for (int32_t i = 0; i < gGame->players.Count(); ++i)
            ranked.Append(gGame->players.At(i));
    int32_t (*const orders[3])(const Handle<>&, const Handle<>&) = {CompareRelaxExperience, CompareNormalExperience,
                                                                    CompareHardcoreExperience};
    // Page is not clamped by SetPage, so the order and the Stats index are bounded here to 0 to 2.
    const int32_t mode = std::clamp(Page, 0, 2);
    // Equal experience comes in no fixed order.
    ranked.Sort(0, ranked.Count() - 1, orders[mode]);
    for (int32_t r = 0; r < kRows; ++r)
    {
        PoolWString name(u"-"), score(u"-");
        // Rows past the player count, and entries that are not a Player, keep the dash.
        if (r < ranked.Count())
            if (auto* player = dynamic_cast<Player*>(ranked.At(r).Get()))
            {
                name = player->Name;
                score = PoolWString::FromInt(player->Stats.At(mode)->Expirience);
            }
        LabelAt(nameLabels, r).SetText(name);
        LabelAt(scoreLabels, r).SetText(score);
    }
    LayOutRows();
}

void ScoresDialog::LayOutRows()
{
    float offset = 15.0f;
    for (int32_t r = 0; r < kRows; ++r)
    {
        Label& name = LabelAt(nameLabels, r);
        Label& score = LabelAt(scoreLabels, r);
        // Coordinates are relative to the dialog, like TextField: with x 50 and width 475, names
        // start at 65 and scores end at 510.
        name.x = TextField.x + 15.0f;
        score.x = TextField.x + TextField.width - score.width - 15.0f;
        name.y = TextField.y + offset;
        score.y = TextField.y + offset;
        // Each row is as tall as its taller label; the first row sits at 135 + 15 = 150.
        offset += std::max(name.height, score.height);
    }
}

void ScoresDialog::OnPreviousPage(Handle<>)
{
    SetPage(Page - 1);
}

void ScoresDialog::OnNextPage(Handle<>)
{
    SetPage(Page + 1);
}

void ScoresDialog::OnOkClicked(Handle<> sender)
{
    auto* button = dynamic_cast<Button*>(sender.Get());
    // Only an enabled Button as sender closes the dialog.
    if (button != nullptr && button->enabled)
        Close();
}

void ScoresDialog::OnKeyDown(int32_t key, int32_t)
{
    if ((key == 13 || key == 27) && okButton->enabled)
        Close();
}

void ScoresDialog::DrawContent(RenderQueue& queue)
{
    // TextField is relative to the dialog, so the dialog position is added: 229 + 50 and 141 + 135
    // give a field at 279, 276.
    const FloatRect field{RoundHalfDown(x + TextField.x), RoundHalfDown(y + TextField.y), TextField.width,
                          TextField.height};
    DrawFieldFrame(queue, fieldCorner, fieldBorder, fieldBackground, field);
}
} // namespace Game

Handle<Game::ScoresDialog> CreateScoresDialog()
{
    return CreateObject<Game::ScoresDialog>();
}
