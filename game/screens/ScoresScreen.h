#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolArray.h"
#include "core/PoolWString.h"
#include "game/gui/Button.h"
#include "game/gui/Label.h"
#include "game/objects/GameScreen.h"
#include "game/screens/ScoresItem.h"

#include <cstdint>

namespace Game
{
// The score tables of "scores.xml" (user folder, read only): the normal table or the relax table,
// with buttons to switch tables and to go back to the main menu.
class ScoresScreen : public GameScreen
{
public:
    ScoresScreen();

    // The constructor body.
    void Init();

    // Reads "scores.xml" into the two tables; a missing or unreadable file leaves them empty.
    void LoadScores();
    // Rebuilds every object of the screen for the table.
    void ShowTable(const PoolArray<Handle<ScoresItem>>& table, const PoolWString& title);
    // Click callbacks of Back and Forward.
    void OnNormalClicked(Handle<> sender);
    void OnRelaxClicked(Handle<> sender);
    void OnOkClicked(Handle<> sender);

    PoolArray<Handle<ScoresItem>> NormalTable;
    PoolArray<Handle<ScoresItem>> RelaxTable;
    Handle<Button> backButton;
    Handle<Button> okButton;
    Handle<Button> forwardButton;
    Handle<Label> headerLabel;
    Handle<Label> titleLabel;
    FloatPoint margin;
};
} // namespace Game

Handle<Game::ScoresScreen> CreateScoresScreen();
