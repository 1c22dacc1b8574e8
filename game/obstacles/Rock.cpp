/*
 * Runs the falling rock of level 23. Init reads the fall line, jitter and fall time from the
 * level's Skala23Setting metadata and records the level's buildings. Update then runs a trigger,
 * fall and landing sequence each frame. Once triggered, the rock holds the level's input, waits
 * until the main building's workers are indoors, shakes the level and slides from start to end
 * with random jitter, while HitBuildings wrecks what the picture's middle strip crosses. After the
 * fall, progress is reused as a 0..1 landing clock, which Draw turns into a tip-over fade and a
 * rubble fade-in; when that clock ends, the stone heap appears. GiveGoal credits the road woods
 * goal at most once, either during the shake through AdvanceGoal or at the landing.
 */
#include "game/obstacles/Rock.h"

#include "game/objects/CheckedCast.h"
#include "core/Color.h"
#include "core/PoolString.h"
#include "core/Random.h"
#include "game/app/Game.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/BuildingObject.h"
#include "game/buildings/MainBuilding.h"
#include "game/hud/GoalItem.h"
#include "game/hud/ShopDialog.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/LevelViews.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/RoadObstacle.h"
#include "game/obstacles/RoadWoods.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationResource.h"
#include "game/presentation/ParticlesObject.h"
#include "game/units/ActiveObject.h"
#include "game/units/Human.h"

#include <algorithm>
#include <cmath>

