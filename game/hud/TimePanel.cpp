/*
 * Plays an ordinary level's time against two star limits chosen by the player's mode. While the
 * level runs, it places three star icons on the band, plays a warning 20 seconds before each
 * limit, and takes an icon away when its limit passes or shows it again when returned time brings
 * the level back under the limit. After Freeze, the shown time counts up over the rest of the
 * band. Each icon still shown is sent as a completion star to the result dialog's next slot once
 * the count passes its limit, with starsSent counting them. In relax, three stars without icons
 * are sent instead.
 */
#include "game/hud/TimePanel.h"

#include "game/app/Game.h"
#include "game/app/VideoMode.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/TipRow.h"
#include "game/hud/LevelCompletedDialog.h"
#include "game/hud/LevelCompletedManager.h"
#include "game/hud/LevelCompletedStar.h"
#include "game/hud/LevelCompletedStarSlot.h"
#include "game/level/Level.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/ResourceTables.h"

namespace Game
{
namespace
{
// These are the SelectedMode values tested by name here; any other mode is treated as timed and
// uses the normal limits.
constexpr int32_t kRelax = 0;
constexpr int32_t kHardcore = 2;

void AddIcon(GameScreen& screen, const Handle<TimeStarIcon>& icon)
{
    screen.AddObject(Handle<GameObject>(icon.Slot(), true));
}

void RemoveIcon(GameScreen& screen, const Handle<TimeStarIcon>& icon)
{
    // The icon is looked up by its slot and skipped if the screen does not hold it.
    const int32_t index = screen.objects.IndexOf(Handle<>(icon.Slot(), true));
    if (index >= 0)
        screen.RemoveObjectAt(index);
}

// The result dialog's star slot at the index, or none.
Handle<> StarSlot(int32_t index)
{
    // Any link in this chain may be missing, and an index past the dialog's slots also gives an
    // empty handle.
    Level* level = gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr;
    auto* manager = level != nullptr ? dynamic_cast<LevelCompletedManager*>(level->completedManager.Get()) : nullptr;
    auto* dialog = manager != nullptr ? dynamic_cast<LevelCompletedDialog*>(manager->dialog.Get()) : nullptr;
    if (dialog == nullptr || index < 0 || index >= dialog->starSlots.Count())
        return Handle<>();
    return dialog->starSlots.At(index);
}

PoolWString TwoDigits(int32_t value)
{
    // Pads 0..9 with a leading zero: 7 becomes 07, while 12 stays 12.
    PoolWString text = value <= 9 ? PoolWString(u"0") : PoolWString();
    text.Append(PoolWString::FromInt(value));
    return text;
}
} // namespace

PoolWString FormatTime(float seconds)
{
    // Fractions are cut toward zero: 3725.9 seconds becomes 3725, shown as 01:02:05.
    const int32_t s = int32_t(seconds);
    PoolWString text = TwoDigits(s / 3600);
    text.Append(PoolWString(u":"));
    text.Append(TwoDigits(s % 3600 / 60));
    text.Append(PoolWString(u":"));
    text.Append(TwoDigits(s % 60));
    return text;
}

TimePanel::TimePanel()
{
    Init();
}

bool TimePanel::IsTimed()
{
    return TimeMode() != kRelax;
}

void TimePanel::Init()
{
    // A level without its balance row keeps the limits at 0, which the band reports.
    if (Level* level = CurrentLevel(); level != nullptr && gGame != nullptr &&
                                       level->levelIndex >= 0 && level->levelIndex < gGame->levels.levels.Count())
    {
        const LevelInfo& row = gGame->levels.levels.At(level->levelIndex);
        // The mode's three star times are the three-star limit, the two-star limit and the band
        // length. InitBand and CheckBandLength run after this, so the check sees the loaded
        // length.
        const float* times = TimeMode() == kHardcore ? row.hardcoreStarTimes : row.normalStarTimes;
        limit3 = times[0];
        limit2 = times[1];
        bandLength = times[2];
    }
    InitBand();
    CheckBandLength();
    starIcon3 = CreateTimeStarIcon();
    starIcon2 = CreateTimeStarIcon();
    starIcon1 = CreateTimeStarIcon();
    starsSent = 0;
    warningsPlayed = 0;
}

int32_t TimePanel::GetStars() const
{
    if (!IsTimed())
        return 3;
    const float t = ShownTime();
    // With limits 60 and 120, a time of 59.9 gives 3, 60 gives 2 and 120 gives 1.
    if (t < limit3)
        return 3;
    return t < limit2 ? 2 : 1;
}

void TimePanel::Freeze()
{
    Level* level = CurrentLevel();
    const float levelTime = level != nullptr ? level->levelTime : 0.0f;
    frozen = true;
    // Relax starts the count-up from 0. remainingAtFreeze is the part of the band still left, and
    // CountUp uses it as its pace.
    frozenTime = IsTimed() ? levelTime : 0.0f;
    remainingAtFreeze = bandLength - levelTime;
}

void TimePanel::Attach(Handle<> screen)
{
    GameObject::Attach(screen);
    auto* target = dynamic_cast<GameScreen*>(screen.Get());
    // The base attach always runs; the icons and effects join the screen only in timed modes.
    if (target == nullptr || !IsTimed())
        return;
    AddIcon(*target, starIcon1);
    AddIcon(*target, starIcon2);
    AddIcon(*target, starIcon3);
    AddEffects(*target);
}

void TimePanel::Detach(Handle<> screen)
{
    GameObject::Detach(screen);
    auto* target = dynamic_cast<GameScreen*>(screen.Get());
    if (target == nullptr || !IsTimed())
        return;
    RemoveIcon(*target, starIcon1);
    RemoveIcon(*target, starIcon2);
    RemoveIcon(*target, starIcon3);
    RemoveEffects(*target);
}

void TimePanel::PlaceStars()
{
    const FloatRect band = BandRect();
    const float side = float(WideScreenOffset);
    const auto place = [&](TimeStarIcon& icon, float limit)
    {
        // Without a length the icons stand at the band's left end.
        const float share = bandLength > 0.0f ? 1.0f - limit / bandLength : 0.0f;
        icon.x = share * band.width + band.x + side - icon.width / 2.0f;
        icon.y = band.y + (band.height - icon.height) / 2.0f;
    };
    place(*starIcon3.Get(), limit3);
    place(*starIcon2.Get(), limit2);
    starIcon1->x = band.x + side;
    starIcon1->y = band.y + (band.height - starIcon1->height) / 2.0f;
}

void TimePanel::SendStar(TimeStarIcon* icon)
{
    // The slot is chosen before starsSent grows, so successive calls fill slots 0, 1 and 2 in
    // turn.
    const Handle<> slot = StarSlot(starsSent);
    const Handle<LevelCompletedStar> star = icon != nullptr
                                                ? CreateLevelCompletedStar(Handle<>(icon->ownHandle, true), slot)
                                                : CreateLevelCompletedStarToSlot(slot);
    star->arrivalTarget = slot;
    star->arrivalCallback = &LevelCompletedStarSlot::OnStarArrived;
    ++starsSent;
}

void TimePanel::SendIconStar(TimeStarIcon& icon)
{
    icon.Hide(0.0f);
    icon.fade = 0.0f;
    SendStar(&icon);
}

void TimePanel::UpdateStars()
{
    PlaceStars();
    const Level* level = CurrentLevel();
    const float levelTime = level != nullptr ? level->levelTime : 0.0f;
    // Each warning plays once, in order: the first within 20 seconds of limit3, the second within
    // 20 seconds of limit2. None plays after the freeze.
    if (!frozen && ((warningsPlayed == 0 && levelTime + 20.0f >= limit3) ||
                    (warningsPlayed == 1 && levelTime + 20.0f >= limit2)))
    {
        if (ResourceTableRef<SoundResource> warning = GetSound(PoolString("20sec_to_star")))
            warning->Play(false);
        ++warningsPlayed;
    }
    const int32_t stars = GetStars();
    for (const auto& [icon, keep] : {std::pair{starIcon3.Get(), 3}, std::pair{starIcon2.Get(), 2}})
    {
        // While the level runs, a passed limit makes the icon lose its star; after the freeze, the
        // same icon sends its star to the dialog instead.
        if (icon->shown && stars < keep)
        {
            if (!frozen)
                icon->LoseStar();
            else
                SendIconStar(*icon);
        }
    }
    // A star regained by returned time shows its icon again.
    if (!starIcon3->shown && stars == 3 && !frozen)
        starIcon3->Show(0.0f);
    if (!starIcon2->shown && stars == 2 && !frozen)
        starIcon2->Show(0.0f);
}

void TimePanel::CountUp(float dt)
{
    // Reaching the band's length sends the last icon's star (in relax it is only counted) and pins
    // frozenTime at the length.
    if (frozenTime >= bandLength && starIcon1->shown)
    {
        starIcon1->Hide(0.0f);
        starIcon1->fade = 0.0f;
        if (IsTimed())
            SendStar(starIcon1.Get());
        else
            ++starsSent;
        frozenTime = bandLength;
        return;
    }
    if (starIcon3->shown || starIcon2->shown || starIcon1->shown)
        frozenTime += remainingAtFreeze * dt * 0.25f;
    // In relax three stars without an icon fly at thirds of the remaining time.
    if (!IsTimed() && float(starsSent + 1) * remainingAtFreeze / 3.0f <= frozenTime && starsSent < 3)
        SendStar(nullptr);
}

void TimePanel::Update(float dt)
{
    // The bounds are updated first, so the stars and ice are placed against this frame's panel.
    // The tip is allowed in timed modes and in relax past level 40, the same rule Draw uses.
    UpdateBounds();
    if (IsTimed())
        UpdateStars();
    const Level* level = CurrentLevel();
    UpdateTip(dt, IsTimed() || (level != nullptr && level->levelNumber > 40));
    if (frozen)
        CountUp(dt);
    UpdateIce(dt);
    UpdateReturnedTime(dt);
}

void TimePanel::BuildTipTexts(PopUpWindow& window)
{
    BuildModeRow(window, false);
    const Level* level = CurrentLevel();
    const float time = level != nullptr ? level->levelTime : 0.0f;
    const FontRef font = DefaultFont();
    // Rows 1 and 2 start with their star marks and the time left to each limit; UpdateTipRows
    // replaces that time on every call.
    for (const auto& [stars, limit] : {std::pair{3, limit3}, std::pair{2, limit2}})
    {
        PopUpRow row;
        for (int32_t i = 0; i < stars; ++i)
            row.Append(CreateTipStar(font));
        row.Append(CreateTextInfoWithFont(FormatTime(limit - time), font, FloatPoint(0.0f, 0.0f), kBlack));
        window.rows.Append(row);
    }
}

void TimePanel::UpdateTipRows(PopUpWindow& window, bool snap)
{
    // Needs the mode row and both limit rows.
    if (window.rows.Count() < 3)
        return;
    const Level* level = CurrentLevel();
    const float time = level != nullptr ? level->levelTime : 0.0f;
    float line = 0.0f;
    float base = 0.0f;
    TipLines(window, line, base);
    const float left3 = limit3 - time;
    const float left2 = limit2 - time;
    PopUpRow& three = window.rows.At(1);
    PopUpRow& two = window.rows.At(2);
    if (left3 <= 0.0f)
        TipRow::HideAll(three);
    else
        SetTimeText(three, left3);
    // Row 1 sits 1.5 lines below the first line's middle.
    TipRow::Layout(three, base + 1.5f * line, snap);
    if (left2 <= 0.0f)
        TipRow::HideAll(two);
    else
        SetTimeText(two, left2);
    // Row 2 sits one line lower, or moves up to row 1's line once the three-star limit has passed.
    TipRow::Layout(two, base + (left3 <= 0.0f ? 1.5f : 2.5f) * line, snap);
}

void TimePanel::Draw(RenderQueue& queue)
{
    const Level* level = CurrentLevel();
    if (!IsTimed() && (level == nullptr || level->levelNumber <= 40))
        return;
    DrawBand(queue);
}
} // namespace Game

Handle<Game::TimePanel> CreateTimePanel()
{
    // The constructor runs Init at once, so the panel's limits come from whichever level is
    // current when it is made.
    return CreateObject<Game::TimePanel>();
}
