#pragma once

namespace Game
{
// Reads the balance spreadsheet "data\settings\settings.ods" and the translation spreadsheet
// "data\translation.ods" into the game object's tables: object kinds, levels, texts, experience. Run once
// by the data load, after the goal-type text keys exist.
void LoadSettingsTables();
} // namespace Game