namespace Game
{
namespace
{
// The level's stone heaps among the road woods.
constexpr int32_t kStoneHeapVariant = 42;

// Yields the picture's animation resource only when it has at least one frame; a missing
// animation, resource or frame gives null, which callers treat as a zero-size box.
const AnimationResource* FrameOf(const Handle<>& picture)
{
    auto* animation = dynamic_cast<Animation*>(picture.Get());
    const AnimationResource* resource = animation != nullptr ? animation->resource.Get() : nullptr;
    return resource != nullptr && resource->FrameCount() > 0 ? resource : nullptr;
}

// True when the level has no main building, or when none of its Human workers is marked outside;
// workers that are not Humans are not counted.
bool AllWorkersHome(const Level& level)
{
    auto* home = dynamic_cast<MainBuilding*>(level.mainBuilding.Get());
    if (home == nullptr)
        return true;
    for (int32_t i = 0; i < home->workers.Count(); ++i)
        if (auto* worker = dynamic_cast<Human*>(home->workers.ItemAt(i).Get()); worker != nullptr && worker->outside)
            return false;
    return true;
}
} // namespace

Rock::Rock()
{
    Init();
}

void Rock::Init()
{
    // The start and end of the fall, the jitter amplitude and the fall time all come from the
    // level's Skala23Setting record. The rock starts at its start point with every flag clear and
    // is drawn on layer 20 until it lands.
    emitter1 = MakeParticlesObject("data\\particles\\rock_1.pyro", GetGameObjectEditor(PoolString("Objects\\rock_1")), 1);
    emitter2 = MakeParticlesObject("data\\particles\\rock_2.pyro", GetGameObjectEditor(PoolString("Objects\\rock_2")), 1);
    emitter3 = MakeParticlesObject("data\\particles\\rock_3.pyro", GetGameObjectEditor(PoolString("Objects\\rock_3")), 1);
    picture = ImageOrBlank("data\\images\\levels\\level_23\\scala");
    patches = ImageOrBlank("data\\images\\levels\\level_23\\patches");
    MetadataNative::Skala23Setting& record = MetadataNative::gMetadata.Level.Skala23Setting;
    start = CreateMetadataSkala23Setting(&record)->native->start;
    end = CreateMetadataSkala23Setting(&record)->native->end;
    amplitude = CreateMetadataSkala23Setting(&record)->native->del;
    fallTime = CreateMetadataSkala23Setting(&record)->native->time;
    position = start;
    progress = 0.0f;
    triggered = false;
    falling = false;
    hittable = glowOnHover = NormalSelectable = false;
    layer = 20;
    // hold starts above 1, but every decrease clamps it into 0..1, so its first step drops it to 1
    // and about one more second must pass before input is released.
    hold = 3.0f;
    triggerTimer = 0.0f;
    stonesRevealed = false;
    goalAdvanced = false;
    // The buildings are gathered only here, so a building put up later is never hit.
    buildings.Clear();
    if (Level* level = CurrentLevel())
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (dynamic_cast<BuildingObject*>(level->ObjectAt(i)) != nullptr)
                buildings.Append(level->objects.ItemAt(i));
    firstShake = false;
}

void Rock::HitBuildings()
{
    // The hit strip spans the picture's full width and is 10 pixels tall, centred on its vertical
    // middle: a 200 by 80 picture at (100, 50) gives x 100..300 and y 85..95.
    const AnimationResource* frame = FrameOf(picture);
    const float w = frame != nullptr ? frame->box.width : 0.0f;
    const float h = frame != nullptr ? frame->box.height : 0.0f;
    const float stripLeft = position.x;
    const float stripRight = position.x + w;
    const float stripTop = position.y + h / 2.0f - 5.0f;
    const float stripBottom = position.y + h / 2.0f + 5.0f;
    for (int32_t i = 0; i < buildings.Count(); ++i)
    {
        auto* building = dynamic_cast<BuildingObject*>(buildings.ItemAt(i).Get());
        if (building == nullptr)
            continue;
        // This is the intersection of the strip with the building's rectangle; a negative width or
        // height means a miss, and the zeroed rectangle is skipped below.
        float left = std::max(stripLeft, building->x);
        float top = std::max(stripTop, building->y);
        float width = std::min(stripRight, building->x + building->width) - left;
        float height = std::min(stripBottom, building->y + building->height) - top;
        if (width < 0.0f || height < 0.0f)
            left = top = width = height = 0.0f;
        auto* place = dynamic_cast<BuildPlace*>(building->place.Get());
        // Buildings without a BuildPlace, or whose place is already free, are left alone, so each
        // building is wrecked at most once.
        if (place == nullptr || place->free)
            continue;
        // An edge touch leaves a zero width or height but a place to meet at: still a hit.
        if (left == 0.0f && top == 0.0f && width == 0.0f && height == 0.0f)
            continue;
        // Wrecking frees the place for a new building, requests the building's removal, makes the
        // place clickable again and clears its build progress.
        place->free = true;
        place->holdsBroken = false;
        building->removeRequested = true;
        place->glowOnHover = true;
        place->NormalSelectable = true;
        building->buildProgress = 0.0f;
    }
}

void Rock::RevealStones()
{
    // The body runs at most once, even when the level is missing or no heap is found.
    if (stonesRevealed)
        return;
    stonesRevealed = true;
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        // Only the first RoadWoods found is considered. Its prototype is the placement's when that
        // exists, otherwise its own editor record; when that prototype is not the stone heap
        // variant, the method returns without revealing anything.
        auto* stones = dynamic_cast<RoadWoods*>(level->ObjectAt(i));
        if (stones == nullptr)
            continue;
        const ObjectEditor* prototype = stones->placementRecord != nullptr && stones->placementRecord->prototype != nullptr
                                            ? stones->placementRecord->prototype
                                            : stones->editorRecord;
        if (prototype == nullptr || prototype->variant != kStoneHeapVariant)
            return;
        // The heap becomes enabled and blocking, with footprint state 1, and the walk map is
        // rebuilt; it is deselected only if it had been disabled.
        const bool wasPresent = stones->enabled;
        stones->enabled = true;
        if (!wasPresent)
            stones->SetSelected(false);
        stones->footprintState = 1;
        stones->blocking = true;
        if (LevelMap* map = CurrentLevelMap())
            map->Refresh(true, false);
        return;
    }
}

