/*
 * Builds and runs the level's head-up panel: the shop, the menu and demolition buttons, the bonus
 * bar, the goals panel, the resource background, icons and counters, each made here and added to
 * the level screen at a fixed layer. Init makes the elements in order, and any piece whose
 * creation throws an int is logged and left out through Made. Update keeps the buttons at the
 * screen edges, feeds the people counter from the main building's workers and runs the icon
 * highlight started by HighlightResources. The button callbacks toggle the pause menu and
 * demolition mode.
 */
#include "game/hud/GUI.h"

#include "engine/app/Log.h"
#include "game/app/Game.h"
#include "game/app/GameFailure.h"
#include "game/app/VideoMode.h"
#include "game/buildings/MainBuilding.h"
#include "game/gui/Button.h"
#include "game/gui/PauseMenu.h"
#include "game/hud/BonusBar.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/LevelCompletedManager.h"
#include "game/hud/ShopDialog.h"
#include "game/hud/ValueObject.h"
#include "game/level/Level.h"
#include "game/metadata/views/LevelViews.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/AnimationObject.h"
#include "game/quests/Bonuses.h"
#include "game/screens/Player.h"
#include "game/units/Human.h"

#include <algorithm>
#include <vector>

namespace Game
{
namespace
{
// Layers passed to AddTo: the buttons sit above the panel, then the icons, the icon overlay and
// the counters.
constexpr int32_t kButtonLayer = 120;
constexpr int32_t kPanelLayer = 100;
constexpr int32_t kIconLayer = 101;
constexpr int32_t kOverlayLayer = 102;
constexpr int32_t kCounterLayer = 103;

// Makes one element of the panel. A picture missing from the data leaves that element out, with
// one log line, instead of failing the whole level.
template <class Make> auto Made(const char* what, Make make) -> decltype(make())
{
    // Only an int throw is caught. Any other exception still leaves the level setup.
    try
    {
        return make();
    }
    catch (int)
    {
        // The caught failure goes through ForgetToleratedFailure before the log line. The empty
        // result tells callers to skip the element.
        ForgetToleratedFailure();
        appLog("head-up panel: the %s could not be made; the level goes on without it", what);
        return {};
    }
}

void AddTo(GameScreen* screen, const Handle<GameObject>& object, int32_t layer)
{
    // An element that Made left empty is neither given a layer nor added.
    if (object.Get() == nullptr)
        return;
    object->layer = layer;
    if (screen != nullptr)
        screen->AddObject(object);
}

MainBuilding* MainBuildingOf(const Level* level)
{
    // Null when there is no level or its main building is not a MainBuilding.
    return level != nullptr ? dynamic_cast<MainBuilding*>(level->mainBuilding.Get()) : nullptr;
}

int32_t BusyWorkers(const MainBuilding& home)
{
    // Counts the home's workers that are Humans with the busy flag set. Workers of any other type
    // are not counted.
    int32_t busy = 0;
    for (int32_t i = 0; i < home.workers.Count(); ++i)
        if (const auto* worker = dynamic_cast<const Human*>(home.workers.At(i).Get()); worker != nullptr && worker->busy)
            ++busy;
    return busy;
}
} // namespace

GUI::GUI(Handle<> screen)
{
    Init(screen);
}

void GUI::Init(Handle<> screenHandle)
{
    auto* screen = dynamic_cast<GameScreen*>(screenHandle.Get());
    // The panel's own handle, which the button callbacks are bound to.
    const Handle<> self = Handle<>::FromIndex(ownHandle);

    // The shop is added with no layer set, unlike the other elements.
    Handle<ShopDialog> shop = Made("shop", [] { return CreateShopDialog(); });
    shopDialog = shop;
    if (shop.Get() != nullptr && screen != nullptr)
        screen->AddObject(shop);

    Handle<Button> menu = Made("menu button", [] { return CreateButton("data\\images\\gui\\menu_button", 0); });
    menuButton = menu;
    if (menu.Get() != nullptr)
        menu->onClick = MakeCallback<GUI, &GUI::TogglePauseMenu>(self);
    AddTo(screen, menu, kButtonLayer);

    Handle<Button> demolition = Made("demolition button", [] { return CreateDemolitionToggle(1); });
    demolitionButton = demolition;
    if (demolition.Get() != nullptr)
        demolition->onClick = MakeCallback<GUI, &GUI::OnDemolitionClicked>(self);
    AddTo(screen, demolition, kButtonLayer);
    // The demolition flag starts off, matching the button's unlatched state.
    demolitionMode = 0;

    BuildBonusBar(screenHandle);

    Handle<GoalsPanel> goals = Made("goals panel", [] { return CreateGoalsPanel(); });
    goalsPanel = goals;
    AddTo(screen, goals, kPanelLayer);

    AddTo(screen, Made("panel background", [] { return CreateResourcesBackground(); }), kPanelLayer);

    const char* const iconNames[6] = {"Data\\Images\\GUI\\resource_icons\\blank_food",
                                      "Data\\Images\\GUI\\resource_icons\\blank_wood",
                                      "Data\\Images\\GUI\\resource_icons\\blank_stone",
                                      "Data\\Images\\GUI\\resource_icons\\blank_silver",
                                      "Data\\Images\\GUI\\resource_icons\\blank_water",
                                      "Data\\Images\\GUI\\resource_icons\\blank_peoples"};
    // Each icon handle is stored in the same order as iconNames, so index i pairs a picture with
    // its field.
    Handle<>* const icons[6] = {&foodIcon, &woodIcon, &stoneIcon, &silverIcon, &waterIcon, &peopleIcon};
    for (int32_t i = 0; i < 6; ++i)
    {
        Handle<AnimationObject> icon =
            Made(iconNames[i], [&] { return CreateAnimationObject(PoolString(iconNames[i])); });
        if (icon.Get() != nullptr)
            icon->glowOnHover = false;
        *icons[i] = icon;
    }
    highlightPhase = -1.0f;
    highlightPulses = 0;
    highlightRising = false;
    // The icons are added in this order, with people before water, all at the icon layer. A handle
    // left empty by Made is skipped by AddTo.
    for (Handle<>* icon : {&foodIcon, &woodIcon, &stoneIcon, &silverIcon, &peopleIcon, &waterIcon})
        AddTo(screen, Handle<GameObject>(icon->Slot(), true), kIconLayer);

    AddTo(screen, Made("icon overlay", [] { return CreateResourceIconsOverlay(); }), kOverlayLayer);

    // Without the game object the counters get a default FontRef.
    const FontRef font = gGame != nullptr ? gGame->defaultFont : FontRef();
    const struct
    {
        Handle<>* counter;
        const char* layout;
    } plain[5] = {{&foodCounter, "Level\\GUI\\MealValue"},
                  {&woodCounter, "Level\\GUI\\WoodValue"},
                  {&stoneCounter, "Level\\GUI\\StoneValue"},
                  {&silverCounter, nullptr},
                  {&waterCounter, "Level\\GUI\\WaterValue"}};
    for (const auto& c : plain)
    {
        // The silver counter has no layout name and is made by its own factory. The counters are
        // not wrapped in Made, so a failure here leaves Init.
        Handle<ValueObject> counter = c.layout != nullptr
                                          ? CreateValueObject(screenHandle, 0, font, c.layout, kCounterLayer)
                                          : CreateSilverValue(screenHandle, 0, font, kCounterLayer);
        // Counters show a new amount in the same step.
        counter->amount.duration = 0.0f;
        *c.counter = counter;
    }
    // The people counter's total starts at the main building's worker count, or 1 when the screen
    // is not a level with a MainBuilding.
    const MainBuilding* home = MainBuildingOf(dynamic_cast<Level*>(screen));
    Handle<ValueObject> people =
        CreatePeoplesValue(screenHandle, 0, home != nullptr ? home->workers.Count() : 1, font, kCounterLayer);
    people->amount.duration = 0.0f;
    peopleCounter = people;
}

void GUI::BuildBonusBar(Handle<> screenHandle)
{
    // A screen that is not a Level falls back to the current level for the metadata.
    auto* level = dynamic_cast<Level*>(screenHandle.Get());
    if (level == nullptr)
        level = CurrentLevel();
    auto* view = level != nullptr ? dynamic_cast<Metadata::Level*>(level->metadata.Get()) : nullptr;
    // Mode 0, 1 or 2 picks the Relax, normal or Hardcore bonus list. Mode 1 is used when there is
    // no current player. Any other mode gives an empty bar.
    const int32_t mode =
        gGame != nullptr && gGame->currentPlayer.Get() != nullptr ? gGame->currentPlayer->SelectedMode : 1;
    std::vector<Handle<Bonus>> made;
    if (view != nullptr && mode >= 0 && mode <= 2)
    {
        const MetadataNative::Level& native = *view->native;
        const int32_t count = mode == 0   ? native.BonusesRelax.Count()
                              : mode == 1 ? native.Bonuses.Count()
                                          : native.BonusesHardcore.Count();
        for (int32_t i = 0; i < count; ++i)
        {
            Handle<Metadata::LevelBonus> record = mode == 0   ? view->GetBonusRelax(i)
                                                  : mode == 1 ? view->GetBonus(i)
                                                              : view->GetBonusHardcore(i);
            // A bonus whose button pictures are missing is left off the bar.
            Handle<Bonus> bonus = Made("bonus", [&] { return CreateBonusOfKind(record->native->Bonus); });
            if (bonus.Get() == nullptr)
                continue;
            // Each bonus's time offset from the metadata becomes its cost in bar seconds.
            bonus->barCost = float(record->native->TimeOffset);
            made.push_back(bonus);
        }
    }
    // stable_sort orders the bonuses by cost and keeps metadata order for ties. For example,
    // offsets 30, 10, 30 become 10, then the first 30, then the second 30.
    std::stable_sort(made.begin(), made.end(),
                     [](const Handle<Bonus>& a, const Handle<Bonus>& b) { return a->barCost < b->barCost; });
    PoolArray<Handle<>> ordered;
    for (const Handle<Bonus>& bonus : made)
        ordered.Append(bonus);
    // The bar is made even with no bonuses. Only a failed bar is left off the screen.
    Handle<BonusBar> bar = Made("bonus bar", [&] { return CreateBonusBar(ordered); });
    bonusBar = bar;
    if (auto* screen = dynamic_cast<GameScreen*>(screenHandle.Get()); screen != nullptr && bar.Get() != nullptr)
        screen->AddObject(bar);
}

void GUI::RefreshValues()
{
    Level* level = CurrentLevel();
    // Throws 0 when there is no level or its index is outside the game's level table.
    if (level == nullptr || gGame == nullptr || level->levelIndex < 0 ||
        level->levelIndex >= gGame->levels.levels.Count())
        throw 0;
    const LevelInfo& row = gGame->levels.levels.At(level->levelIndex);
    const struct
    {
        const Handle<>* counter;
        int32_t start;
    } starts[5] = {{&foodCounter, row.foodStart},
                   {&woodCounter, row.woodStart},
                   {&stoneCounter, row.stoneStart},
                   {&silverCounter, row.silverStart},
                   {&waterCounter, row.waterStart}};
    // Only the five plain counters get a start amount. The people counter follows the workers in
    // Update instead.
    for (const auto& s : starts)
        if (auto* counter = dynamic_cast<ValueObject*>(s.counter->Get()))
            counter->baseAmount = s.start;
    if (auto* goals = dynamic_cast<GoalsPanel*>(goalsPanel.Get()))
        goals->SortItems();
    if (auto* shop = dynamic_cast<ShopDialog*>(shopDialog.Get()))
        shop->RefreshAllItems();
}

void GUI::Update(float dt)
{
    if (auto* menu = dynamic_cast<GameObject*>(menuButton.Get()))
    {
        // The menu button sits at the far left, past the widescreen margin. The demolition button
        // is right-aligned to 1024 plus that margin. For example, a margin of 128 and a width of
        // 64 put the demolition button at x 1088.
        menu->x = -float(WideScreenOffset);
        menu->y = 0.0f;
    }
    if (auto* demolition = dynamic_cast<GameObject*>(demolitionButton.Get()))
    {
        demolition->x = float(WideScreenOffset) + 1024.0f - demolition->width;
        demolition->y = 0.0f;
    }
    for (const Handle<>* counter : {&foodCounter, &woodCounter, &stoneCounter, &silverCounter, &waterCounter})
        if (auto* value = dynamic_cast<ValueObject*>(counter->Get()))
            value->Update(dt);
    auto* people = dynamic_cast<ValueObject*>(peopleCounter.Get());
    if (const MainBuilding* home = MainBuildingOf(CurrentLevel()); home != nullptr && people != nullptr)
    {
        const auto busy = float(BusyWorkers(*home));
        // The targets change only when the value differs, so an unchanged count is not set again
        // every frame.
        if (busy != people->amount.target)
            RetargetAnimated(people->amount, busy);
        const auto count = float(home->workers.Count());
        if (count != people->total.target)
            RetargetAnimated(people->total, count);
    }
    // The people counter is updated here, apart from the loop above, and even when there is no
    // main building.
    if (people != nullptr)
        people->Update(dt);

    if (highlightPhase >= 0.0f)
    {
        // The phase moves 3 per second and is clamped to 0..1. A rise and a fall each take a third
        // of a second.
        highlightPhase += highlightRising ? 3.0f * dt : -3.0f * dt;
        highlightPhase = std::clamp(highlightPhase, 0.0f, 1.0f);
        if (highlightPhase == 1.0f)
            highlightRising = false;
        GameObject* icons[6] = {};
        const Handle<>* fields[6] = {&foodIcon, &woodIcon, &stoneIcon, &silverIcon, &peopleIcon, &waterIcon};
        for (int32_t i = 0; i < 6; ++i)
            icons[i] = dynamic_cast<GameObject*>(fields[i]->Get());
        // Reaching 0 while falling ends one pulse. The first pulse rises again. The second sets
        // the phase to -1 and clears every glow flag, which ends the highlight.
        if (highlightPhase == 0.0f && !highlightRising)
        {
            ++highlightPulses;
            if (highlightPulses >= 2)
            {
                highlightPhase = -1.0f;
                for (GameObject* icon : icons)
                    if (icon != nullptr)
                        icon->glowOnHover = false;
            }
            else
            {
                highlightPhase = 0.0f;
                highlightRising = true;
            }
        }
        // Only icons flagged to glow follow the phase. Others keep whatever highlight they had.
        for (GameObject* icon : icons)
            if (icon != nullptr && icon->glowOnHover)
                icon->highlight = highlightPhase;
    }
}

void GUI::TogglePauseMenu(Handle<>)
{
    // The results are written only when the result dialog opens: leaving the level before that
    // would lose the win.
    const Level* level = CurrentLevel();
    const auto* completion =
        level != nullptr ? dynamic_cast<LevelCompletedManager*>(level->completedManager.Get()) : nullptr;
    // Once the completion manager has started, the menu can neither open nor close.
    if (completion != nullptr && completion->started)
        return;
    if (!pauseMenu.Get())
    {
        Handle<PauseMenu> menu = CreatePauseMenu();
        pauseMenu = menu;
        // The new menu is added to the game's current screen, not to the screen the panel was made
        // with.
        if (auto* screen = gGame ? static_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr)
            screen->AddObject(menu);
    }
    // The handle keeps the menu alive should opening or closing drop the panel's own.
    Handle<> keep = pauseMenu;
    if (auto* menu = dynamic_cast<Dialog*>(keep.Get()))
    {
        if (menu->isOpen)
            menu->Close();
        else
            menu->Open();
    }
}

void GUI::OnDemolitionClicked(Handle<>)
{
    // Each click flips the flag between 0 and 1 and shows or hides the demolishable marks to
    // match.
    const bool wasOn = demolitionMode != 0;
    demolitionMode = wasOn ? 0 : 1;
    if (Level* level = CurrentLevel())
    {
        if (wasOn)
            level->HideDemolishable();
        else
            level->ShowDemolishable();
    }
}

void GUI::LeaveDemolitionMode()
{
    demolitionMode = 0;
    if (auto* button = dynamic_cast<Button*>(demolitionButton.Get()))
    {
        // The latching button is reset by hand, because no click goes through it here.
        button->pressed = 0;
        button->toggledOn = false;
    }
    // The marks go with the mode, as the button's own click takes them.
    if (Level* level = CurrentLevel())
        level->HideDemolishable();
}

void GUI::HighlightResources(bool food, bool wood, bool stone, bool silver, bool people, bool water)
{
    const bool wanted[6] = {food, wood, stone, silver, people, water};
    GameObject* icons[6] = {};
    const Handle<>* fields[6] = {&foodIcon, &woodIcon, &stoneIcon, &silverIcon, &peopleIcon, &waterIcon};
    bool same = true;
    for (int32_t i = 0; i < 6; ++i)
    {
        icons[i] = dynamic_cast<GameObject*>(fields[i]->Get());
        // A missing icon counts as not glowing, so asking for it to glow never matches.
        same = same && (icons[i] != nullptr ? icons[i]->glowOnHover : false) == wanted[i];
    }
    // The same set while it pulses: two more pulses from now.
    if (highlightPhase > 0.0f && same)
    {
        highlightPulses = 0;
        return;
    }
    // Any other case starts over: the phase goes to 0 and rises, the pulse count is cleared and
    // the glow flags are set to the new set, turning the old ones off.
    highlightPhase = 0.0f;
    highlightPulses = 0;
    highlightRising = true;
    for (int32_t i = 0; i < 6; ++i)
        if (icons[i] != nullptr)
            icons[i]->glowOnHover = wanted[i];
}
} // namespace Game

Handle<Game::GUI> CreateGUI(const Handle<>& screen)
{
    return CreateObject<Game::GUI>(screen);
}

Handle<Game::Button> CreateDemolitionToggle(uint8_t toggle)
{
    return CreateButton("data\\images\\gui\\demolition_button", toggle);
}

Handle<Game::AnimationObject> CreateResourcesBackground()
{
    return CreateAnimationObject(PoolString("Data\\Images\\GUI\\resources"));
}

Handle<Game::AnimationObject> CreateResourceIconsOverlay()
{
    return CreateAnimationObject(PoolString("Data\\Images\\GUI\\resources_icons"));
}

Handle<Game::Bonus> CreateBonusOfKind(int32_t kind)
{
    // Kinds 1 to 6 map to speed, work speed, resource generation speed, double resources, extra
    // worker and freeze time.
    switch (kind)
    {
    case 1:
        return CreateSpeedBonus();
    case 2:
        return CreateWorkSpeedBonus();
    case 3:
        return CreateResourcesGenerationSpeedBonus();
    case 4:
        return CreateResourcesX2Bonus();
    case 5:
        return CreateExtraWorkerBonus();
    case 6:
        return CreateFreezeTimeBonus();
    default:
        return {};
    }
}
