/*
 * Runs the river patch between the two dam halves as an unpressable map object. On its first
 * update it hides the bridges, fires and treasure chests whose placement tag matches its own.
 * Update then moves a dry fade at a quarter per second toward 1 while drying and toward 0
 * otherwise. OnDamFinished, called once per finished half, credits the dam goal and starts the
 * drying when no half remains; when the fade reaches 1 the tagged objects are shown again, once.
 * Draw lays the dry picture over the level with the fade's square root as alpha.
 */
#include "game/obstacles/DambWater.h"

#include "core/Color.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/objects/CheckedCast.h"
#include "game/obstacles/Bridge.h"
#include "game/obstacles/Fire.h"
#include "game/presentation/Animation.h"
#include "game/quests/TreasureChest.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Game
{
namespace
{
bool SameTag(const GameObjectEditor* a, const GameObjectEditor* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    // Tags match only when both records exist and their lengths and bytes are equal; a missing
    // record never matches.
    return a->tag.Length() == b->tag.Length() && std::memcmp(a->tag.CStr(), b->tag.CStr(), size_t(a->tag.Length())) == 0;
}
} // namespace

DambWater::DambWater()
{
    Init();
}

void DambWater::Init()
{
    waterImage = ImageOrBlank("data\\images\\levels\\level_05\\patches_05l_04");
    dryImage = ImageOrBlank("data\\images\\levels\\level_05\\patches_05l_04(tmp)");
    layer = -1;
    dryFade = 0.0f;
    goalLink = LevelGoalItem(87);
    TutorialDoneWhenEmpty = true;
    hittable = glowOnHover = false;
    NormalSelectable = false;
    // Two halves must report before the river starts drying.
    damsRemaining = 2;
    drying = false;
    started = false;
    dried = false;
}

void DambWater::OnDamFinished()
{
    // The first report takes the count from 2 to 1 and returns; the second reaches 0 and starts
    // drying. Later reports pass this test as well.
    if (--damsRemaining > 0)
        return;
    drying = true;
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
    {
        Level* level = CurrentLevel();
        // The goal's progress is credited from the main building's handle, or from an empty handle
        // when there is no level.
        goal->AddProgressFrom(1, level != nullptr ? level->mainBuilding : Handle<>());
    }
    goalLink = Handle<>();
}

void DambWater::ShowLinkedObjects(bool shown)
{
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        const Handle<> object = level->objects.ItemAt(i);
        if (Handle<Bridge> bridge = CastToBridge(object.Slot(), object.Get()); bridge.Get() != nullptr)
        {
            if (SameTag(bridge->placementRecord, placementRecord))
            {
                // Only a broken working bridge takes a press again: one that stands, or scenery,
                // must not order a repair.
                const bool decor = bridge->placementRecord != nullptr && bridge->placementRecord->decor;
                // E.g. a broken bridge (repair 0, footprint 0) that is not scenery becomes
                // pressable when shown; a repaired or decor bridge is only made visible and
                // hittable.
                const bool pressable =
                    shown && !decor && bridge->repairProgress == 0.0f && bridge->footprintState == 0;
                bridge->visible = shown;
                bridge->glowOnHover = pressable;
                bridge->NormalSelectable = pressable;
                bridge->hittable = shown;
            }
        }
        else if (Handle<Fire> fire = CastToFire(object.Slot(), object.Get()); fire.Get() != nullptr)
        {
            if (SameTag(fire->placementRecord, placementRecord))
            {
                // A fire is taken in or out of play together with its hit, glow and press flags.
                fire->inPlay = shown;
                fire->glowOnHover = shown;
                fire->NormalSelectable = shown;
                fire->hittable = shown;
            }
        }
        else if (Handle<TreasureChest> chest = CastToTreasureChest(object); chest.Get() != nullptr)
        {
            // A chest keeps its own hit and glow flags.
            if (SameTag(chest->placementRecord, placementRecord))
            {
                chest->visible = shown;
                chest->NormalSelectable = shown;
            }
        }
    }
}

void DambWater::Update(float dt)
{
    // Hidden before the player can act.
    if (!started)
    {
        ShowLinkedObjects(false);
        started = true;
    }
    // At 0.25 per second a full dry takes four seconds: dt 0.016 adds 0.004, and the fade is
    // clamped to 0..1.
    dryFade = std::clamp(dryFade + (drying ? dt : -dt) * 0.25f, 0.0f, 1.0f);
    // While the river is not drying the fade stays at 0, so the first update switches the
    // footprint to 1, once, and refreshes the map.
    if (!drying && footprintState == 0 && dryFade <= 0.25f)
    {
        footprintState = 1;
        if (LevelMap* map = CurrentLevelMap())
            map->Refresh(true, false);
    }
    // Everything of the tag comes back as the dry patch becomes fully opaque, once.
    if (std::sqrt(dryFade) >= 1.0f && !dried)
    {
        // The dried flag keeps ShowLinkedObjects(true) from running again on later updates.
        dried = true;
        ShowLinkedObjects(true);
    }
}

void DambWater::UpdateBounds()
{
    SetBoundsFromImage(*this, waterImage.Get());
}

void DambWater::Draw(RenderQueue& queue)
{
    Animation* dry = dryImage.Get();
    if (dry == nullptr || dry->resource.Get() == nullptr || placementRecord == nullptr)
        return;
    // The square root lifts early alpha: a fade of 0.25 draws at 0.5 opacity.
    dry->Draw(queue, {float(placementRecord->x), float(placementRecord->y)},
              Color::WithAlpha(Color{{255, 255, 255, 255}}, std::sqrt(dryFade)));
}

void DambWater::Detach(Handle<> screen)
{
    if (Level* level = CurrentLevel())
    {
        // Road pits and build places are rechecked for overlaps while the river is still attached,
        // before the base detach.
        level->CheckRoadPitOverlaps();
        level->CheckBuildPlaceOverlaps();
    }
    // The ring and icons the map object put on the screen go with it.
    MapObject::Detach(screen);
}
} // namespace Game

Handle<Game::DambWater> CreateDambWater()
{
    return CreateObject<Game::DambWater>();
}

Handle<Game::DambWater> CastToDambWater(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::DambWater>(slot, object);
}
