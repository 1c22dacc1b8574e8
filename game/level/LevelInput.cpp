/*
 * Routes a level's pointer events and typed codes. While the tutorial shows a tip with a target,
 * presses, releases and double clicks go to the tutorial manager unless they fall on a control or
 * pop-up. Otherwise GameScreen handles them, with demolition mode ended and the shop closed by
 * clicks away from them, and wrong-click feedback for clicks on nothing outside x 0..1024. Hover
 * passes through a chain of filters that can clear the hovered object. Adding and removing objects
 * keep the level record's placement list and the fire lists in step.
 */
#include "game/level/Level.h"

#include "game/app/Game.h"
#include "game/app/TypedCodes.h"
#include "game/buildings/MainBuilding.h"
#include "game/gui/Button.h"
#include "game/gui/Control.h"
#include "game/gui/InfoIcon.h"
#include "game/gui/LoadButton.h"
#include "game/gui/PopUpWindow.h"
#include "game/hud/BonusBar.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalType.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/LevelCompletedManager.h"
#include "game/hud/ShopDialog.h"
#include "game/hud/TutorialItem.h"
#include "game/hud/TutorialManager.h"
#include "game/hud/ValueObject.h"
#include "game/level/LevelMap.h"
#include "game/quests/Bonuses.h"
#include "game/level/LevelScreenRedStrip.h"
#include "game/level/PassGrid.h"
#include "game/level/ShadowMap.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/presentation/TextInfo.h"
#include "game/screens/Player.h"
#include "game/screens/LevelStats.h"
#include "game/screens/PlayerStats.h"
#include "game/types/Editor.h"

#include <cmath>
#include <cstring>

