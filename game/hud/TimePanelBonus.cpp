/*
 * Drives the time band of a bonus level. Init takes the band length from the current level's row
 * in the game's level table, picked by time mode, and the band is drawn and adds its screen
 * effects only while IsShown holds. Each frame, Update refreshes the bounds, then the tip, then
 * the ice, then the returned time. Freeze records the level time and the time still left at the
 * moment it is called. The tip's second row shows bandLength minus the level time.
 */
#include "game/hud/TimePanelBonus.h"

#include "game/app/Game.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/TipRow.h"
#include "game/hud/TimePanel.h"
#include "game/level/Level.h"
#include "game/objects/GameScreen.h"

namespace Game
{
namespace
{
// Values returned by TimeMode(); Init treats any value other than these two as the normal mode.
constexpr int32_t kRelaxMode = 0;
constexpr int32_t kHardcoreMode = 2;
} // namespace

TimePanelBonus::TimePanelBonus()
{
    Init();
}

bool TimePanelBonus::IsShown()
{
    const Level* level = CurrentLevel();
    // Every mode but relax shows the band. In relax it shows only past level 40, and never without
    // a current level. Example: relax on level 41 gives true, relax on level 40 gives false.
    return TimeMode() != kRelaxMode || (level != nullptr && level->levelNumber > 40);
}

void TimePanelBonus::Init()
{
    // When the level is missing or its index is out of the table's range, bandLength keeps its
    // previous value, yet InitBand and CheckBandLength still run.
    if (Level* level = CurrentLevel(); level != nullptr && gGame != nullptr && level->levelIndex >= 0 &&
                                       level->levelIndex < gGame->levels.levels.Count())
    {
        const LevelInfo& row = gGame->levels.levels.At(level->levelIndex);
        const int32_t mode = TimeMode();
        // Hardcore uses the first hardcore star time, relax the third normal star time, and any
        // other mode the first normal star time.
        bandLength = mode == kHardcoreMode ? row.hardcoreStarTimes[0]
                     : mode == kRelaxMode  ? row.normalStarTimes[2]
                                           : row.normalStarTimes[0];
    }
    InitBand();
    CheckBandLength();
}

void TimePanelBonus::Freeze()
{
    const Level* level = CurrentLevel();
    const float levelTime = level != nullptr ? level->levelTime : 0.0f;
    frozen = true;
    // frozenTime is zero while the band is hidden. remainingAtFreeze is taken either way and goes
    // negative once the level time has passed bandLength.
    frozenTime = IsShown() ? levelTime : 0.0f;
    remainingAtFreeze = bandLength - levelTime;
}

void TimePanelBonus::Attach(Handle<> screen)
{
    GameObject::Attach(screen);
    // Effects are added only for a GameScreen and only while shown; Detach removes them under the
    // same test.
    if (auto* target = dynamic_cast<GameScreen*>(screen.Get()); target != nullptr && IsShown())
        AddEffects(*target);
}

void TimePanelBonus::Detach(Handle<> screen)
{
    GameObject::Detach(screen);
    if (auto* target = dynamic_cast<GameScreen*>(screen.Get()); target != nullptr && IsShown())
        RemoveEffects(*target);
}

void TimePanelBonus::Update(float dt)
{
    UpdateBounds();
    UpdateTip(dt, IsShown());
    UpdateIce(dt);
    UpdateReturnedTime(dt);
}

void TimePanelBonus::BuildTipTexts(PopUpWindow& window)
{
    BuildModeRow(window, true);
    const Level* level = CurrentLevel();
    const float left = bandLength - (level != nullptr ? level->levelTime : 0.0f);
    const FontRef font = DefaultFont();
    PopUpRow row;
    row.Append(CreateTextInfoWithFont(GameText("time bar level bonus execute"), font, FloatPoint(0.0f, 0.0f), kBlack));
    row.Append(CreateTextInfoWithFont(FormatTime(left), font, FloatPoint(0.0f, 0.0f), kBlack));
    window.rows.Append(row);
}

void TimePanelBonus::UpdateTipRows(PopUpWindow& window, bool snap)
{
    // Row 1 is the one BuildTipTexts appends; a window with fewer rows is left untouched.
    if (window.rows.Count() < 2)
        return;
    const Level* level = CurrentLevel();
    const float left = bandLength - (level != nullptr ? level->levelTime : 0.0f);
    float line = 0.0f;
    float base = 0.0f;
    TipLines(window, line, base);
    PopUpRow& row = window.rows.At(1);
    if (left > 0.0f)
        SetTimeText(row, left);
    else
        TipRow::HideAll(row);
    // Row 1 is laid out one and a half lines below the tip's base.
    TipRow::Layout(row, base + 1.5f * line, snap);
}

void TimePanelBonus::Draw(RenderQueue& queue)
{
    if (IsShown())
        DrawBand(queue);
}
} // namespace Game

Handle<Game::TimePanelBonus> CreateTimePanelBonus()
{
    return CreateObject<Game::TimePanelBonus>();
}