void Rock::AdvanceGoal()
{
    Level* level = CurrentLevel();
    // Credits only while the rock is falling during an active quake, and only once, through
    // GiveGoal's flag.
    if (goalAdvanced || !falling || level == nullptr || !level->quakeActive)
        return;
    GiveGoal();
}

void Rock::GiveGoal()
{
    if (goalAdvanced)
        return;
    goalAdvanced = true;
    if (auto* goal = dynamic_cast<GoalItem*>(LevelGoalItem(RoadObstacle::kGoalType).Get()))
        goal->AddProgressFrom(1, Handle<>::FromIndex(ownHandle));
}

void Rock::Update(float dt)
{
    MapObject::Update(dt);
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    bool allHome = true;
    if (triggered)
    {
        // While input is not yet restricted, every shop dialog is closed, all highlight levels are
        // zeroed and pending orders are finished. HoldInput then keeps the input locked to the
        // rock on every frame of the trigger.
        if (!level->inputRestricted)
        {
            for (int32_t i = 0; i < level->objects.Count(); ++i)
            {
                GameObject* object = level->ObjectAt(i);
                if (auto* shop = dynamic_cast<ShopDialog*>(object))
                    shop->Close();
                if (object != nullptr)
                    object->highlightLevels[0] = object->highlightLevels[1] = 0.0f;
            }
            FinishOrderedActions();
        }
        level->HoldInput(ownHandle);
        // The fall begins only on a frame when every worker is home; until then allHome stays
        // false, which also steers the shake below.
        if (!AllWorkersHome(*level))
            allHome = false;
        else
            falling = true;
    }
    if (falling)
    {
        // progress counts seconds of the fall, capped at fallTime. With fallTime 2 and progress
        // 0.5, t is 0.25 and the rock sits a quarter of the way along its line, plus jitter.
        progress = std::clamp(progress + dt, 0.0f, std::max(fallTime, 0.0f));
        // Without a fall time the rock lands at once rather than dividing by it.
        const float t = fallTime > 0.0f ? progress / fallTime : 1.0f;
        if (t >= 1.0f)
        {
            // At the landing the rock snaps to its end point and drops to layer 0.
            position = end;
            layer = 0;
        }
        else
        {
            // A fresh jitter within plus or minus the absolute amplitude is drawn on each axis
            // every frame; buildings are tested only on these in-flight frames.
            const float jitterX = RandomFloat(-std::fabs(amplitude.x), std::fabs(amplitude.x));
            const float jitterY = RandomFloat(-std::fabs(amplitude.y), std::fabs(amplitude.y));
            position.x = start.x + (end.x - start.x) * t + jitterX;
            position.y = start.y + (end.y - start.y) * t + jitterY;
            HitBuildings();
        }
        // The three emitters follow the rock and are restarted on every falling frame.
        for (const Handle<>* handle : {&emitter1, &emitter2, &emitter3})
            if (auto* emitter = dynamic_cast<ParticlesObject*>(handle->Get()))
            {
                emitter->offsetX = position.x;
                emitter->offsetY = position.y;
                emitter->Start(0.0f);
            }
    }
    else
    {
        // When the rock is not falling, the same field is a 0..1 clock; the heap is revealed once
        // the rock is at its end point and the clock has reached 1.
        progress = std::clamp(progress + dt, 0.0f, 1.0f);
        if (position.x == end.x && position.y == end.y && progress >= 1.0f)
            RevealStones();
    }
    // Only the fall ends the trigger. The clock also runs, up to 1, while the rock waits for the
    // workers; with a fall time of a second or less it would end a trigger that never fell, and
    // the rock would keep the input locked where it stands.
    if (falling && progress >= fallTime)
    {
        // A short fall lands before any shake of its own: the goal's step comes with the landing,
        // or the level could not be won.
        GiveGoal();
        // Resetting progress to 0 starts the landing clock from its beginning.
        progress = 0.0f;
        falling = false;
        triggered = false;
    }
    if (triggered)
    {
        triggerTimer += dt;
        // After 4 seconds of trigger, there are two cases. If all workers are home and the fall is
        // within 3 seconds of its end, the level shakes with quakeFlag cleared and hold starts
        // running down. Otherwise one earlier shake with quakeFlag set is started, once only.
        if (std::fabs(triggerTimer) >= 4.0f)
        {
            if (allHome && progress + 3.0f >= fallTime)
            {
                level->quakeFlag = false;
                if (!level->quakeActive)
                    level->StartEarthquake(RandomFloat(1.8f, 2.5f));
                hold = std::clamp(hold - dt, 0.0f, 1.0f);
            }
            else
            {
                level->quakeFlag = true;
                if (!level->quakeActive && !firstShake)
                {
                    firstShake = true;
                    level->StartEarthquake(RandomFloat(1.0f, 2.1f));
                }
            }
        }
        // From 5 seconds of trigger on, the goal may be credited while the rock falls during the
        // quake.
        if (std::fabs(triggerTimer) >= 5.0f)
            AdvanceGoal();
    }
    else
    {
        // Outside the trigger, hold keeps running down and the emitters are stopped.
        if (hold > 0.0f)
            hold = std::clamp(hold - dt, 0.0f, 1.0f);
        for (const Handle<>* handle : {&emitter1, &emitter2, &emitter3})
            if (auto* emitter = dynamic_cast<ParticlesObject*>(handle->Get()))
                emitter->Stop(false);
    }
    // Input is released only when hold has run out, no quake is active and the rock is at its end
    // point.
    if (hold == 0.0f && !level->quakeActive && position.x == end.x && position.y == end.y)
        level->ReleaseInput(ownHandle);
    // The emitters are ordered 10000 above the rock, so they draw over it.
    const Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
    for (const Handle<>* handle : {&emitter1, &emitter2, &emitter3})
        if (auto* emitter = dynamic_cast<ParticlesObject*>(handle->Get()))
            emitter->SetDrawOrderRelative(self, 10000.0f);
}

