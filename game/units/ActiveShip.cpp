/*
 * Runs the ship of an ice-floe level, which sails on its own from floe to floe, wears down on the
 * stone floe and is mended there. Each update advances the picture and the blink, lowers `intact`
 * while the dust particles run or raises it while work on the stone floe has started, and then
 * calls SailOn. SailOn queues a task to the first reachable uncleared floe in `floes` and makes it
 * `currentFloe`; OnFloeReached starts the dust only when that floe is the stone. FindIceFloes has
 * to fill `floes` before the ship can sail. Presses and hover go to `currentFloe`, and Draw fades
 * between the whole and the broken picture by `intact`.
 */
#include "game/units/ActiveShip.h"

#include "game/app/Game.h"
#include "game/gui/NPCDialogVarnoke.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/MapObject.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/IceFloe.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/Editor.h"

#include <algorithm>

namespace Game
{
namespace
{
// Null when the handled object is not an IceFloe.
IceFloe* FloeOf(const Handle<>& floe)
{
    return dynamic_cast<IceFloe*>(floe.Get());
}

// A floe without a placement record is never the stone; the length test comes before the full
// string comparison.
bool IsStone(const IceFloe& floe)
{
    static const PoolString stone("stone");
    return floe.placementRecord != nullptr && floe.placementRecord->tag.Length() == stone.Length() &&
           PoolString::Compare(floe.placementRecord->tag, stone) == 0;
}

// The three flags are switched together, so the floe is either fully pressable (selectable,
// glowing on hover, hit-tested) or not at all.
void SetFloeTakesClicks(IceFloe& floe, bool on)
{
    floe.NormalSelectable = on;
    floe.glowOnHover = on;
    floe.hittable = on;
}
} // namespace

ActiveShip::ActiveShip(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void ActiveShip::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    editorRecord = editor;
    placementRecord = placement;
    // The placement's prototype is filled in only when it has none yet.
    if (placement != nullptr && placement->prototype == nullptr)
        placement->prototype = editor;
    stageImage = ImageOrBlank("data\\images\\ship\\stage_4");
    if (stageImage.Get() != nullptr)
        stageImage->playMode = 3;
    breakImage = ImageOrBlank("data\\images\\ship\\break");
    dust = MakeParticlesObject("data\\particles\\build_dust.pyro",
                               GetGameObjectEditor(PoolString("Objects\\PartialStructure\\Particles\\activeShip")), 1);
    goalLink = LevelGoalItem(136);
    // A new ship is whole, so Draw shows only the stage picture.
    intact = 1.0f;
    speed = 100.0f;
    currentFloe = Handle<>();
    // With `blink` at 0 and not rising, the first Update counts one finished blink at once, so a
    // new ship blinks once more and then stops.
    blink = 0.0f;
    blinkCount = 0;
    blinkRising = false;
}

void ActiveShip::FindIceFloes()
{
    // Cleared first so that a second call does not append the floes twice; they are collected in
    // the order of the level's object list.
    floes.Clear();
    if (Level* level = CurrentLevel())
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (dynamic_cast<IceFloe*>(level->ObjectAt(i)) != nullptr)
                floes.Append(level->objects.ItemAt(i));
    // The goal link is looked up again here, because it may not have existed when Init ran.
    goalLink = LevelGoalItem(136);
}

void ActiveShip::DeselectAllMapObjects()
{
    if (Level* level = CurrentLevel())
        for (int32_t i = 0; i < level->objects.Count(); ++i)
        {
            auto* other = dynamic_cast<MapObject*>(level->ObjectAt(i));
            // Only map objects whose blink is running are touched.
            if (other == nullptr || !(other->BlinkA > 0.0f))
                continue;
            other->BlinkCountA = 99;
            other->BlinkUpA = false;
        }
    // With the count back at 0, Update stops only after two more returns to 0, which gives two
    // blinks.
    blinkCount = 0;
    // A blink already above 0 is left to finish its own rise or fall, and it counts as the first
    // of the two.
    if (blink > 0.0f)
        return;
    blink = 0.0f;
    blinkRising = true;
}

void ActiveShip::OnMouseDown(const FloatPoint& point, int32_t button)
{
    // Without a current floe the press is dropped.
    if (auto* floe = FloeOf(currentFloe))
        floe->OnMouseDown(point, button);
}

void ActiveShip::OnMouseEnter()
{
    if (auto* floe = FloeOf(currentFloe))
        floe->OnMouseEnter();
}

void ActiveShip::OnMouseLeave()
{
    if (auto* floe = FloeOf(currentFloe))
        floe->OnMouseLeave();
}

void ActiveShip::UpdateBounds()
{
    // The bounds always follow the stage picture, even when only the broken picture is visible.
    SetBoundsFromImage(*this, stageImage.Get());
}

void ActiveShip::Update(float dt)
{
    if (stageImage.Get() != nullptr)
        stageImage->Advance(dt);
    ActiveObject::Update(dt);

    // A negative `blink` means no blink is running; DeselectAllMapObjects starts one again.
    if (blink >= 0.0f)
    {
        // At 3 per second one rise or fall takes about a third of a second; with dt 0.1, for
        // example, blink goes 0 → 0.3 → 0.6 → 0.9 → 1.
        blink = std::clamp(blinkRising ? blink + 3.0f * dt : blink - 3.0f * dt, 0.0f, 1.0f);
        if (blink == 1.0f)
            blinkRising = false;
        if (blink <= 0.0f)
        {
            ++blinkCount;
            // After the second return to 0, `blink` is set to −1, which skips this block until the
            // next restart; `highlight` then clamps to 0.
            if (blinkCount >= 2)
                blink = -1.0f;
            else
            {
                blink = 0.0f;
                blinkRising = true;
            }
        }
        highlight = std::max(blink, 0.0f);
    }

    // The dust is ordered against the ship again on every update, because the ship's draw order
    // can change.
    const Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
    if (dust.Get() != nullptr)
        dust->SetDrawOrderRelative(self, 1.0f);

    IceFloe* floe = FloeOf(currentFloe);
    if (dust.Get() != nullptr && dust->started)
    {
        // At 0.2 per second, a whole ship is worn to nothing after 5 seconds of dust.
        intact -= 0.2f * dt;
        if (intact <= 0.0f)
        {
            // Clamped at 0, so Draw shows only the broken picture.
            intact = 0.0f;
            dust->Stop(true);
            if (floe != nullptr)
            {
                if (auto* goal = dynamic_cast<GoalItem*>(floe->goalLink.Get()))
                    goal->noSlot = false;
                // Once the ship is wrecked, the floe and the ship take presses again, and the
                // story dialog is opened.
                SetFloeTakesClicks(*floe, true);
            }
            hittable = glowOnHover = true;
            Handle<NPCDialogVarnoke> story = CreateNPCDialogVarnoke("d1_lvl31.anm2");
            if (auto* screen = gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr)
                screen->AddObject(story);
            story->Open();
        }
    }
    // Mending runs at 1 per second, so a wreck is whole again after 1 second. When the dust is
    // still running in the same update, the net change is 1 − 0.2 = 0.8 per second.
    if (floe != nullptr && IsStone(*floe) && floe->workStarted && intact < 1.0f)
    {
        intact += dt;
        if (intact >= 1.0f)
        {
            intact = 1.0f;
            // A whole ship on the stone takes no presses, and neither does its floe.
            SetFloeTakesClicks(*floe, false);
            hittable = glowOnHover = false;
        }
    }
    SailOn();
}

void ActiveShip::SailOn()
{
    // Without floes left there is nowhere to sail.
    if (floes.Count() == 0)
        return;
    // The ship stays at its floe until that floe is cleared.
    if (IceFloe* floe = FloeOf(currentFloe); floe != nullptr && !floe->cleared)
        return;
    LevelMap* map = CurrentLevelMap();
    PassGrid* grid = map != nullptr ? map->Grid() : nullptr;
    if (grid == nullptr)
        return;
    // The start point is the middle of the ship's rectangle, with fractions cut off.
    const IntPoint from{int32_t(x + width * 0.5f), int32_t(y + height * 0.5f)};
    // Nothing the searches read has changed since they all failed: they would fail again.
    const uint64_t routeState = map->RouteState();
    // A route state of 0 means no memory is kept: no key is built and no failure is recorded.
    if (routeState != 0)
    {
        // The key holds the start point, then for each floe its slot and either −1 (not a
        // candidate) or its target point. For example, a ship centred at (120, 80) and one floe in
        // slot 7 at (300, 200) with work point (10, −5) give the key 120, 80, 7, 310, 195. Any
        // move, clearing or change to the list gives a different key.
        floeSearches.Begin();
        floeSearches.Add(from.x);
        floeSearches.Add(from.y);
        for (int32_t i = 0; i < floes.Count(); ++i)
        {
            IceFloe* floe = FloeOf(floes.ItemAt(i));
            floeSearches.Add(floes.ItemAt(i).Slot());
            if (floe == nullptr || floe->cleared || floe->editorRecord == nullptr ||
                floe->editorRecord->workerPoints.Count() == 0)
            {
                floeSearches.Add(-1);
                continue;
            }
            const WorkPoint& point = floe->editorRecord->workerPoints.At(0);
            floeSearches.Add(int32_t(floe->x) + point.x);
            floeSearches.Add(int32_t(floe->y) + point.y);
        }
        if (floeSearches.FailedBefore(routeState))
            return;
    }
    // The floes are tried in list order, and the first reachable one wins.
    for (int32_t i = 0; i < floes.Count(); ++i)
    {
        IceFloe* floe = FloeOf(floes.ItemAt(i));
        if (floe == nullptr || floe->cleared || floe->editorRecord == nullptr ||
            floe->editorRecord->workerPoints.Count() == 0)
            continue;
        const WorkPoint& point = floe->editorRecord->workerPoints.At(0);
        const IntPoint to{int32_t(floe->x) + point.x, int32_t(floe->y) + point.y};
        // Only whether the floe can be reached counts; the step plans its own route.
        if (!map->Reaches(from, to, -1))
            continue;
        // The handle is copied before RemoveAt takes the floe out of the list.
        const Handle<> target = floes.ItemAt(i);
        // BeginTask and CommitTask bracket the new task. On its end the task calls OnFloeReached
        // on this ship.
        BeginTask();
        Handle<Task> step = AddTaskTo(target);
        // It sails to the floe's first work point, the one found reachable: the others are its
        // workers'.
        step->workPoint = 0;
        // Setting `currentFloe` makes SailOn wait from now on until that floe is cleared.
        currentFloe = target;
        floes.RemoveAt(i);
        step->onEnd = MakeCallback<ActiveShip, &ActiveShip::OnFloeReached>(Handle<>::FromIndex(ownHandle));
        CommitTask();
        // After a success, any remembered failure is dropped.
        floeSearches.Forget();
        return;
    }
    // When no floe could be reached, the failure is recorded under this route state, so later
    // updates return before searching while nothing has changed.
    if (routeState != 0)
        floeSearches.Failed(routeState);
}

void ActiveShip::OnFloeReached(Handle<>)
{
    // Reaching any floe other than the stone does nothing here, and the task handle is not used.
    IceFloe* floe = FloeOf(currentFloe);
    if (floe == nullptr || !IsStone(*floe))
        return;
    // Starting the dust is what makes Update begin to wear the ship down.
    if (dust.Get() != nullptr)
        dust->Start(0.0f);
    if (SoundResource* aground = GetSound(PoolString("ship_ran_aground")).Get())
        aground->PlayAt(x, false);
}

void ActiveShip::Draw(RenderQueue& queue)
{
    if (dust.Get() != nullptr)
        dust->placementCopy.size = 1.0f;
    // x, y is the corner of the rectangle the presses are tested on (its middle is where the ship
    // sails from); each picture is laid over that rectangle.
    const auto draw = [&](const Handle<Animation>& image, float alpha) {
        // Pictures that are not loaded are skipped.
        if (image.Get() == nullptr || image->resource.Get() == nullptr)
            return;
        const FloatRect& box = image->resource->box;
        image->UpdateFrame();
        // The resource box's offset is taken away, so the box corner lands on x, y. A box.x of
        // −40, for example, draws at x + 40.
        image->Draw(queue, {x - box.x, y - box.y},
                    Color{{255, 255, 255, uint8_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)}});
    };
    draw(stageImage, intact);
    draw(breakImage, 1.0f - intact);
}
} // namespace Game

Handle<Game::ActiveShip> CreateActiveShip(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    // Builds the ship through CreateObject, which passes both records on to the constructor.
    return CreateObject<Game::ActiveShip>(editorRecord, placement);
}
