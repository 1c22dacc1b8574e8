#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolString.h"
#include "core/PoolWString.h"
#include "game/app/ObjectsInfo.h"
#include "game/objects/GameObject.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
class ObjectSelection;
class Level;
class PopUpWindow;

// Base of every level object the player clicks to have it worked on: its balance rows, the
// click rules, the work timer, the ring, tick and cross, two blink channels, its pop-up windows
// and the per-enter-point busy bytes the job queue reads.
class MapObject : public GameObject
{
public:
    MapObject();
    ~MapObject() override;

    // The constructor body.
    void Init();

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseUp(const FloatPoint& point, int32_t button) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void Update(float dt) override;

    // The object's action; every concrete class supplies its own.
    virtual void StartAction();
    // Cancels the object's queued jobs (a right click on an order whose units are on the way).
    virtual void FinishAction();
    // Explains why a click cannot start the action.
    virtual void OnActivate();
    // Route preview for an unreachable object.
    virtual void ShowWorkerPath();
    // Starts a blink on channel A (false) or B (true); a pulse running on the other channel of any
    // object of the walk map fades out first.
    virtual void SetSelected(bool channel);
    virtual void BuildResourceLines(const PoolWString& profitCaption, const PoolWString& costCaption);
    virtual void ShowInfoWindows(float dt);

    // Clears the shown byte of every window the object holds; they fade and go later.
    void HideWindows();
    // First step of every action: windows hidden, route previews fading, cross off, tick on.
    void ResetInfo();
    // Every route preview on the level screen starts fading out.
    static void FadeRoutePreviews();

    // The affordability flags and ring state from the balance rows (Update's steps for objects
    // with a row).
    void UpdateAffordability(Level& level, bool demolition);
    int32_t RingState(bool demolition) const;
    // Which info window shows, its refresh, and the removal of faded windows.
    void UpdateInfoWindows(float dt);
    // The refusal windows' refresh and removal.
    void UpdateRefusalWindows(float dt);
    // -1.0 builds the demolition window; any other value refreshes it.
    void ShowDemolitionInfo(float dt);
    void BuildDemolitionLines(const PoolWString& profitCaption, const PoolWString& costCaption);
    // Rows of the window: false (the row hidden) when nothing is above 0.
    bool ShowProfitRow(PopUpWindow& window, int32_t row, int32_t food, int32_t wood, int32_t stone, int32_t silver,
                       int32_t water);
    bool ShowCostRow(PopUpWindow& window, int32_t units, int32_t food, int32_t wood, int32_t stone, int32_t silver,
                     float dt, int32_t water);
    // Takes the window off the level screen and empties the field.
    void RemoveInfoWindow(Handle<>& window);

    // The refusal pop-ups. The first four build a new window into their field; the caller sets
    // its shown byte. The other three build and show with -1.0 and refresh with any other time;
    // they do nothing for an object without a balance row.
    void ShowUnusablePopup();
    void ShowNoPathPopup();
    void ShowNoUnitsPopup();
    void ShowNoQuestPopup();
    void ShowNoResourcesPopup(float dt);
    void ShowNoDemolitionResourcesPopup(float dt);
    void ShowNoUpgradesPopup(float dt);
    void BuildNoResourcesLines();
    void BuildNoDemolitionResourcesLines();
    void BuildNoUpgradesLines();
    // Any of the twelve window fields holds a shown pop-up.
    bool IsAnyInfoWindowShown() const;
    // The way from the start (the main building when none) to the nearest work point, as if the
    // obstacles that stand in it were gone; those on it blink. Shows the no-path window first.
    void PreviewRoute(Handle<> start);
    // Plays the named reply unless the slot's last one still plays; unit replies wait for it.
    static void SayReply(const char* name, ChannelRef& slot);

    Handle<> LoadIcon;
    Handle<> WorkIcon;
    Handle<> spareHandle1;
    Handle<> spareHandle2;
    Handle<> NoIcon;
    Handle<> YesIcon;
    Handle<ObjectSelection> Selection;
    // The kind's balance row and the next upgrade's; not owned, none for kinds without a row.
    ObjectInfo* Info = nullptr;
    ObjectInfo* UpgradeInfo = nullptr;
    ObjectInfo OwnInfo;
    // One byte per enter point (at least one per work point), 1 while a unit holds it.
    PoolArray<uint8_t> WorkPointBusy{16};
    Handle<> InfoProgressBar;
    float WorkIconAnchorX = 0.5f;
    float WorkIconAnchorY = 0.5f;
    SoundRef WrongClickSound;
    // Text key of the info window's title.
    PoolString InfoKey;
    float WorkFade = 0.0f;
    int32_t spareValue = 0;
    // -1.0 idle; 0.0 ordered (units on the way); above 0 the fraction done; 1.0 finished.
    float WorkTimer = -1.0f;
    // The goal item the object serves; none by default.
    Handle<> goalLink;
    // Blink channels: -1.0 idle, else the pulse's level; two pulses per blink.
    float BlinkA = -1.0f;
    float BlinkB = -1.0f;
    int32_t BlinkCountA = 0;
    int32_t BlinkCountB = 0;
    bool Usable = true;
    bool Affordable = true;
    bool UpgradeAffordable = true;
    bool UnitsAvailable = false;
    // A fully upgraded house or main building with nothing to collect shows ring state 1.
    bool MaxedMarker = false;
    // Visible and clickable while the panel's demolition mode is on, and in normal mode.
    bool DemolishSelectable = false;
    bool NormalSelectable = true;
    bool BlinkUpA = false;
    bool BlinkUpB = false;
    Handle<> AuxObject;
    Handle<> UnusableWindow;
    Handle<> InfoWindow;
    Handle<> NoPathWindow;
    Handle<> NoResourcesWindow;
    Handle<> NoUpgradeResourcesWindow;
    Handle<> NoUnitsWindow;
    Handle<> NoUpgradesWindow;
    Handle<> DemolitionWindow;
    Handle<> NoDemolitionResourcesWindow;
    // A tutorial tip over the object counts it as done once AuxObject is empty.
    bool TutorialDoneWhenEmpty = false;
    SoundRef WaypointClickSound;
    // The channels of the last refusal replies, one per kind so that none overlaps itself.
    ChannelRef NoFoodVoice;
    ChannelRef NoWoodVoice;
    ChannelRef NoStoneVoice;
    ChannelRef NoSilverVoice;
    ChannelRef NoPathVoice;
    ChannelRef RefusalVoice;
    Handle<> NoQuestWindow;
    bool QuestMet = true;
    ChannelRef NoWaterVoice;
    Handle<> spareWindow1;
    Handle<> spareWindow2;
    // The cannot-use window names the defreezing druid.
    bool NeedsDefreezeDruid = false;
};
} // namespace Game
