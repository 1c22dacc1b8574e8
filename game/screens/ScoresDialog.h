#pragma once

#include "core/FixedArray.h"
#include "core/Handle.h"
#include "core/Maths.h"
#include "game/gui/Button.h"
#include "game/gui/Dialog.h"
#include "game/gui/Label.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
// The main menu's score board: the local players ranked by the experience of one time mode, ten
// rows, one page per mode.
class ScoresDialog : public Dialog
{
public:
    ScoresDialog();

    // The constructor body.
    void Init();

    // Shows the page's title, sets the side buttons and fills the rows.
    void SetPage(int32_t page);
    // Ranks the players for the page and writes and lays out the rows.
    void FillRows();
    void OnPreviousPage(Handle<> sender);
    void OnNextPage(Handle<> sender);
    void OnOkClicked(Handle<> sender);

    // Enter and Escape close while OK is enabled.
    void OnKeyDown(int32_t key, int32_t flags) override;
    // The framed field behind the rows.
    void DrawContent(RenderQueue& queue) override;

    Handle<Animation> fieldCorner;
    Handle<Animation> fieldBorder;
    Handle<Animation> fieldBackground;
    // Ten labels each.
    HandleList nameLabels;
    HandleList scoreLabels;
    Handle<Button> nextButton;
    Handle<Button> previousButton;
    Handle<Label> headerLabel;
    Handle<Label> relaxTitle;
    Handle<Label> normalTitle;
    Handle<Label> hardcoreTitle;
    // The rows' framed area, relative to the dialog.
    FloatRect TextField;
    // 0 relax, 1 normal, 2 hardcore.
    int32_t Page = 0;
    Handle<Button> okButton;

private:
    void LayOutRows();
};

// The pages' orders: the most experience in the page's mode first (negative: a goes first).
int32_t CompareRelaxExperience(const Handle<>& a, const Handle<>& b);
int32_t CompareNormalExperience(const Handle<>& a, const Handle<>& b);
int32_t CompareHardcoreExperience(const Handle<>& a, const Handle<>& b);
} // namespace Game

Handle<Game::ScoresDialog> CreateScoresDialog();
