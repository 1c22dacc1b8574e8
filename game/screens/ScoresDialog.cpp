#include "game/screens/ScoresDialog.h"

namespace Game
{
ScoresDialog::ScoresDialog()
{
    Init();
}

void ScoresDialog::Init() {}
} // namespace Game

Handle<Game::ScoresDialog> CreateScoresDialog()
{
    return CreateObject<Game::ScoresDialog>();
}
