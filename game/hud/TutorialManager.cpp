/*
 * Drives a level's tutorial queue. Start fills the queue with the level metadata's tip views, and
 * CreateItem builds an item for the front tip according to its type. Each Update pops a finished
 * tip, polls the new item until it is ready, lets its delay run, pauses the level when the item
 * shows, and from then on updates the item every frame. Items report their close through
 * OnItemClosed, which sets advance and waiting so the next Update moves on. Drawing and input
 * reach the current item only while it is not waiting.
 */
#include "game/hud/TutorialManager.h"

#include "game/app/Game.h"
#include "game/buildings/BuildPlace.h"
#include "game/gui/PopUpWindow.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalType.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/ShopDialog.h"
#include "game/hud/TutorialItem.h"
#include "game/hud/TutorialItems.h"
#include "game/hud/TutorialZone.h"
#include "game/level/Level.h"
#include "game/level/MapObject.h"
#include "game/metadata/views/LevelViews.h"
#include "game/quests/Bonuses.h"
#include "game/screens/Player.h"

namespace Game
{
namespace
{
using MetadataNative::TipType;

// The goal of the type is complete; false without a goals panel.
bool GoalComplete(int32_t type)
{
    GoalsPanel* panel = CurrentGoalsPanel();
    if (panel == nullptr)
        return false;
    // A goals panel without an item for this type counts as not complete.
    Handle<GoalItem> item = panel->GetGoalItem(type);
    return item.Get() != nullptr && item->IsComplete();
}

void SetLevelPaused(bool on)
{
    // Pausing sets the level's timeStopped flag; without a level nothing changes.
    if (Level* level = TutorialLevel())
        level->timeStopped = on;
}
} // namespace

TutorialManager::TutorialManager()
{
    // The starting layer; once a tip shows, Update copies the item's layer here.
    layer = 4;
}

TutorialItem* TutorialManager::Current() const
{
    // Null when current is empty or holds an object that is not a TutorialItem.
    return dynamic_cast<TutorialItem*>(current.Get());
}

const MetadataNative::TutorialTip* TutorialManager::FrontTip() const
{
    if (queue.Count() == 0)
        return nullptr;
    // The queue holds metadata views; the native tip comes from the view, and an entry that is not
    // a tip view gives null, the same as an empty queue.
    const auto* view = dynamic_cast<Metadata::TutorialTip*>(queue.ItemAt(0).Get());
    return view != nullptr ? view->native : nullptr;
}

void TutorialManager::Start()
{
    Level* level = TutorialLevel();
    auto* metadata = level != nullptr ? dynamic_cast<Metadata::Level*>(level->metadata.Get()) : nullptr;
    // Tips are appended by index, so tip 0 is at the front; without metadata the queue stays empty
    // and CreateItem returns at once.
    if (metadata != nullptr)
        for (int32_t i = 0; i < metadata->native->Tutorial.Count(); ++i)
            queue.Append(metadata->GetTutorialTip(i));
    CreateItem();
}

void TutorialManager::CreateItem()
{
    const MetadataNative::TutorialTip* tip = FrontTip();
    if (tip == nullptr)
        return;
    Handle<TutorialItem> item;
    switch (TipType(tip->Type))
    {
    case TipType::Click_11_lvl_1:
    case TipType::Click_11_lvl_2:
    {
        // Build places are gathered in object-list order; kind is 0 for the first-level type and 1
        // for the other, and WaitObject becomes 1 or 0.
        PoolArray<Handle<>> places;
        if (Level* level = TutorialLevel())
            for (int32_t i = 0; i < level->objects.Count(); ++i)
                if (dynamic_cast<BuildPlace*>(level->ObjectAt(i)) != nullptr)
                    places.Append(level->objects.ItemAt(i));
        item = CreateBuildPlaceObjectTutorial(tip, &places, tip->Type == int32_t(TipType::Click_11_lvl_1) ? 0 : 1,
                                              tip->WaitObject ? 1 : 0);
        break;
    }
    case TipType::Info:
    case TipType::Click:
    {
        Handle<> found;
        // Only the first zone whose zoneId equals the tip's ZoneID is asked for a target.
        for (int32_t i = 0; i < zones.Count(); ++i)
            if (auto* zone = dynamic_cast<TutorialZone*>(zones.ItemAt(i).Get()); zone != nullptr && zone->zoneId == tip->ZoneID)
            {
                found = zone->FindTarget();
                break;
            }
        // A map object gets a map-object tip and a bonus gets a bonus tip; with no target, a tip
        // that waits for its object gets a map-object tip without a target (value 1), and any
        // other tip gets no item.
        if (dynamic_cast<MapObject*>(found.Get()) != nullptr)
            item = CreateMapObjectTutorial(tip, found, 0);
        else if (dynamic_cast<Bonus*>(found.Get()) != nullptr)
            item = CreateBonusTutorial(tip, found);
        else if (tip->WaitObject)
            item = CreateMapObjectTutorial(tip, Handle<>(), 1);
        break;
    }
    case TipType::ShopTab:
        // For this type the tip's ZoneID is the tab number.
        item = CreateShopTabTutorial(tip, tip->ZoneID);
        break;
    case TipType::ShopItem:
        // Only a card of the page the shop shows now.
        if (ShopItemTutorial::CardOf(tip->ZoneID).Slot() > 0)
            item = CreateShopItemTutorial(tip, tip->ZoneID);
        break;
    case TipType::Goals:
        item = CreateTutorialItemGoals(tip);
        break;
    case TipType::Time:
        item = CreateTutorialItemTime(tip);
        break;
    case TipType::Demolition:
        item = CreateTutorialItemDemolition(tip);
        break;
    default:
        break;
    }
    // With no item, advance makes the next Update drop this tip and try the one after it, so a run
    // of unusable tips is skipped at one tip per update.
    if (item.Get() == nullptr)
    {
        advance = true;
        return;
    }
    current = item;
    // The item reports its close through this callback, which is bound to the manager's own
    // handle.
    item->owner = MakeCallback<TutorialManager, &TutorialManager::OnItemClosed>(Handle<>::FromIndex(ownHandle));
    // waiting is not reset here; it is set by OnItemClosed, so each following item must pass
    // IsReady before its delay starts.
    delay = tip->Delay;
    shown = false;
    advance = false;
}

bool TutorialManager::IsTipOpen() const
{
    const TutorialItem* item = Current();
    return shown && item != nullptr && queue.Count() > 0 && item->active;
}

void TutorialManager::OnItemClosed(Handle<>)
{
    // The tip is done, the next item must first report ready, and the level's clock runs again.
    advance = true;
    waiting = true;
    SetLevelPaused(false);
}

void TutorialManager::Stop()
{
    if (TutorialItem* item = Current())
    {
        // The item is hidden and its pop-up removed before its handle is dropped.
        item->Hide();
        // A dropped item can no longer take its pop-up off the screen.
        item->Remove();
    }
    current = Handle<>();
    queue.Clear();
    // With enabled cleared, a waiting item is never polled again, so nothing more shows.
    enabled = false;
}

void TutorialManager::PopFront()
{
    if (queue.Count() > 0)
        queue.RemoveAt(0);
    // Only an item that still has a pop-up is asked to remove it.
    if (TutorialItem* item = Current(); item != nullptr && item->popup.Slot() > 0)
        item->Remove();
    current = Handle<>();
    advance = false;
}

void TutorialManager::Update(float dt)
{
    const Player* player = TutorialPlayer();
    // With tips turned off for the player, only the current item is updated; the queue does not
    // move and no new tip shows.
    if (player != nullptr && !player->ShowTips)
    {
        Handle<> keep = current;
        if (auto* item = dynamic_cast<TutorialItem*>(keep.Get()))
            item->Update(dt);
        return;
    }
    if (queue.Count() == 0)
        return;
    if (advance)
    {
        PopFront();
        if (queue.Count() > 0)
            CreateItem();
    }
    if (queue.Count() == 0 || Current() == nullptr)
        return;

    // The first build-place tip is done once the elder is met and the shop is open.
    if (GoalComplete(GoalTalkElder) && FrontTip()->Type == int32_t(TipType::Click_11_lvl_1) &&
        TutorialShopOpen())
    {
        // A forced close: OnItemClosed marks the tip done, the delay and the pop-up's fade are
        // zeroed, and the item gets one last update before it is popped and the next one is made.
        Handle<> keep = current;
        auto* item = static_cast<TutorialItem*>(keep.Get());
        OnItemClosed(keep);
        delay = 0.0f;
        if (PopUpWindow* window = item->PopUp())
            window->fade = 0.0f;
        item->Update(dt);
        PopFront();
        if (queue.Count() > 0)
            CreateItem();
        if (queue.Count() == 0 || Current() == nullptr)
            return;
    }

    Handle<> keep = current;
    auto* item = static_cast<TutorialItem*>(keep.Get());
    // Readiness is polled every frame; once it reports ready, the wait ends for this item. For
    // example, with a Delay of 2 at 60 frames a second, about 120 more updates follow before the
    // item shows.
    if (waiting)
    {
        if (!enabled)
            return;
        const bool ready = item->IsReady();
        waiting = !ready;
        if (!ready)
            return;
    }
    if (delay > 0.0f)
    {
        delay -= dt;
        return;
    }
    // A shop tab tip waits, with its delay running on, until the shop is open.
    if (!TutorialShopOpen() && FrontTip()->Type == int32_t(TipType::ShopTab))
    {
        delay -= dt;
        return;
    }
    // Showing needs a further readiness check. On the frame it passes, the level pauses; item
    // updates begin on the following frame.
    if (!shown)
    {
        if (item->IsReady())
        {
            shown = true;
            SetLevelPaused(true);
        }
        return;
    }
    delay = 0.0f;
    item->Update(dt);
    // The manager's layer follows the shown item, so it is drawn where the item wants to be.
    layer = item->layer;
}

bool TutorialManager::Forwarding() const
{
    // This amounts to a current item existing that is no longer waiting for readiness.
    return (queue.Count() > 0 || current.Slot() > 0) && !waiting && current.Slot() > 0;
}

void TutorialManager::Draw(RenderQueue& queue)
{
    if (!Forwarding())
        return;
    // The current object is reached through its slot as a GameObject, so the item's own override
    // receives the call.
    Handle<GameObject> keep(current.Slot(), true);
    keep->Draw(queue);
}

void TutorialManager::DrawShadow(RenderQueue& queue)
{
    if (!Forwarding())
        return;
    Handle<GameObject> keep(current.Slot(), true);
    keep->DrawShadow(queue);
}

void TutorialManager::OnMouseDown(const FloatPoint& point, int32_t button)
{
    if (!Forwarding())
        return;
    Handle<GameObject> keep(current.Slot(), true);
    keep->OnMouseDown(point, button);
}

void TutorialManager::OnMouseUp(const FloatPoint& point, int32_t button)
{
    if (!Forwarding())
        return;
    Handle<GameObject> keep(current.Slot(), true);
    keep->OnMouseUp(point, button);
}

void TutorialManager::OnDoubleClick(const FloatPoint& point)
{
    if (!Forwarding())
        return;
    Handle<GameObject> keep(current.Slot(), true);
    keep->OnDoubleClick(point);
}

void TutorialManager::ReleaseLinks()
{
    // Drops every held handle: the current item, the tips still queued and the zones.
    current = Handle<>();
    queue.Clear();
    zones.Clear();
}
} // namespace Game

Handle<Game::TutorialManager> CreateTutorialManager()
{
    return CreateObject<Game::TutorialManager>();
}
