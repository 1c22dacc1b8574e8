/*
 * Runs the bonus bar. A time counter fills toward the level's bar length for the player's mode,
 * and each bonus turns available once time reaches its barCost. Starting a bonus slides time back
 * by that cost. Init places each bonus button along the bar in proportion to its cost and hooks
 * its started callback. Attach and Detach add or remove the bonus objects along with the bar. The
 * progress value combines the time fill with one slot width per reached bonus.
 */
#include "game/hud/BonusBar.h"

#include "game/gui/LoadButton.h"

#include "engine/app/Log.h"
#include "game/app/Game.h"
#include "game/gui/ControlDraw.h"
#include "game/level/Level.h"
#include "game/metadata/Level.h"
#include "game/metadata/views/LevelViews.h"
#include "game/objects/GameScreen.h"
#include "game/quests/Bonuses.h"
#include "game/screens/Player.h"

namespace Game
{
namespace
{
constexpr float kBarX = 311.0f;
constexpr float kBarY = 725.0f;

Bonus* BonusAt(const PoolArray<Handle<>>& bonuses, int32_t i)
{
    return dynamic_cast<Bonus*>(bonuses.ItemAt(i).Get());
}
} // namespace

BonusBar::BonusBar(const PoolArray<Handle<>>& list)
{
    Init(list);
}

void BonusBar::Init(const PoolArray<Handle<>>& list)
{
    bonuses = list;
    // The progress bar's shown flag is set only when there are bonuses.
    progressBar = CreateBonusBarProgress(0.0f, uint8_t(bonuses.Count() > 0 ? 1 : 0));
    layer = 100;
    x = kBarX;
    y = kBarY;
    width = progressBar->width;
    height = progressBar->height;
    progressBar->x = kBarX;
    progressBar->y = kBarY;
    const float length = BarLength();
    const float slot = SlotWidth();
    const float inner = InnerWidth();
    const float inset = FrameW(progressBar->sideFullImage);
    for (int32_t i = 0; i < bonuses.Count(); ++i)
    {
        Bonus* bonus = BonusAt(bonuses, i);
        if (bonus == nullptr)
            continue;
        // With no length the bonuses stand at the bar's start.
        const float share = length > 0.0f ? bonus->barCost / length : 0.0f;
        if (bonus->button.Get() != nullptr)
        {
            // Example: inset 10, inner 300, cost 20 of length 60 and slot 30 put bonus 1 at 311 +
            // 10 + 100 + 30 - 5 = 446.
            bonus->button->x = x + inset + share * inner + float(i) * slot - 5.0f;
            bonus->UpdateBounds();
        }
        // Each bonus reports its start to this bar through a weak handle and the static
        // OnBonusStarted.
        bonus->startedCallback.target = WeakHandle<>::FromIndex(ownHandle);
        bonus->startedCallback.function = &BonusBar::OnBonusStarted;
    }
    time = 0.0f;
    slideRemaining = 0.0f;
    slideTarget = 0.0f;
    active = 1;
}

float BonusBar::BarLength()
{
    Level* level = CurrentLevel();
    auto* view = level != nullptr ? dynamic_cast<Metadata::Level*>(level->metadata.Get()) : nullptr;
    // Without a player, mode 1 is used; modes 0, 1 and 2 pick their own length field, and any
    // other mode gives 0.
    const int32_t mode = gGame != nullptr && gGame->currentPlayer.Get() != nullptr ? gGame->currentPlayer->SelectedMode : 1;
    int32_t seconds = 0;
    if (view != nullptr)
        seconds = mode == 0   ? view->native->BonusBarMaxTimeRelax
                  : mode == 1 ? view->native->BonusBarMaxTime
                  : mode == 2 ? view->native->BonusBarMaxTimeHardcore
                              : 0;
    if (seconds > 0)
        return float(seconds);
    // An empty bar: no position or fill may divide by it. Without bonuses that is a level without a
    // bar; with them the level's data lacks the length.
    if (!badLengthLogged && bonuses.Count() > 0)
        appLog("bonus bar: bar length %d of mode %d is not above 0; the bar stays empty", seconds, mode);
    // Set even when nothing was logged, so each bar logs at most once.
    badLengthLogged = true;
    return 0.0f;
}

// The first bonus's button width minus 10. Without bonuses, or when the first entry is not a
// Bonus, it is 10.
float BonusBar::SlotWidth() const
{
    const Bonus* first = bonuses.Count() > 0 ? BonusAt(bonuses, 0) : nullptr;
    if (first == nullptr)
        return 10.0f;
    return (first->button.Get() != nullptr ? first->button->width : 0.0f) - 10.0f;
}

// The part of the full image that time fills; each reached bonus adds one slot on top.
float BonusBar::InnerWidth() const
{
    return FrameW(progressBar->fullImage) - float(bonuses.Count()) * SlotWidth();
}

void BonusBar::Attach(Handle<> screen)
{
    GameObject::Attach(screen);
    if (auto* target = dynamic_cast<GameScreen*>(screen.Get()))
        for (int32_t i = 0; i < bonuses.Count(); ++i)
            target->AddObject(Handle<GameObject>(bonuses.ItemAt(i).Slot(), true));
}

void BonusBar::Detach(Handle<> screen)
{
    GameObject::Detach(screen);
    if (auto* target = dynamic_cast<GameScreen*>(screen.Get()))
        for (int32_t i = 0; i < bonuses.Count(); ++i)
        {
            const int32_t index = target->objects.IndexOf(bonuses.ItemAt(i));
            if (index >= 0)
                target->RemoveObjectAt(index);
        }
}

void BonusBar::Update(float dt)
{
    if (!active)
        return;
    const float length = BarLength();
    const float slot = SlotWidth();
    const float inner = InnerWidth();
    // While a slide target is set and not yet passed in its direction, each frame closes 3·dt of
    // the gap. Example: a gap of -20 with dt 0.1 steps by -6. A target of 0 counts as no slide.
    if (slideRemaining != 0.0f && slideTarget != 0.0f &&
        ((slideRemaining > 0.0f && slideTarget >= time) || (slideRemaining < 0.0f && time >= slideTarget)))
    {
        const float step = (slideTarget - time) * dt * 3.0f;
        time += step;
        slideRemaining -= step;
    }
    else
    {
        slideRemaining = 0.0f;
        slideTarget = 0.0f;
    }
    Level* level = CurrentLevel();
    // Time stands still while the level's time is stopped; it is capped at the bar length.
    if (level == nullptr || !level->timeStopped)
        time += dt;
    if (time > length)
        time = length;
    // Without a length nothing fills and nothing is reached.
    const float share = length > 0.0f ? time / length : 0.0f;
    float fill = share * inner;
    for (int32_t i = 0; i < bonuses.Count(); ++i)
    {
        Bonus* bonus = BonusAt(bonuses, i);
        if (bonus == nullptr)
            continue;
        // Reached bonuses are made available and widen the fill by a slot; every other bonus is
        // made unavailable each frame.
        if (length > 0.0f && share >= bonus->barCost / length)
        {
            if (!bonus->available)
                bonus->SetAvailable(true);
            fill += slot;
        }
        else
            bonus->SetAvailable(false);
    }
    const float full = FrameW(progressBar->fullImage);
    progressBar->SetValue(full > 0.0f ? fill / full : 0.0f);
    progressBar->Update(dt);
}

void BonusBar::Draw(RenderQueue& queue)
{
    progressBar->Draw(queue);
}

// Sets a slide back by the started bonus's cost from the current time; always returns 0.
int32_t BonusBar::OnBonusStarted(__BaseClass__* target, Handle<> started)
{
    auto* bar = dynamic_cast<BonusBar*>(target);
    auto* bonus = dynamic_cast<Bonus*>(started.Get());
    if (bar == nullptr || bonus == nullptr)
        return 0;
    bar->slideTarget = bar->time - bonus->barCost;
    bar->slideRemaining = bar->slideTarget - bar->time;
    return 0;
}

// Slides time forward to the full bar length.
void BonusBar::ResetToLevelTime()
{
    const float length = BarLength();
    slideTarget = length;
    slideRemaining = length - time;
}
} // namespace Game

Handle<Game::BonusBar> CreateBonusBar(const PoolArray<Handle<>>& bonuses)
{
    return CreateObject<Game::BonusBar>(bonuses);
}

Handle<Game::ProgressBar> CreateBonusBarProgress(float start, uint8_t shown)
{
    Handle<Game::ProgressBar> bar = CreateProgressBar("data\\images\\gui\\progress_bar\\bonus_bar\\", shown);
    bar->SetValue(start);
    return bar;
}
