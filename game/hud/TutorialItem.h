#pragma once

#include "core/Callback.h"
#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolWString.h"
#include "game/metadata/Tutorial.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class Bonus;
class CheckBox;
class Level;
class PopUpWindow;
class Player;
class ShopDialog;
class TextInfo;
class TimePanel;
class TutorialManager;

// Base of the tutorial tips: a copy of the tip, the object it points at, the pop-up with the tip's
// text, its close button and the box that switches tips off, the fade that dims the rest of the
// screen, and the cycle every kind of tip runs.
class TutorialItem : public GameObject
{
public:
    TutorialItem();
    ~TutorialItem() override = default;

    // The constructor body.
    void Init();

    // Base rules: an "Info" tip hides on any press; others pass a press on the hovered target
    // to it and hide.
    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseUp(const FloatPoint& point, int32_t button) override;
    void OnDoubleClick(const FloatPoint& point) override;

    // Whether the tip's situation holds; true in the base.
    virtual bool IsReady();
    // Closes the tip: the pop-up is told to go and "dialogue_close" plays.
    virtual void Hide();
    // Fills the pop-up: the text sized towards 3:2 and, while tips are on, the "disable tips" box.
    virtual void Show();
    // x -1 makes the pop-up; otherwise x is the frame time. Places the pop-up against the target.
    virtual void Layout(float x);
    // Takes the pop-up off the level screen and drops it.
    virtual void Remove();
    virtual void OnCloseClicked(Handle<> sender);
    virtual void OnDisableTipsToggled(Handle<> sender);

    // Show, then the pop-up above the dim frame (the panel tips' Show).
    void ShowRaised();
    // The base placement against the anchor with the vertical offset; a creating call (x < 0)
    // snaps the pop-up in place.
    void PlacePopUp(float x, Handle<GameObject> anchor, float offsetY);

    // The steps of the cycle every tip runs.
    // The player lets tips show, or this one is important.
    bool TipsAllowed() const;
    // Closes the item: active cleared and the manager told.
    void Close();
    // "dialogue_open" once, at the target's position, the first time the flag is set.
    void PlayOpenSoundOnce(bool due);
    // fade moves 3 per second towards shown (up) or hidden.
    void StepFade(float dt, bool up);
    // The pop-up placed and its shown flag following active; made once fade has reached 1.
    void StepPopUp(float dt);
    // time advances; the pop-up goes once it is told to go and has closed.
    void StepTime(float dt);
    // The common close test: faded out and no longer wanted, or tips off for a tip that is not
    // important.
    bool CloseDue() const;
    // The common cycle after the kind's close test: close when due, sound past fade 0.25, fade,
    // pop-up, time.
    void RunCycle(float dt, bool closing);

    // Four black rectangles at opacity fade x 0.5 around the lit rectangle; rightWidth is the
    // width of the part right of it.
    void DrawDimFrame(RenderQueue& queue, const FloatRect& lit, float rightWidth) const;

    PopUpWindow* PopUp() const;
    GameObject* Target() const;

    MetadataNative::TutorialTip tip;
    PoolWString text;
    // The object the tip points at.
    Handle<> target;
    // The tip's pop-up window while it exists.
    Handle<> popup;
    // The tip wants to be on screen; hiding it clears this.
    bool active = true;
    bool soundPlayed = false;
    // 0..1: how far the tip has faded in.
    float fade = 0.0f;
    // Seconds the item has run; drives the arrows' bobbing.
    float time = 0.0f;
    // Called with the item's handle once it has closed.
    Callback owner;
};

// The width a tip's text is laid out at, from its height when laid out at 200: the block tends to
// 3:2 with room for about 100 more pixels of height.
int32_t TipTextWidth(int32_t height);
// The level screen of the game; none outside a level.
Level* TutorialLevel();
// The level's tutorial manager; none outside a level or without one.
TutorialManager* CurrentTutorialManager();
// The shop dialog of the level's panel; none outside a level.
ShopDialog* TutorialShop();
// Whether that shop dialog is open.
bool TutorialShopOpen();
// The current player; none without a game or a player.
Player* TutorialPlayer();
// The translated text of the key; the key itself when it is missing.
PoolWString TutorialText(const PoolString& key);
} // namespace Game

// Pieces of the tip pop-up: the text cell and the small check box.
Handle<Game::TextInfo> CreateTipText();
Handle<Game::CheckBox> CreateSmallCheckBox();

// Checked casts: a new counted handle when the object is of the class, none otherwise.
Handle<Game::Bonus> CastToBonus(const Handle<>& object);
Handle<Game::TimePanel> CastToTimePanel(const Handle<>& object);
