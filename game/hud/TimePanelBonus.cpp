#include "game/hud/TimePanelBonus.h"

#include "game/app/Game.h"
#include "game/level/Level.h"
#include "game/objects/GameScreen.h"

namespace Game
{
namespace
{
constexpr int32_t kRelax = 0;
constexpr int32_t kHardcore = 2;
} // namespace

TimePanelBonus::TimePanelBonus()
{
    Init();
}

bool TimePanelBonus::IsShown()
{
    const Level* level = CurrentLevel();
    return TimeMode() != kRelax || (level != nullptr && level->levelNumber > 40);
}

void TimePanelBonus::Init()
{
    if (Level* level = CurrentLevel(); level != nullptr && gGame != nullptr && level->levelIndex >= 0 &&
                                       level->levelIndex < gGame->levels.levels.Count())
    {
        const LevelInfo& row = gGame->levels.levels.At(level->levelIndex);
        const int32_t mode = TimeMode();
        bandLength = mode == kHardcore ? row.hardcoreStarTimes[0]
                     : mode == kRelax  ? row.normalStarTimes[2]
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
    frozenTime = IsShown() ? levelTime : 0.0f;
    remainingAtFreeze = bandLength - levelTime;
}

void TimePanelBonus::Attach(Handle<> screen)
{
    GameObject::Attach(screen);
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
    UpdateIce(dt);
    UpdateReturnedTime(dt);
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
