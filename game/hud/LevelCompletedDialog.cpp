/*
 * Runs the dialog shown when a level is completed: a header, three star slots and the level time
 * on normal levels or three collected-item rows on bonus levels, then level and total points
 * counting up, and Next and Restart buttons. Init builds the labels, books the completion
 * experience events and saves the player's records at once. A normal dialog first drops in from
 * above and bounces in DropStep, then counts; a bonus dialog counts from its first update.
 * Counting moves the shown figures towards the experience manager's values with a looping count
 * sound and freezes the time panel. Open and Close stop and restart the level clock.
 */
#include "game/hud/LevelCompletedDialog.h"

#include "engine/sound/SoundLib.h"
#include "game/app/Game.h"
#include "game/gui/Button.h"
#include "game/gui/ControlDraw.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalType.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/LevelCompletedStarSlot.h"
#include "game/hud/TimePanel.h"
#include "game/hud/TimePanelBonus.h"
#include "game/level/ExpirienceManager.h"
#include "game/level/Level.h"
#include "game/objects/CheckedCast.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Player.h"
#include "game/screens/ScreenHelpers.h"

#include <algorithm>
#include <string>

namespace Game
{
namespace
{
constexpr float kWidth = 555.0f;
constexpr float kHeight = 500.0f;
constexpr int32_t kEnterKey = 13;
// Levels 1 to 40 form chapters of ten; level 41 plus the chapter index is that chapter's bonus
// level.
constexpr int32_t kLastChapterLevel = 40;
constexpr const char* kDialogImages = "data\\images\\gui\\dialog_window\\";

// Null without a goals panel, and on a bonus level, where only the bonus panel exists.
TimePanel* CurrentTimePanel()
{
    GoalsPanel* goals = CurrentGoalsPanel();
    return goals != nullptr ? dynamic_cast<TimePanel*>(goals->timePanel.Get()) : nullptr;
}

TimePanelBonus* CurrentBonusPanel()
{
    GoalsPanel* goals = CurrentGoalsPanel();
    return goals != nullptr ? dynamic_cast<TimePanelBonus*>(goals->timePanelBonus.Get()) : nullptr;
}

ExpirienceManager* Experience()
{
    // Every reader below falls back to 0 without a game, experience manager or level.
    return gGame != nullptr ? gGame->expirienceManager.Get() : nullptr;
}

int32_t LevelPoints()
{
    ExpirienceManager* experience = Experience();
    return experience != nullptr ? experience->levelPoints : 0;
}

int32_t TotalPoints()
{
    ExpirienceManager* experience = Experience();
    return experience != nullptr ? experience->totalPoints : 0;
}

int32_t LevelNumber()
{
    const Level* level = CurrentLevel();
    return level != nullptr ? level->levelNumber : 0;
}

float LevelTime()
{
    const Level* level = CurrentLevel();
    return level != nullptr ? level->levelTime : 0.0f;
}

FontRef Font(const char* name)
{
    return FontRef(GetFont(PoolString(name)).Get());
}

Handle<Animation> DialogImage(const char* name)
{
    return MakeAnimation((std::string(kDialogImages) + name).c_str());
}

// Rounds toward zero; PlaceSlots uses it during the drop and Snap when Init first places the
// slots.
float Truncate(float v)
{
    return float(int32_t(v));
}

// The step of a count: a share of the target per second, but at least one so that small
// amounts still move; the count stops at its target rather than showing more for a step.
int32_t CountStep(int32_t target, float dt)
{
    // Example: a target of 400 at dt 0.016 gives 3 per frame, about two seconds in all; a target
    // of 50 gives 0.4, raised to 1.
    return std::max(1, int32_t(float(target) * dt * 0.5f));
}

// Example: 3 items worth 25 each read "3 X 25".
PoolWString RowText(int32_t count, int32_t factor)
{
    PoolWString text = PoolWString::FromInt(count);
    text.Append(PoolWString(u" X "));
    text.Append(PoolWString::FromInt(factor));
    return text;
}

void PlayOnce(const char* name)
{
    if (ResourceTableRef<SoundResource> sound = GetSound(PoolString(name)))
        sound->Play(false);
}

// The three row icons of each bonus level, looked up by level number in Init.
struct RowIcons
{
    int32_t level;
    const char* names[3];
};
constexpr RowIcons kRowIcons[] = {
    {41,
     {"data\\images\\gui\\dialog_window\\diamond", "data\\images\\gui\\dialog_window\\diamond2",
      "data\\images\\gui\\dialog_window\\diamond3"}},
    {42,
     {"Data\\Images\\aztek\\aztek3\\stand\\s", "Data\\Images\\aztek\\aztek4\\stand\\s",
      "Data\\Images\\aztek\\aztek3\\stand\\s"}},
    {43,
     {"data\\images\\levels\\level_43\\fish_small", "data\\images\\levels\\level_43\\fish_med",
      "data\\images\\levels\\level_43\\fish_big"}},
    {44,
     {"data\\images\\levels\\level_44\\almaz1", "data\\images\\levels\\level_44\\almaz2",
      "data\\images\\levels\\level_44\\almaz3"}},
};
} // namespace

// Static, so every dialog shares it and it carries over from one dialog to the next; Init does not
// set it.
float LevelCompletedDialog::countTick = 0.1f;

LevelCompletedDialog::LevelCompletedDialog(uint8_t bonusFlag)
{
    Init(bonusFlag);
}

void LevelCompletedDialog::Init(uint8_t bonusFlag)
{
    bonus = bonusFlag != 0;
    starSoundPending = true;
    x = Snap(234.5f);
    y = Snap(134.0f);
    width = kWidth;
    height = kHeight;
    // The bonus field starts higher and is taller so that it holds the three item rows at 130, 170
    // and 210.
    fieldRect = bonus ? FloatRect{Snap((kWidth - 430.0f) / 2.0f), 90.0f, 430.0f, 250.0f}
                      : FloatRect{Snap((kWidth - 430.0f) / 2.0f), 160.0f, 430.0f, 180.0f};
    if (!bonus)
    {
        const TimePanel* panel = CurrentTimePanel();
        // Picks the star sound at the end of counting; 1 when no time panel exists.
        stars = panel != nullptr ? panel->GetStars() : 1;
    }

    separatorImage = DialogImage("separator_horizontal");
    fieldCornerImage = DialogImage("text_field_corner");
    fieldBorderImage = DialogImage("text_field_border");
    fieldBackgroundImage = DialogImage("text_field_background");
    countSound = SoundRef(GetSound(PoolString("points_count")).Get());

    Handle<Label> header = CreateLabel(GameText("level completed header"), Font("Data\\Fonts\\georgia.font"), kWhite);
    header->x = Snap((kWidth - header->width) / 2.0f);
    header->y = 15.0f;
    AddChild(header);
    separatorPos = FloatPoint(Snap((kWidth - FrameW(separatorImage)) / 2.0f), 55.0f);

    const FontRef captionFont = Font("Data\\Fonts\\condara18bold.font");
    const FontRef valueFont = Font("Data\\Fonts\\arial17.font");
    // Captions stand 30 in from the field's left edge; their values are right-aligned by Align.
    const auto caption = [&](const char* key, float rowY)
    {
        Handle<Label> label = CreateBlackLabel(GameText(key), captionFont);
        label->x = fieldRect.x + 30.0f;
        label->y = rowY;
        AddChild(label);
    };

    if (!bonus)
    {
        // Three empty handles first, so ItemAt can take each new slot; the slots sit 90 below the
        // dialog's top until DropStep moves them.
        ResetSlots();
        for (int32_t i = 0; i < 3; ++i)
            starSlots.ItemAt(i) = CreateLevelCompletedStarSlot();
        PlaceSlots(90.0f, &Snap);

        caption("level completed time", 180.0f);
        Handle<Label> time = CreateBlackLabel(FormatTime(LevelTime()), valueFont);
        Align(*time.Get(), 30.0f, 180.0f);
        AddChild(time);
    }

    // Values stand 60 from the field's right edge on bonus levels, 30 otherwise.
    const float inset = bonus ? 60.0f : 30.0f;
    caption("level completed points", bonus ? 255.0f : 235.0f);
    levelPointsLabel = CreateZeroLabel(valueFont);
    Align(*levelPointsLabel.Get(), inset, bonus ? 255.0f : 235.0f);
    AddChild(levelPointsLabel);
    levelPointsShown = 0;
    if (bonus)
    {
        caption("Level collect diamonds", 130.0f);
        row1Label = CreateBlackLabel(PoolWString(u"0 X 0"), valueFont);
        row2Label = CreateBlackLabel(PoolWString(u"0 X 0"), valueFont);
        row3Label = CreateBlackLabel(PoolWString(u"0 x 0"), valueFont);
        AddChild(row1Label);
        AddChild(row2Label);
        AddChild(row3Label);
        row1Count = row2Count = row3Count = 0;
        // Each row's points per collected item; without an experience manager the factors are not
        // set here.
        if (ExpirienceManager* experience = Experience())
        {
            row1Factor = experience->GetEventPoints(0);
            row2Factor = experience->GetEventPoints(1);
            row3Factor = experience->GetEventPoints(2);
        }
        // Only levels 41 to 44 have icons; elsewhere they stay empty and DrawContent draws none.
        for (const RowIcons& icons : kRowIcons)
            if (icons.level == LevelNumber())
            {
                rowIcon1 = MakeAnimation(icons.names[0]);
                rowIcon2 = MakeAnimation(icons.names[1]);
                rowIcon3 = MakeAnimation(icons.names[2]);
            }
        ShowRows();
    }
    caption("level completed points all", bonus ? 295.0f : 290.0f);
    // Counting starts from the total before this level's points, so the total runs up alongside
    // the level figure.
    totalPointsShown = TotalPoints() - LevelPoints();
    totalPointsLabel = CreateBlackLabel(PoolWString::FromInt(totalPointsShown), valueFont);
    Align(*totalPointsLabel.Get(), inset, bonus ? 295.0f : 290.0f);
    AddChild(totalPointsLabel);

    Handle<Button> restart = CreateLargeMenuButton();
    restart->text = GameText("level completed restart");
    restart->x = Snap((kWidth - restart->width) / 2.0f);
    restart->y = 420.0f;
    restart->onClick = OwnCallback<LevelCompletedDialog, &LevelCompletedDialog::OnRestartClicked>();
    AddChild(restart);
    Handle<Button> next = CreateExtraLargeMenuButton();
    next->text = GameText("level completed next");
    next->x = Snap((kWidth - next->width) / 2.0f);
    next->y = 355.0f;
    next->onClick = OwnCallback<LevelCompletedDialog, &LevelCompletedDialog::OnNextClicked>();
    AddChild(next);

    // Books the completion event, plus a brilliant one for three stars or a good one for two; one
    // star books nothing more.
    if (ExpirienceManager* experience = Experience())
    {
        experience->AddPoints(PoolString("event_level_completed"));
        if (!bonus)
        {
            const TimePanel* panel = CurrentTimePanel();
            const int32_t earned = panel != nullptr ? panel->GetStars() : 0;
            if (earned == 3)
                experience->AddPoints(PoolString("event_level_brilliant"));
            else if (earned == 2)
                experience->AddPoints(PoolString("event_level_good"));
        }
    }
    // Records are saved while the dialog is built, before any button is pressed.
    WriteResults();

    // The dialog starts 1000 above its place; DropStep brings it down.
    drop.x = x;
    drop.y = y - 1000.0f;
    drop.startY = drop.y;
    drop.speedY = 0.0f;
    drop.bounceCount = 0;
    drop.time = 0.0f;
    // A bonus dialog skips the drop and counts at once; a normal one starts counting when DropStep
    // ends.
    counting = bonus;
    lightAlpha = 0.0f;
}

void LevelCompletedDialog::WriteResults()
{
    // Each record keeps the best value: the higher rating and points, the lower time.
    if (gGame == nullptr || gGame->currentPlayer.Get() == nullptr)
        return;
    Player& player = *gGame->currentPlayer.Get();
    const int32_t n = LevelNumber();
    Handle<LevelStats> record = player.GetLevelStats(n);
    if (bonus)
        record->Rating = std::max(record->Rating, 0);
    else
    {
        const TimePanel* panel = CurrentTimePanel();
        record->Rating = std::max(record->Rating, panel != nullptr ? panel->GetStars() : 0);
    }
    record->Points = std::max(record->Points, LevelPoints());
    record->Time = std::min(record->Time, LevelTime());
    // Raising a rating to at least 0 marks the next level; the last chapter level has no next
    // level.
    if (n < kLastChapterLevel)
    {
        Handle<LevelStats> nextLevel = player.GetLevelStats(n + 1);
        nextLevel->Rating = std::max(nextLevel->Rating, 0);
    }
    if (n <= kLastChapterLevel)
    {
        // Example: level 17 is chapter 1, so levels 11 to 20 all rated 3 open bonus level 42;
        // levels above 40 skip this.
        const int32_t chapter = (n - 1) / 10;
        bool allThree = true;
        for (int32_t level = 10 * chapter + 1; level <= 10 * chapter + 10; ++level)
            allThree = allThree && player.GetLevelStats(level)->Rating == 3;
        if (allThree)
        {
            Handle<LevelStats> bonusLevel = player.GetLevelStats(41 + chapter);
            bonusLevel->Rating = std::max(bonusLevel->Rating, 0);
        }
    }
    gGame->SavePlayers();
}

void LevelCompletedDialog::ResetSlots()
{
    starSlots.Clear();
    for (int32_t i = 0; i < 3; ++i)
        starSlots.Append(Handle<>());
}

// Centres three slots 20 apart: for slots 100 wide the block is 340 wide and the first slot stands
// 107.5 right of the dialog's left edge.
void LevelCompletedDialog::PlaceSlots(float offsetY, float (*round)(float))
{
    if (starSlots.Count() == 0)
        return;
    // The first slot's width stands for all three.
    const float sw = static_cast<GameObject*>(starSlots.ItemAt(0).Get())->width;
    const float total = 3.0f * sw + 40.0f;
    for (int32_t i = 0; i < starSlots.Count(); ++i)
    {
        auto* slot = static_cast<GameObject*>(starSlots.ItemAt(i).Get());
        slot->x = round((sw + 20.0f) * float(i) + (kWidth - total) / 2.0f + x);
        slot->y = round(y + offsetY);
    }
}

void LevelCompletedDialog::Align(Label& label, float inset, float rowY)
{
    // The label's right edge ends `inset` from the field's right edge, in dialog coordinates.
    label.x = Snap(fieldRect.x + fieldRect.width - inset - label.width);
    label.y = rowY;
}

void LevelCompletedDialog::ShowNumber(Label& label, int32_t value, float inset, float rowY)
{
    label.SetText(PoolWString::FromInt(value));
    Align(label, inset, rowY);
}

// Nothing happens while the value is unchanged, so the count sound starts only when a figure
// actually moves.
void LevelCompletedDialog::MoveFigure(int32_t& figure, Label& label, int32_t value, float inset, float rowY)
{
    if (value == figure)
        return;
    StartCountSound();
    figure = value;
    ShowNumber(label, value, inset, rowY);
}

void LevelCompletedDialog::ShowRows()
{
    const struct
    {
        // A snapshot of counts and factors; rows stand 40 apart, matching the icon spacing in
        // DrawContent.
        Label* label;
        int32_t count, factor;
        float rowY;
    } rows[] = {{row1Label.Get(), row1Count, row1Factor, 130.0f},
                {row2Label.Get(), row2Count, row2Factor, 170.0f},
                {row3Label.Get(), row3Count, row3Factor, 210.0f}};
    for (const auto& row : rows)
    {
        row.label->SetText(RowText(row.count, row.factor));
        Align(*row.label, 60.0f, row.rowY);
    }
}

void LevelCompletedDialog::StartCountSound()
{
    // At most one looping count channel is held at a time.
    if (!countChannel && countSound)
        countChannel = countSound->Play(true);
}

// Both empty: the base attach and detach are not run for this dialog.
void LevelCompletedDialog::Attach(Handle<>) {}

void LevelCompletedDialog::Detach(Handle<>) {}

void LevelCompletedDialog::OnKeyDown(int32_t key, int32_t)
{
    // Enter acts like the Next button.
    if (key == kEnterKey)
        OnNextClicked(Handle<>());
}

void LevelCompletedDialog::Open()
{
    Dialog::Open();
    // The level clock stays stopped while the dialog is open.
    if (Level* level = CurrentLevel())
        level->timeStopped = true;
}

void LevelCompletedDialog::Close()
{
    Dialog::Close();
    if (Level* level = CurrentLevel())
        level->timeStopped = false;
}

void LevelCompletedDialog::Update(float dt)
{
    Dialog::Update(dt);
    if (!bonus)
        for (int32_t i = 0; i < starSlots.Count(); ++i)
            if (auto* slot = static_cast<GameObject*>(starSlots.ItemAt(i).Get()))
                slot->Update(dt);
    if (counting)
    {
        lightAlpha = StepToward(lightAlpha, true, 3.0f * dt);
        if (bonus)
            CountBonus(dt);
        else
            CountNormal(dt);
    }
    // The drop runs only before counting; once counting is set, DropStep no longer runs.
    if (!bonus && !counting)
        DropStep(dt);
}

void LevelCompletedDialog::CountNormal(float dt)
{
    const int32_t target = LevelPoints();
    const int32_t total = TotalPoints();
    // The level figure moves by CountStep up to the target and then holds it.
    if (levelPointsShown < target)
        MoveFigure(levelPointsShown, *levelPointsLabel.Get(), std::min(target, levelPointsShown + CountStep(target, dt)),
                   30.0f, 235.0f);
    else
        MoveFigure(levelPointsShown, *levelPointsLabel.Get(), target, 30.0f, 235.0f);

    // On the first update both figures are at their targets while the channel is held, the sound
    // stops, the channel is released and the star sound plays once.
    if (totalPointsShown >= total && levelPointsShown >= target && countChannel)
    {
        sndStop(countChannel->engineSound);
        countChannel = ChannelRef();
        if (starSoundPending)
        {
            starSoundPending = false;
            PlayOnce(stars >= 3 ? "game_star_3" : stars == 2 ? "game_star_2" : "game_star_1");
        }
    }

    if (totalPointsShown < total)
        MoveFigure(totalPointsShown, *totalPointsLabel.Get(), std::min(total, totalPointsShown + CountStep(total, dt)),
                   30.0f, 290.0f);
    else
    {
        // The channel is stopped but kept, so the check above releases it and plays the star sound
        // on a later update.
        if (countChannel)
            sndStop(countChannel->engineSound);
        MoveFigure(totalPointsShown, *totalPointsLabel.Get(), total, 30.0f, 290.0f);
    }
}

void LevelCompletedDialog::CountBonus(float dt)
{
    // One step every 0.1 seconds.
    if (countTick > 0.0f)
    {
        countTick -= dt;
        return;
    }
    countTick = 0.1f;
    ExpirienceManager* experience = Experience();
    const int32_t collected[3] = {experience != nullptr ? experience->diamondCount0 : 0,
                                  experience != nullptr ? experience->diamondCount1 : 0,
                                  experience != nullptr ? experience->diamondCount2 : 0};
    int32_t* counts[3] = {&row1Count, &row2Count, &row3Count};
    const int32_t factors[3] = {row1Factor, row2Factor, row3Factor};
    int32_t step = 0;
    bool rowChanged = false;
    // Each tick moves the first row still short of its collected count by one and adds that row's
    // factor: collected 2, 0, 1 with factors 10, 20, 50 add 10, 10, then 50.
    for (int32_t row = 0; row < 3; ++row)
        if (*counts[row] < collected[row])
        {
            *counts[row] += 1;
            step = factors[row];
            rowChanged = true;
            StartCountSound();
            break;
        }

    const int32_t target = LevelPoints();
    // Once every row is counted the step is 0 and the level figure stops.
    if (levelPointsShown < target && step > 0)
    {
        levelPointsShown += step;
        ShowNumber(*levelPointsLabel.Get(), levelPointsShown, 60.0f, 255.0f);
    }
    if (rowChanged)
        ShowRows();

    const int32_t total = TotalPoints();
    // The total moves by the same step; it is set to the real total only once it has reached it.
    if (totalPointsShown < total)
        MoveFigure(totalPointsShown, *totalPointsLabel.Get(), totalPointsShown + step, 60.0f, 295.0f);
    else
    {
        if (countChannel)
            sndStop(countChannel->engineSound);
        MoveFigure(totalPointsShown, *totalPointsLabel.Get(), total, 60.0f, 295.0f);
    }
    if (TimePanelBonus* panel = CurrentBonusPanel())
        panel->Freeze();
}

void LevelCompletedDialog::DropStep(float dt)
{
    if (drop.bounceCount < 4)
    {
        drop.time += dt;
        // Falls under a gravity of 3000: from 1000 above, the first fall takes about 0.82 seconds.
        drop.y = drop.startY - (drop.speedY * drop.time - 3000.0f * drop.time * drop.time / 2.0f);
        const float target = Snap((768.0f - height) / 2.0f);
        if (drop.y >= target)
        {
            // The first bounce leaves at 750 and each later one at half the speed before; the
            // fourth bounce ends the drop.
            if (drop.bounceCount == 0)
                drop.speedY = 1500.0f;
            drop.startY = target;
            drop.bounceCount += 1;
            drop.time = 0.0f;
            drop.speedY /= 2.0f;
        }
        // Whole-pixel positions; the slots follow at 85 below the top, truncated.
        x = float(int32_t(drop.x));
        y = float(int32_t(drop.y));
        PlaceSlots(85.0f, &Truncate);
        return;
    }
    x = float(int32_t(drop.x));
    y = float(int32_t(drop.y));
    PlaceSlots(85.0f, &Truncate);
    counting = true;
    if (TimePanel* panel = CurrentTimePanel())
        panel->Freeze();
}

void LevelCompletedDialog::DrawContent(RenderQueue& queue)
{
    // Flushes queued draws and clears any blend preset, so the frame and icons draw with default
    // blending.
    if (queue.SelectedPreset() != nullptr)
    {
        queue.Flush();
        queue.SetBlendPreset(nullptr);
    }
    if (separatorImage.Get() != nullptr)
        separatorImage->Draw(queue, FloatPoint(x + separatorPos.x, y + separatorPos.y), kWhite);
    DrawFieldFrame(queue, fieldCornerImage, fieldBorderImage, fieldBackgroundImage,
                   FloatRect{x + fieldRect.x, y + fieldRect.y, fieldRect.width, fieldRect.height}, true);
    if (!bonus || rowIcon1.Get() == nullptr || row1Label.Get() == nullptr)
        return;
    // On level 42 the icons move 50 left and 50 up; the column starts a quarter icon height above
    // the first row.
    const float shift = LevelNumber() == 42 ? 50.0f : 0.0f;
    const float iconX = x + 391.0f - FrameW(rowIcon1) - 50.0f - shift;
    const float iconY = y + row1Label->y - FrameH(rowIcon1) / 4.0f - shift;
    const Handle<Animation>* icons[3] = {&rowIcon1, &rowIcon2, &rowIcon3};
    for (int32_t i = 0; i < 3; ++i)
        if (icons[i]->Get() != nullptr)
            (*icons[i])->Draw(queue, FloatPoint(iconX, iconY + 40.0f * float(i)), kWhite);
}

void LevelCompletedDialog::DrawOverlay(RenderQueue& queue)
{
    if (bonus)
        return;
    for (int32_t i = 0; i < starSlots.Count(); ++i)
        if (auto* slot = static_cast<GameObject*>(starSlots.ItemAt(i).Get()))
            slot->Draw(queue);
}

void LevelCompletedDialog::OnNextClicked(Handle<>)
{
    if (gGame == nullptr)
        return;
    gGame->fade = 0.0f;
    static constexpr struct
    {
        // Levels 10, 19, 30 and 40 lead to a comic screen and unlock that comic; every other level
        // requests screen 2000.
        int32_t level, screen, comic;
    } kComics[] = {{10, 3002, 1}, {19, 3003, 2}, {30, 3004, 3}, {40, 3005, 4}};
    gGame->requestedScreen = 2000;
    for (const auto& c : kComics)
        if (c.level == LevelNumber())
        {
            gGame->requestedScreen = c.screen;
            if (gGame->currentPlayer.Get() != nullptr)
                gGame->currentPlayer->GetCurrentStats()->ComicsUnlocked.At(c.comic) = 1;
        }
    gGame->SavePlayers();
}

void LevelCompletedDialog::OnRestartClicked(Handle<>)
{
    if (gGame == nullptr)
        return;
    gGame->fade = 0.0f;
    // The screen number is the level number plus 100.
    gGame->requestedScreen = LevelNumber() + 100;
}
} // namespace Game

Handle<Game::LevelCompletedDialog> CastToLevelCompletedDialog(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::LevelCompletedDialog>(slot, object);
}

Handle<Game::LevelCompletedDialog> CreateLevelCompletedDialog(uint8_t bonusFlag)
{
    return CreateObject<Game::LevelCompletedDialog>(bonusFlag);
}

Handle<Game::Label> CreateZeroLabel(const FontRef& font)
{
    return CreateLabel(PoolWString(u"0"), font, Game::kBlack);
}

Handle<Game::Label> CreateBlackLabel(const PoolWString& text, const FontRef& font)
{
    return CreateLabel(text, font, Game::kBlack);
}

Handle<Game::Button> CreateExtraLargeMenuButton()
{
    return CreateButton("data\\images\\gui\\extra_large_menu_button");
}
