/*
 * Holds the behaviour shared by tutorial tips, plus lookups of the level, its tutorial manager,
 * its panel's shop and the current player. A tip fades in through RunCycle, and once fade reaches
 * 1, StepPopUp makes the pop-up by calling Layout(-1). That call creates a closable window, adds
 * it to the level screen and fills it with Show. While the pop-up exists, Layout runs every frame
 * with dt and the window's shown flag follows active. Hide clears active, and after the window has
 * faded to zero StepTime removes it, while Close reports the item's handle to owner.
 */
#include "game/hud/TutorialItem.h"

#include "game/app/Game.h"
#include "game/gui/Button.h"
#include "game/gui/CheckBox.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/PopUpWindow.h"
#include "game/hud/GUI.h"
#include "game/hud/ShopDialog.h"
#include "game/hud/TimePanel.h"
#include "game/hud/TutorialManager.h"
#include "game/level/Level.h"
#include "game/level/MapObjectInfo.h"
#include "game/presentation/FormattedText.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/presentation/TextInfo.h"
#include "game/quests/Bonuses.h"
#include "game/screens/Player.h"

#include <cmath>

namespace Game
{
int32_t TipTextWidth(int32_t height)
{
    // Treats (height + 100) × 200 as the block's area and solves for width at 3:2. Example: a
    // 200-wide probe of height 50 gives 1.5 × sqrt(200 × 150 / 1.5) = 1.5 × sqrt(20000) ≈ 212.
    return int32_t(1.5f * std::sqrt(200.0f * (float(height) + 100.0f) / 1.5f));
}

Level* TutorialLevel()
{
    return gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr;
}

TutorialManager* CurrentTutorialManager()
{
    Level* level = TutorialLevel();
    return level != nullptr ? dynamic_cast<TutorialManager*>(level->tutorialManager.Get()) : nullptr;
}

ShopDialog* TutorialShop()
{
    Level* level = TutorialLevel();
    auto* gui = level != nullptr ? dynamic_cast<GUI*>(level->panel.Get()) : nullptr;
    return gui != nullptr ? dynamic_cast<ShopDialog*>(gui->shopDialog.Get()) : nullptr;
}

bool TutorialShopOpen()
{
    const ShopDialog* shop = TutorialShop();
    return shop != nullptr && shop->isOpen;
}

Player* TutorialPlayer()
{
    return gGame != nullptr ? gGame->currentPlayer.Get() : nullptr;
}

PoolWString TutorialText(const PoolString& key)
{
    return GameText(key.CStr());
}

namespace
{
// The object the current screen's pointer rests on is the given one.
bool Hovered(const Handle<>& object)
{
    const auto* screen = gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
    // Slots at or below 0 count as no object, so an empty handle never matches.
    return screen != nullptr && object.Slot() > 0 && screen->hoveredObject.Slot() == object.Slot();
}

void PlayNamed(const char* name, const GameObject* at)
{
    ResourceTableRef<SoundResource> sound = GetSound(PoolString(name));
    if (sound.Get() == nullptr)
        return;
    // With an object the sound is placed at its x; without one it plays unplaced.
    if (at != nullptr)
        sound->PlayAt(at->x, false);
    else
        sound->Play(false);
}
} // namespace

TutorialItem::TutorialItem()
{
    Init();
}

void TutorialItem::Init()
{
    text = PoolWString();
    active = true;
    soundPlayed = false;
    fade = 0.0f;
    time = 0.0f;
    layer = 2;
    owner = Callback();
}

PopUpWindow* TutorialItem::PopUp() const
{
    return dynamic_cast<PopUpWindow*>(popup.Get());
}

GameObject* TutorialItem::Target() const
{
    return dynamic_cast<GameObject*>(target.Get());
}

bool TutorialItem::IsReady()
{
    return true;
}

void TutorialItem::Hide()
{
    // Repeat calls return here, so the close sound plays only once.
    if (!active)
        return;
    active = false;
    if (PopUpWindow* window = PopUp())
        window->shown = false;
    PlayNamed("dialogue_close", nullptr);
}

void TutorialItem::Show()
{
    PopUpWindow* window = PopUp();
    if (window == nullptr)
        return;
    // Rows are rebuilt from scratch so a second Show does not stack cells.
    window->rows.Clear();
    window->rows.Append(PopUpRow());
    Handle<TextInfo> cell = CreateTipText();
    window->rows.At(0).Append(cell);
    // Measured at 200 first, then widened so the block tends to 3:2 with room to spare.
    const FontRef font = DefaultFont();
    const Handle<FormattedText> probe = CreateWrappedFormattedText(text, font, 200);
    cell->text = CreateWrappedFormattedText(text, font, TipTextWidth(probe.Get() != nullptr ? probe->height : 0));
    const Player* player = TutorialPlayer();
    // The box is offered only while the player has tips on.
    if (player != nullptr && player->ShowTips)
    {
        Handle<CheckBox> box = CreateSmallCheckBox();
        box->SetText(GameText("disable tips"));
        box->onChange =
            MakeCallback<TutorialItem, &TutorialItem::OnDisableTipsToggled>(Handle<>::FromIndex(ownHandle));
        window->controls.Append(box);
    }
}

void TutorialItem::ShowRaised()
{
    TutorialItem::Show();
    // 517 lifts the pop-up above the panel tips and their dim frame.
    if (PopUpWindow* window = PopUp())
        window->layer = 517;
}

void TutorialItem::Layout(float x)
{
    PlacePopUp(x, Handle<GameObject>(target.Slot(), true), -60.0f);
}

void TutorialItem::PlacePopUp(float x, Handle<GameObject> anchor, float offsetY)
{
    // Without a target, nothing is created or placed.
    if (target.Slot() <= 0)
        return;
    // Only the exact value -1 creates the window. Any other negative x skips creation but still
    // snaps.
    if (x == -1.0f)
    {
        Handle<PopUpWindow> window = CreateClosablePopUpWindow(-99.0f, 1);
        window->closeButton->onClick =
            MakeCallback<TutorialItem, &TutorialItem::OnCloseClicked>(Handle<>::FromIndex(ownHandle));
        popup = window;
        if (gGame != nullptr)
            if (auto* screen = dynamic_cast<GameScreen*>(gGame->levelScreen.Get()))
                screen->AddObject(window);
        Show();
        window->shown = true;
    }
    PopUpWindow* window = PopUp();
    if (window == nullptr || anchor.Get() == nullptr)
        return;
    window->Layout(0.0f, offsetY, anchor);
    // Frame-time calls, with x at 0 or above, skip the snap.
    if (x < 0.0f)
        SnapPopUp(*window);
    if (window->rows.Count() > 0)
        CenterInfoRow(window->rows.At(0), *window);
}

void TutorialItem::Remove()
{
    if (gGame != nullptr)
        if (auto* screen = dynamic_cast<GameScreen*>(gGame->levelScreen.Get()))
        {
            // The window is removed by index; the handle is cleared even when it was not found on
            // the screen.
            const int32_t at = screen->objects.IndexOf(popup);
            if (at >= 0)
                screen->RemoveObjectAt(at);
        }
    popup = Handle<>();
}

void TutorialItem::OnCloseClicked(Handle<>)
{
    Hide();
}

void TutorialItem::OnDisableTipsToggled(Handle<> sender)
{
    auto* box = dynamic_cast<CheckBox*>(sender.Get());
    Player* player = TutorialPlayer();
    if (box == nullptr || player == nullptr)
        return;
    // Ticked means tips off. gGame is non-null here because TutorialPlayer returned a player.
    player->ShowTips = !box->checked;
    gGame->SavePlayers();
}

void TutorialItem::OnMouseDown(const FloatPoint& point, int32_t button)
{
    // Info tips hide on any press and pass nothing on.
    if (tip.Type == int32_t(MetadataNative::TipType::Info))
    {
        Hide();
        return;
    }
    if (!Hovered(target))
        return;
    // A counted handle holds the target for the handler call before the tip hides.
    Handle<GameObject> keep(target.Slot(), true);
    keep->OnMouseDown(point, button);
    Hide();
}

void TutorialItem::OnMouseUp(const FloatPoint& point, int32_t button)
{
    if (!Hovered(target))
        return;
    Handle<GameObject> keep(target.Slot(), true);
    keep->OnMouseUp(point, button);
    Hide();
}

void TutorialItem::OnDoubleClick(const FloatPoint& point)
{
    if (!Hovered(target))
        return;
    Handle<GameObject> keep(target.Slot(), true);
    keep->OnDoubleClick(point);
    Hide();
}

bool TutorialItem::TipsAllowed() const
{
    const Player* player = TutorialPlayer();
    // With no player, tips count as allowed.
    return player == nullptr || player->ShowTips || tip.IsImportant;
}

void TutorialItem::Close()
{
    active = false;
    owner.Invoke(Handle<>::FromIndex(ownHandle));
}

void TutorialItem::PlayOpenSoundOnce(bool due)
{
    if (soundPlayed || !due)
        return;
    // Played at the target's position, or unplaced when there is no target.
    PlayNamed("dialogue_open", Target());
    soundPlayed = true;
}

void TutorialItem::StepFade(float dt, bool up)
{
    // At 3 per second, a full fade in or out takes a third of a second.
    fade = StepToward(fade, up, 3.0f * dt);
}

void TutorialItem::StepPopUp(float dt)
{
    if (PopUp() != nullptr)
    {
        Layout(dt);
        // The pop-up is fetched again after Layout rather than reusing the first pointer.
        if (PopUpWindow* still = PopUp())
            still->shown = active;
    }
    else if (fade >= 1.0f)
    {
        // The creating call; it runs once, on the first frame the pop-up is missing and fade is
        // full.
        Layout(-1.0f);
        if (PopUpWindow* made = PopUp())
            made->shown = true;
    }
}

void TutorialItem::StepTime(float dt)
{
    time += dt;
    // The pop-up goes only once it is hidden and its own fade has reached zero.
    if (PopUpWindow* window = PopUp(); window != nullptr && !window->shown && window->fade == 0.0f)
        Remove();
}

bool TutorialItem::CloseDue() const
{
    // Example: fade 0 with active false is due. Fade 0 with active true, tips off and the tip not
    // important is due. Any fade above 0 is not due.
    return fade == 0.0f && !(active && TipsAllowed());
}

void TutorialItem::RunCycle(float dt, bool closing)
{
    // Close, and so the owner callback, runs on every cycle where closing holds.
    if (closing)
        Close();
    PlayOpenSoundOnce(fade > 0.25f);
    StepFade(dt, active);
    StepPopUp(dt);
    StepTime(dt);
}

void TutorialItem::DrawDimFrame(RenderQueue& queue, const FloatRect& lit, float rightWidth) const
{
    const Color dim = Color::WithAlpha(kBlack, fade * 0.5f);
    const float bottom = lit.y + lit.height;
    // Four bands around lit cover x from -171 to 1195 and y from 0 to 768. Callers pass rightWidth
    // as 1195 minus the lit rectangle's right-hand reference x.
    FillRect(queue, FloatRect{-171.0f, 0.0f, 1366.0f, lit.y}, dim);
    FillRect(queue, FloatRect{-171.0f, bottom, 1366.0f, 768.0f - bottom}, dim);
    FillRect(queue, FloatRect{-171.0f, lit.y, lit.x + 171.0f, lit.height}, dim);
    FillRect(queue, FloatRect{lit.x + lit.width, lit.y, rightWidth, lit.height}, dim);
}
} // namespace Game

Handle<Game::TextInfo> CreateTipText()
{
    return CreateTextInfoWithFont(PoolWString(), Game::DefaultFont(), FloatPoint(0.0f, 0.0f), Game::kBlack);
}

Handle<Game::CheckBox> CreateSmallCheckBox()
{
    return CreateCheckBox("data\\images\\gui\\checkbox\\small");
}

Handle<Game::Bonus> CastToBonus(const Handle<>& object)
{
    // The new handle shares the object's slot only when the dynamic cast succeeds.
    return dynamic_cast<Game::Bonus*>(object.Get()) != nullptr ? Handle<Game::Bonus>(object.Slot(), true)
                                                                 : Handle<Game::Bonus>();
}

Handle<Game::TimePanel> CastToTimePanel(const Handle<>& object)
{
    return dynamic_cast<Game::TimePanel*>(object.Get()) != nullptr ? Handle<Game::TimePanel>(object.Slot(), true)
                                                                     : Handle<Game::TimePanel>();
}
