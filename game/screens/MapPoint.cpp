/*
 * Builds a level's map sign from its number, draws it in the colour of its state, and runs two
 * hover pop-ups: one for an open level with its header, best points and stars, and one for a
 * locked level. Update drives this each frame: it fades the selection flag, makes a pop-up on
 * hover when none exists, lays it out, hides it on leave, and takes it off the screen once its
 * fade reaches zero. The state comes from SetStateFromRating and the selection from OnMouseDown.
 * The placement record read in Init gives the anchor that drawing and bounds use.
 */
#include "game/screens/MapPoint.h"

#include "game/app/Game.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/TipRow.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/screens/Map.h"
#include "game/screens/Player.h"
#include "game/types/KindEditors.h"

#include <algorithm>
#include <string>

namespace Game
{
namespace
{
constexpr Color kDarkRed{{191, 0, 0, 255}};

Handle<Animation> Image(const char* name)
{
    return MakeAnimation((std::string("data\\images\\map\\big_map_point\\") + name).c_str());
}

PoolWString MapText(const char* key)
{
    return gGame->strings.GetText(PoolString(key));
}

GameScreen* CurrentScreen()
{
    // Null when there is no game or the screen is not a GameScreen; callers then skip adding or
    // removing.
    return gGame ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
}

Handle<TextInfo> TextItem(const PoolWString& text, Color colour)
{
    return CreateTextInfoWithFont(text, DefaultFont(), FloatPoint{0.0f, 0.0f}, colour);
}

Handle<TextInfo> ImageItem(const char* name)
{
    return CreateObject<TextInfo>(PoolString(name), FloatPoint{0.0f, 0.0f});
}

// Set at once, or glided from where it stands when its target moves.
void MoveTo(AnimatedFloat& value, float to, float dt)
{
    // A dt of -1 marks a first layout. Otherwise the value is retargeted only when its target
    // changed, so a glide already under way is not restarted each frame.
    if (dt == -1.0f)
    {
        value.target = to;
        value.start = to;
        value.t = 1.0f;
    }
    else if (value.target != to)
        RetargetAnimated(value, to);
}

// The level's row in the level table.
const LevelInfo* Row(int32_t levelIndex)
{
    // Null when there is no game or the index is outside the table.
    if (!gGame || levelIndex < 0 || levelIndex >= gGame->levels.levels.Count())
        return nullptr;
    return &gGame->levels.levels.ItemAt(levelIndex);
}

int32_t Rating(int32_t level)
{
    // Returns -1 without a player, which SetStateFromRating reads as locked.
    if (!gGame || !gGame->currentPlayer.Get())
        return -1;
    return gGame->currentPlayer->GetLevelStats(level)->Rating;
}
} // namespace

MapPoint::MapPoint(int32_t levelNumber)
{
    Init(levelNumber);
}

void MapPoint::Init(int32_t levelNumber)
{
    editorRecord = MapPointEditor::GetOrCreate(PoolString("Map\\Point"));
    // Level 7 reads the record Map\Point07 and level 12 reads Map\Point12; the zero keeps two
    // digits below ten.
    std::string name = "Map\\Point" + std::string(levelNumber < 10 ? "0" : "") + std::to_string(levelNumber);
    placementRecord = GetGameObjectEditor(PoolString(name.c_str()));
    yellow = Image("yellow");
    yellowSelected = Image("yellow_selected");
    green = Image("green");
    greenSelected = Image("green_selected");
    red = Image("red");
    redSelected = Image("red_selected");
    star = Image("star");
    flag = MakeAnimation("data\\images\\objects\\buildings\\MainBuilding\\Flag");
    bonusSelected = Image("bonus_selected");
    bonusImage = Image("bonus");
    level = levelNumber;
    levelIndex = levelNumber - 1;
    open = true;
    completed = false;
    selected = false;
    hittable = true;
    hovered = false;
    bonus = false;
    stars = 0;
    layer = 3;
    selectionFade = 0.0f;
    clickSound = ButtonClickSound();
    UpdateBounds();
}

void MapPoint::SetStateFromRating(int32_t rating)
{
    if (rating == -1)
    {
        open = false;
        completed = false;
    }
    else if (rating == 0)
    {
        open = true;
        completed = false;
    }
    else if (rating >= 1 && rating <= 3)
    {
        open = true;
        completed = true;
        stars = rating;
    }
}

FloatPoint MapPoint::Anchor() const
{
    return placementRecord ? FloatPoint(float(placementRecord->x), float(placementRecord->y)) : FloatPoint(0, 0);
}

void MapPoint::UpdateBounds()
{
    const FloatRect box = FrameOf(yellow);
    const FloatPoint anchor = Anchor();
    x = anchor.x + box.x;
    y = anchor.y + box.y;
    width = box.width;
    height = box.height;
}

void MapPoint::OnMouseDown(const FloatPoint&, int32_t)
{
    if (!open)
        return;
    // The sound plays only when the point becomes selected, not on repeated clicks.
    if (!selected && clickSound)
        clickSound->Play(false);
    selected = true;
    // The callback receives this point's own handle, so the listener can tell which point was
    // clicked.
    if (callback.IsSet())
        callback.Invoke(Handle<>::FromIndex(ownHandle));
}

void MapPoint::OnDoubleClick(const FloatPoint&)
{
    if (!open || !gGame)
        return;
    // Starting a level works only while the current screen is a Map.
    Handle<Map> map = CastToMap(gGame->currentScreen);
    if (map.Get())
        map->OnStartClicked(Handle<>::FromIndex(ownHandle));
}

void MapPoint::OnMouseEnter()
{
    hovered = true;
}

void MapPoint::OnMouseLeave()
{
    hovered = false;
}

void MapPoint::Update(float dt)
{
    yellow->Advance(dt);
    green->Advance(dt);
    flag->Advance(dt);
    selectionFade = std::clamp(selectionFade + (selected ? 5.0f : -5.0f) * dt, 0.0f, 1.0f);
    if (!hovered)
    {
        if (infoPopUp.Get())
            infoPopUp->shown = false;
        if (lockedPopUp.Get())
            lockedPopUp->shown = false;
    }
    else if (open)
    {
        // Passes -1 when no pop-up exists yet, so it is made and placed at once; after that it
        // glides with the frame time.
        UpdateInfoPopUp(infoPopUp.Get() ? dt : -1.0f);
        infoPopUp->shown = true;
    }
    else
    {
        if (!lockedPopUp.Get())
            CreateLockedPopUp();
        lockedPopUp->shown = true;
    }
    // A hidden pop-up stays on the screen until its fade reaches zero. It is then removed and its
    // handle cleared, so the next hover builds a fresh one.
    if (infoPopUp.Get() && !infoPopUp->shown && infoPopUp->fade == 0.0f)
        RemoveInfoPopUp();
    if (lockedPopUp.Get() && !lockedPopUp->shown && lockedPopUp->fade == 0.0f)
        RemoveLockedPopUp();
}

void MapPoint::Draw(RenderQueue& queue)
{
    const FloatPoint anchor = Anchor();
    // Locked shows red, then the bonus sign, then green for won, then yellow. Each swaps to its
    // selected picture while hovered.
    if (!open)
        (hovered ? redSelected : red)->Draw(queue, anchor, kWhite);
    else if (bonus)
        (hovered ? bonusSelected : bonusImage)->Draw(queue, FloatPoint{anchor.x - 7.0f, anchor.y - 10.0f}, kWhite);
    else if (completed)
        (hovered ? greenSelected : green)->Draw(queue, anchor, kWhite);
    else
        (hovered ? yellowSelected : yellow)->Draw(queue, anchor, kWhite);
    if (selected)
    {
        // The flag stands higher over the bonus sign, which is itself drawn 7 left and 10 up from
        // the anchor.
        const FloatPoint at = bonus ? FloatPoint{anchor.x - 20.0f, anchor.y - 97.0f}
                                    : FloatPoint{anchor.x - 19.0f, anchor.y - 87.0f};
        flag->Draw(queue, at, Color::WithAlpha(kWhite, selectionFade));
    }
    // Three stars add a star picture, but never on a bonus sign.
    if (stars == 3 && !bonus)
        star->Draw(queue, anchor, kWhite);
}

void MapPoint::FillInfoPopUp()
{
    PopUpWindow& popUp = *infoPopUp.Get();
    popUp.rows.Clear();
    // Four rows (header, subtitle, points, stars); UpdateInfoPopUp lays them out by these indices.
    for (int i = 0; i < 4; ++i)
        popUp.rows.Append(PopUpRow());
    const LevelInfo* row = Row(levelIndex);
    const int32_t numeration = row ? row->levelNumber : 0;
    PoolWString header;
    // Level number 999 in the table gets the bonus header. A missing row gives 0 and the numbered
    // header.
    if (numeration == 999)
        header = MapText("bonus level header");
    else
    {
        header = MapText("map level header");
        header.Append(PoolWString(u" "));
        header.Append(PoolWString::FromInt(numeration));
    }
    popUp.rows.At(0).Append(TextItem(header, kBlack));

    const int32_t rating = Rating(level);
    std::string subtitleKey = "briefing header subtitle level " + std::to_string(level);
    Handle<TextInfo> subtitle = TextItem(gGame->strings.GetText(PoolString(subtitleKey.c_str())), kBlack);
    // An unplayed or unwon level shows no points or stars, so the subtitle carries the bottom gap
    // itself.
    if (rating < 1)
        subtitle->margins.bottom = 5;
    popUp.rows.At(1).Append(subtitle);

    PoolWString points = MapText("map level points");
    points.Append(PoolWString(u" "));
    popUp.rows.At(2).Append(TextItem(points, kBlack));
    const int32_t best = gGame->currentPlayer.Get() ? gGame->currentPlayer->GetLevelStats(level)->Points : 0;
    popUp.rows.At(2).Append(TextItem(PoolWString::FromInt(best), kBlack));

    for (int32_t i = 1; i <= 3; ++i)
    {
        // Rating 2 gives star, star, empty slot.
        Handle<TextInfo> item = ImageItem(rating >= i ? "data\\images\\map\\star" : "data\\images\\map\\star_slot");
        item->margins.bottom = 10;
        popUp.rows.At(3).Append(item);
    }
}

void MapPoint::UpdateInfoPopUp(float dt)
{
    const bool creating = dt == -1.0f;
    if (creating)
    {
        infoPopUp = CreatePopUpWindow();
        if (GameScreen* owner = CurrentScreen())
            owner->AddObject(infoPopUp);
        FillInfoPopUp();
        infoPopUp->shown = true;
    }
    PopUpWindow& popUp = *infoPopUp.Get();
    // Row spacing follows the header's height. With h = 20, y0 is 10 and line is 21, so the rows
    // centre at 20.5, 41.5, 62.5 and 109.75.
    const float h = TipRow::ItemSize(*popUp.rows.At(0).At(0).Get()).y;
    const float y0 = RoundHalfDown(h / 2.0f);
    const float line = h + 1.0f;
    LayoutPopUpRow(0, y0 + 0.5f * line, dt);
    LayoutPopUpRow(1, y0 + 1.5f * line, dt);
    if (Rating(level) >= 1)
    {
        LayoutPopUpRow(2, y0 + 2.5f * line, dt);
        LayoutPopUpRow(3, y0 + 4.75f * line, dt);
    }
    else
    {
        // Hidden items only fade in LayoutPopUpRow, so the centre passed for rows 2 and 3 here
        // does not move them.
        HidePopUpRow(2);
        HidePopUpRow(3);
        LayoutPopUpRow(2, y0 + 2.5f * line, dt);
        LayoutPopUpRow(3, y0 + 2.5f * line, dt);
    }
    popUp.Layout(0.0f, -50.0f, Handle<GameObject>::FromIndex(ownHandle));
    if (creating)
    {
        // A new pop-up snaps its frame to the laid-out values instead of gliding to them, and one
        // tiny update applies the snap.
        for (AnimatedFloat* value : {&popUp.frameX, &popUp.frameY, &popUp.frameWidth, &popUp.frameHeight})
        {
            value->start = value->target;
            value->t = 1.0f;
        }
        popUp.Update(0.001f);
    }
    // Centring reads the frame's current width, so it must run after Layout and after the snap
    // above.
    for (int32_t row = 0; row < 4; ++row)
        CentrePopUpRow(row);
}

void MapPoint::LayoutPopUpRow(int32_t row, float centre, float dt)
{
    PopUpRow& items = infoPopUp->rows.At(row);
    // Items sit left to right; each advances runningX by its width plus its left and right
    // margins.
    float runningX = 0.0f;
    for (int32_t i = 0; i < items.Count(); ++i)
    {
        TextInfo& item = *items.At(i).Get();
        if (!item.shown)
        {
            // A hidden item only fades. Its alpha is retargeted only when not already heading to
            // 0, or snapped on first layout.
            if (dt == -1.0f || item.alpha.target != 0.0f)
                MoveTo(item.alpha, 0.0f, dt);
            continue;
        }
        const FloatPoint size = TipRow::ItemSize(item);
        const Thickness& m = item.margins;
        // Centres the item's margin box vertically: centre 20.5, height 16 and margins 0 and 5
        // give 20.5 - 10.5 = 10.
        MoveTo(item.offsetY, RoundHalfDown(centre - (size.y + float(m.top) + float(m.bottom)) / 2.0f), dt);
        MoveTo(item.offsetX, runningX, dt);
        MoveTo(item.alpha, 1.0f, dt);
        runningX += size.x + float(m.left) + float(m.right);
    }
}

void MapPoint::HidePopUpRow(int32_t row)
{
    PopUpRow& items = infoPopUp->rows.At(row);
    for (int32_t i = 0; i < items.Count(); ++i)
        items.At(i)->shown = false;
}

void MapPoint::CentrePopUpRow(int32_t row)
{
    PopUpWindow& popUp = *infoPopUp.Get();
    PopUpRow& items = popUp.rows.At(row);
    TextInfo* first = nullptr;
    TextInfo* last = nullptr;
    for (int32_t i = 0; i < items.Count(); ++i)
        if (items.At(i)->shown)
        {
            if (!first)
                first = items.At(i).Get();
            last = items.At(i).Get();
        }
    if (!first)
        return;
    // middle lies halfway between the first shown item's left edge and the last one's right edge,
    // margins included.
    const FloatPoint lastSize = TipRow::ItemSize(*last);
    const float middle = (first->offsetX.target + last->offsetX.target + lastSize.x + float(last->margins.left) +
                          float(last->margins.right)) /
                         2.0f;
    // inner is half the frame's width inside its padding, and each item moves by inner - middle.
    // For example, middle 40 and inner 100 move every item 60 to the right.
    const float inner = (popUp.frameWidth.Value() - 2.0f * float(popUp.paddingX)) / 2.0f;
    const bool settled = popUp.frameWidth.t >= 1.0f;
    for (int32_t i = 0; i < items.Count(); ++i)
    {
        TextInfo& item = *items.At(i).Get();
        if (!item.shown)
            continue;
        float x = inner - (middle - item.offsetX.target);
        // Rounded only once the frame width has finished gliding.
        if (settled)
            x = RoundHalfDown(x);
        item.offsetX.target = x;
        // Snapped rather than glided, so the row follows the frame's width directly.
        item.offsetX.start = x;
        item.offsetX.t = 1.0f;
    }
}

void MapPoint::CreateLockedPopUp()
{
    lockedPopUp = CreatePopUpWindow();
    lockedPopUp->rows.Clear();
    lockedPopUp->rows.Append(PopUpRow());
    const LevelInfo* row = Row(levelIndex);
    PoolWString text;
    bool hasText = true;
    if (row && row->levelNumber == 999)
    {
        static const char* const kBonusKeys[] = {"map bonus level locked 1", "map bonus level locked 2",
                                                 "map bonus level locked 3", "map bonus level locked 4"};
        // Bonus levels 41 to 44 take the first to fourth message; any other bonus level gets an
        // empty row.
        if (level >= 41 && level <= 44)
            text = MapText(kBonusKeys[level - 41]);
        else
            hasText = false;
    }
    else
        text = MapText("map level locked");
    if (hasText)
        lockedPopUp->rows.At(0).Append(TextItem(text, kDarkRed));
    // The locked text does not depend on the player, so it is laid out only here, when the pop-up
    // is made.
    lockedPopUp->Layout(0.0f, -20.0f, Handle<GameObject>::FromIndex(ownHandle));
    if (GameScreen* owner = CurrentScreen())
        owner->AddObject(lockedPopUp);
    lockedPopUp->shown = true;
}

void MapPoint::RemoveInfoPopUp()
{
    if (GameScreen* owner = CurrentScreen())
        owner->RemoveObject(infoPopUp);
    infoPopUp = Handle<PopUpWindow>();
}

void MapPoint::RemoveLockedPopUp()
{
    if (GameScreen* owner = CurrentScreen())
        owner->RemoveObject(lockedPopUp);
    lockedPopUp = Handle<PopUpWindow>();
}
} // namespace Game

Handle<Game::MapPoint> CreateMapPoint(int32_t levelNumber)
{
    return CreateObject<Game::MapPoint>(levelNumber);
}