void Rock::Draw(RenderQueue& queue)
{
    auto* rock = dynamic_cast<Animation*>(picture.Get());
    const AnimationResource* frame = FrameOf(picture);
    const float w = frame != nullptr ? frame->box.width : 0.0f;
    const float h = frame != nullptr ? frame->box.height : 0.0f;
    const float p = progress;
    const bool landed = position.x == end.x && position.y == end.y;
    // After the landing, the clock p moves the picture 90·p left and 130·p down, turns it by -90·p
    // degrees and fades it out. At p 0.5 it sits 45 left and 65 down, turned -45 degrees, at half
    // alpha. In flight it is drawn plainly at its position.
    if (rock != nullptr)
    {
        if (landed)
            rock->DrawScaled(queue, FloatRect{position.x - 90.0f * p, position.y + 130.0f * p, w, h},
                             -(90.0f * p) / 57.2957763671875f, FloatPoint{0.0f, 0.0f},
                             Color::WithAlpha(kWhite, 1.0f - p));
        else
            rock->Draw(queue, position, kWhite);
    }
    // The rubble fades in with alpha p at the fixed point (-170, 0) once the rock has landed and
    // stopped falling.
    if (!falling && landed)
        if (auto* rubble = dynamic_cast<Animation*>(patches.Get()))
            rubble->Draw(queue, {-170.0f, 0.0f}, Color::WithAlpha(kWhite, p));
    for (const Handle<>* handle : {&emitter1, &emitter2, &emitter3})
        if (auto* emitter = dynamic_cast<ParticlesObject*>(handle->Get()))
            emitter->DrawParticles(queue);
}
} // namespace Game

Handle<Game::Rock> CreateRock()
{
    // Creates a Rock as a game object.
    return CreateObject<Game::Rock>();
}

Handle<Game::Rock> CastToRock(int32_t slot, __BaseClass__* object)
{
    // Casts the object in the slot to a Rock through CheckedCast.
    return CheckedCast<Game::Rock>(slot, object);
}