// What the player's pointer and typed codes do on a level.
namespace Game
{
namespace
{
// Passed to RouteToTutorial, where only DoubleClick changes the choice, and only for the
// demolition button.
enum Gesture
{
    Press,
    Release,
    DoubleClick
};

// Exact match on length and bytes, so "abc" does not match "abcd".
bool Same(const PoolString& text, const char* code)
{
    const size_t length = std::strlen(code);
    return size_t(text.Length()) == length && std::memcmp(text.CStr(), code, length) == 0;
}

// Rounds to the nearest multiple of cell, with exact halves going down: with cell 10, 15 gives 10,
// 16 gives 20 and -15 gives -20.
float SnapHalfDown(float value, float cell)
{
    const float q = value / cell;
    const float below = std::floor(q);
    return (q - below > 0.5f ? std::ceil(q) : below) * cell;
}

GUI* PanelOf(const Level& level)
{
    return dynamic_cast<GUI*>(level.panel.Get());
}

// Null when there is no GUI or its dialog is not a ShopDialog.
ShopDialog* ShopOf(const Level& level)
{
    GUI* gui = PanelOf(level);
    return gui != nullptr ? dynamic_cast<ShopDialog*>(gui->shopDialog.Get()) : nullptr;
}

// Tells the hovered object the pointer left before clearing the handle, so the level then treats
// the pointer as over nothing.
void Leave(GameScreen& screen)
{
    if (GameObject* hovered = screen.hoveredObject.Get())
        hovered->OnMouseLeave();
    screen.hoveredObject = Handle<GameObject>();
}
} // namespace


// The manager when it is running with a shown tip that has a target.
TutorialManager* Level::ClosedTutorialGate() const
{
    auto* tutorial = dynamic_cast<TutorialManager*>(tutorialManager.Get());
    if (tutorial == nullptr || !tutorial->enabled || !tutorial->shown)
        return nullptr;
    auto* item = dynamic_cast<TutorialItem*>(tutorial->current.Get());
    // A target slot above 0 means the tip points at something.
    return item != nullptr && item->target.Slot() > 0 ? tutorial : nullptr;
}

// True sends the gesture to the tutorial manager. Only controls and pop-ups reach the screen.
// LoadButton and ShopDialog go to the tutorial, and so does the demolition button for a press or
// release while it is the tip's target. Anything else, including empty space, goes to the
// tutorial.
bool Level::RouteToTutorial(int32_t gesture) const
{
    TutorialManager* tutorial = ClosedTutorialGate();
    if (tutorial == nullptr)
        return false;
    GameObject* hovered = hoveredObject.Get();
    if (hovered == nullptr)
        return true;
    if (dynamic_cast<LoadButton*>(hovered) != nullptr || dynamic_cast<ShopDialog*>(hovered) != nullptr)
        return true;
    GUI* gui = PanelOf(*this);
    // ClosedTutorialGate has already checked that current is a TutorialItem.
    auto* item = static_cast<TutorialItem*>(tutorial->current.Get());
    if (gesture != DoubleClick && gui != nullptr && hoveredObject.Slot() == gui->demolitionButton.Slot() &&
        item->target.Slot() == gui->demolitionButton.Slot())
        return true;
    if (dynamic_cast<Control*>(hovered) != nullptr || dynamic_cast<PopUpWindow*>(hovered) != nullptr)
        return false;
    return true;
}

void Level::OnMouseDown(const FloatPoint& point, int32_t button)
{
    lastPointer = point;
    if (RouteToTutorial(Press))
        static_cast<GameObject*>(tutorialManager.Get())->OnMouseDown(point, button);
    else
    {
        GUI* gui = PanelOf(*this);
        // In demolition mode, a click on a control or on empty space, or any click with button -1,
        // leaves the mode and releases the button. It stops there, so neither the screen nor the
        // wrong-click feedback sees it.
        if (gui != nullptr && gui->demolitionMode != 0)
        {
            GameObject* hovered = hoveredObject.Get();
            const bool onWorldObject = hovered != nullptr && dynamic_cast<Control*>(hovered) == nullptr;
            if (!onWorldObject || button == -1)
            {
                if (auto* demolition = dynamic_cast<Button*>(gui->demolitionButton.Get()))
                {
                    demolition->pressed = 0;
                    demolition->toggledOn = false;
                }
                gui->demolitionMode = 0;
                return;
            }
        }
        GameScreen::OnMouseDown(point, button);
        // Checked after the base handler: a click that lands on nothing closes an open shop.
        if (ShopDialog* shop = ShopOf(*this); shop != nullptr && shop->isOpen && hoveredObject.Slot() <= 0)
            shop->Close();
    }
    // Runs after either route, including clicks taken by the tutorial.
    ShowWrongClick(point);
}

void Level::ShowWrongClick(const FloatPoint& point)
{
    auto* icon = dynamic_cast<InfoIcon*>(wrongClickIcon.Get());
    auto* strip = dynamic_cast<LevelScreenRedStrip*>(redStrip.Get());
    // Feedback is given only for a click on nothing with x below 0 or above 1024 while the level
    // is not completed; any other click clears it.
    if (hoveredObject.Slot() <= 0 && (point.x < 0.0f || point.x > 1024.0f) && !completed)
    {
        if (icon != nullptr)
        {
            // Centres the icon on the click point.
            icon->x = point.x - icon->width * 0.5f;
            icon->y = point.y - icon->height * 0.5f;
            icon->Show(0.0f);
        }
        wrongClickTime = 1.0f;
        if (strip != nullptr)
        {
            strip->pulses = 2;
            strip->rising = true;
        }
        if (ResourceTableRef<SoundResource> sound = GetSound(PoolString("wrongclick")))
            sound->Play(false);
        // Only one out-of-screen note exists: the previous one is removed before a new one is
        // made.
        if (outOfScreenNote.Slot() > 0)
        {
            RemoveObject(outOfScreenNote);
            outOfScreenNote = Handle<>();
        }
        Handle<PopUpWindow> note = CreateTimedPopUpWindow(1.0f);
        note->layer = 15;
        PopUpRow row;
        row.Append(CreateTextInfoWithFont(gGame->strings.GetText(PoolString("out of screen")), gGame->defaultFont,
                                          FloatPoint{0.0f, 0.0f}, Color{{191, 0, 0, 255}}));
        note->rows.Append(row);
        // A bare object carrying the icon's rectangle serves as the note's layout anchor; with no
        // icon it keeps its defaults.
        Handle<GameObject> anchor = ::CreateObject<GameObject>();
        if (icon != nullptr)
        {
            anchor->x = icon->x;
            anchor->y = icon->y;
            anchor->width = icon->width;
            anchor->height = icon->height;
        }
        note->Layout(0.0f, 0.0f, anchor);
        AddObject(note);
        outOfScreenNote = note;
        note->shown = true;
        return;
    }
    if (icon != nullptr)
        icon->Hide(0.0f);
    wrongClickTime = 0.0f;
    // Cuts a running double pulse short to one; the note is hidden, not removed.
    if (strip != nullptr && strip->pulses > 1)
        strip->pulses = 1;
    if (auto* note = dynamic_cast<PopUpWindow*>(outOfScreenNote.Get()))
        note->shown = false;
}

void Level::OnMouseMove(const FloatPoint& point, int32_t button)
{
    GameScreen::OnMouseMove(point, button);
    lastPointer = point;
}

void Level::OnMouseUp(const FloatPoint& point, int32_t button)
{
    if (RouteToTutorial(Release))
        static_cast<GameObject*>(tutorialManager.Get())->OnMouseUp(point, button);
    else
        GameScreen::OnMouseUp(point, button);
}

void Level::OnDoubleClick(const FloatPoint& point, int32_t button)
{
    if (RouteToTutorial(DoubleClick))
        static_cast<GameObject*>(tutorialManager.Get())->OnDoubleClick(point);
    else
        GameScreen::OnDoubleClick(point, button);
}

void Level::OnMouseHover(const FloatPoint& point)
{
    // The base handler picks the hovered object; each check below may then drop it through Leave.
    GameScreen::OnMouseHover(point);
    GameObject* hovered = hoveredObject.Get();
    if (hovered == nullptr)
        return;
    GUI* gui = PanelOf(*this);
    const bool control = dynamic_cast<Control*>(hovered) != nullptr;
    const bool popUp = dynamic_cast<PopUpWindow*>(hovered) != nullptr;
    ShopDialog* shop = ShopOf(*this);
    // With the shop open, only the shop, pop-ups and controls keep the hover.
    if (shop != nullptr && shop->isOpen && hovered != shop && !popUp && !control)
    {
        Leave(*this);
        return;
    }
    auto* completion = dynamic_cast<LevelCompletedManager*>(completedManager.Get());
    // Once level completion has started, only controls keep the hover, and not LoadButton, the
    // demolition button or the menu button.
    if (completion != nullptr && completion->started &&
        (!control || dynamic_cast<LoadButton*>(hovered) != nullptr ||
         (gui != nullptr && (hoveredObject.Slot() == gui->demolitionButton.Slot() ||
                             hoveredObject.Slot() == gui->menuButton.Slot()))))
    {
        Leave(*this);
        return;
    }
    auto* tutorial = dynamic_cast<TutorialManager*>(tutorialManager.Get());
    // LoadButton and ShopDialog count as non-plain controls, so an open tip still filters them.
    const bool plainControl = control && dynamic_cast<LoadButton*>(hovered) == nullptr &&
                              dynamic_cast<ShopDialog*>(hovered) == nullptr;
    // While a tip is open, only its target keeps the hover, apart from pop-ups and plain controls.
    if (tutorial != nullptr && tutorial->current.Slot() > 0 && tutorial->IsTipOpen() && !popUp && !plainControl)
    {
        auto* item = dynamic_cast<TutorialItem*>(tutorial->current.Get());
        int32_t allowed = item != nullptr ? item->target.Slot() : 0;
        // A bonus is pointed at through its button on the bar.
        if (auto* bonus = item != nullptr ? dynamic_cast<Bonus*>(item->target.Get()) : nullptr)
            allowed = bonus->button.Slot();
        if (hoveredObject.Slot() != allowed)
        {
            Leave(*this);
            return;
        }
    }
    auto* overlay = dynamic_cast<ShadowMap*>(weatherOverlay.Get());
    // With fog 0 on the weather overlay, an unlit world object on layer 0 or below cannot be
    // hovered.
    if (overlay != nullptr && overlay->fog == 0 && hovered->IsWorldObject() && hovered->layer <= 0 && !Lit(*hovered))
        Leave(*this);
}

// One of the object's corners lies strictly nearer than 0.6 r to a lit object's centre.
bool Level::Lit(const GameObject& object) const
{
    const FloatPoint corners[4] = {{object.x, object.y},
                                   {object.x + object.width, object.y},
                                   {object.x, object.y + object.height},
                                   {object.x + object.width, object.y + object.height}};
    for (int32_t i = 0; i < objects.Count(); ++i)
    {
        const GameObject* light = ObjectAt(i);
        // Only burning objects with a placement record count. With range 100 the reach is 60, so a
        // corner offset (30, 40) from the centre, 50 away, is lit.
        if (!light->burning || light->placementRecord == nullptr)
            continue;
        const float reach = 0.6f * light->placementRecord->range;
        const float cx = light->x + light->width * 0.5f;
        const float cy = light->y + light->height * 0.5f;
        for (const FloatPoint& c : corners)
        {
            const float dx = c.x - cx;
            const float dy = c.y - cy;
            // Only corners are tested, so an object whose corners all lie beyond the reach counts
            // as unlit even when its centre is covered.
            if (std::sqrt(dx * dx + dy * dy) < reach)
                return true;
        }
    }
    return false;
}

FloatPoint Level::ProjectPoint(Handle<> object, const FloatPoint& point)
{
    auto* o = dynamic_cast<GameObject*>(object.Get());
    auto* map = dynamic_cast<LevelMap*>(levelMap.Get());
    PassGrid* grid = map != nullptr ? map->Grid() : nullptr;
    // Snapping needs an editor record with used cells and positive cell sizes, which keep
    // SnapHalfDown's divisions off zero; any other object is projected by the base screen.
    if (o != nullptr && o->editorRecord != nullptr && o->editorRecord->UsedCellListCount() > 0 && grid != nullptr &&
        grid->cellWidth > 0.0f && grid->cellHeight > 0.0f)
        return FloatPoint{SnapHalfDown(point.x, grid->cellWidth), SnapHalfDown(point.y, grid->cellHeight)};
    return GameScreen::ProjectPoint(object, point);
}

bool Level::OnObjectAdded(Handle<> object)
{
    // A second MainBuilding is refused while one is already set.
    if (dynamic_cast<MainBuilding*>(object.Get()) != nullptr && mainBuilding.Slot() > 0)
        return false;
    auto* o = dynamic_cast<GameObject*>(object.Get());
    // Added objects' placement records are listed in the level record, which OnObjectRemoved
    // undoes.
    if (o != nullptr && levelRecord != nullptr && o->placementRecord != nullptr)
        levelRecord->records.Append(o->placementRecord);
    RegisterObject(object);
    return true;
}

bool Level::OnObjectRemoved(Handle<> object)
{
    // Runs back to front so RemoveAt does not skip the entry shifted into the freed position;
    // every copy of the handle is removed.
    for (int32_t i = fireSources.Count() - 1; i >= 0; --i)
        if (fireSources.ItemAt(i).Slot() == object.Slot())
            fireSources.RemoveAt(i);
    for (int32_t n = 0; n < fireNeighbours.Count(); ++n)
    {
        PoolArray<Handle<>>& list = fireNeighbours.At(n);
        for (int32_t i = list.Count() - 1; i >= 0; --i)
            if (list.ItemAt(i).Slot() == object.Slot())
                list.RemoveAt(i);
    }
    auto* o = dynamic_cast<GameObject*>(object.Get());
    // The fire lists are cleaned even when false is returned for an object with no placement
    // record.
    if (o == nullptr || o->placementRecord == nullptr)
        return false;
    GameObjectEditor* record = o->placementRecord;
    // Only the first matching entry is removed.
    if (levelRecord != nullptr)
        for (int32_t i = 0; i < levelRecord->records.Count(); ++i)
            if (levelRecord->records.At(i) == record)
            {
                levelRecord->records.RemoveAt(i);
                break;
            }
    // The level deletes the record, and nulling the pointer first leaves the object with no
    // pointer to freed memory.
    o->placementRecord = nullptr;
    delete record;
    return true;
}

void Level::OnTextCommand(const PoolString& text)
{
    if (Same(text, kCodeResources))
    {
        // Each stock to 999 available, the fraction kept; the display eases there.
        if (PanelOf(*this) == nullptr)
            return;
        for (int32_t counter : {FoodCounter, WoodCounter, StoneCounter, SilverCounter, WaterCounter})
        {
            const ValueObject& value = Counter(counter);
            // Adds the gap to 999 from the whole stock: base 40 and target 12.7 give 52, a change
            // of 947.
            ChangeCounter(counter, 999.0f - float(value.baseAmount + int32_t(value.amount.target)));
        }
        if (auto* bar = dynamic_cast<BonusBar*>(PanelOf(*this)->bonusBar.Get()))
            bar->ResetToLevelTime();
    }
    else if (Same(text, kCodeWinLevel))
    {
        // Every goal counts 100 with its token home; the panel's own step then sees them complete.
        GoalsPanel* goals = CurrentGoalsPanel();
        if (goals == nullptr)
            return;
        for (int32_t i = 0; i < goals->items.Count(); ++i)
            if (auto* goal = dynamic_cast<GoalItem*>(goals->items.ItemAt(i).Get()))
            {
                goal->counter = 100;
                goal->baseline = 0;
                goal->done = true;
                goal->tokenArrived = true;
            }
    }
    else if (Same(text, kCodeUnlockLevels))
    {
        if (gGame == nullptr || gGame->currentPlayer.Slot() <= 0)
            return;
        Player& player = *gGame->currentPlayer.Get();
        // Ratings below 3 rise to 3 and higher ones stay. A stats list of five levels or fewer is
        // left unchanged, since the loop bound is then zero or negative.
        for (int32_t m = 0; m < player.Stats.Count(); ++m)
        {
            PlayerStats* stats = player.Stats.ItemAt(m).Get();
            if (stats == nullptr)
                continue;
            // The last five entries stay as they are.
            for (int32_t i = 0; i < stats->Levels.Count() - 5; ++i)
                if (LevelStats* entry = stats->Levels.ItemAt(i).Get(); entry != nullptr && entry->Rating < 3)
                    entry->Rating = 3;
        }
        gGame->SavePlayers();
    }
    else if (Same(text, kCodeResetTime))
    {
        // Resets the game's current level screen, which may not be this level; nothing happens
        // when it is not a Level.
        if (auto* level = gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr)
            level->levelTime = 0.0f;
    }
}
} // namespace Game
