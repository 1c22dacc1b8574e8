/*
 * Sets up the druid hut: its prototype and placement records, snow and moss images, info row and
 * metadata. Settle puts the hut in the level's druidHuts list once and creates a druid only while
 * the hut has none. Settle runs from Attach for a complete, intact hut and again from OnBuilt.
 * OnDemolished undoes both by dropping the hut from the list and clearing the druid's link back to
 * it. Update makes the hut glow and be selectable only while it is broken.
 */
#include "game/buildings/DruidHut.h"

#include "game/app/Game.h"
#include "game/units/ActiveObject.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/BuildingViews.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/types/KindEditors.h"
#include "game/units/Druid.h"

namespace Game
{
DruidHut::DruidHut()
{
    Init();
}

void DruidHut::Init()
{
    ObjectEditor* prototype = DruidHutEditor::GetOrCreate(PoolString("Objects\\Buildings\\DruidHut"));
    GameObjectEditor* placement = GetGameObjectEditor(PoolString("Objects\\Building\\DruidHut"));
    editorRecord = prototype;
    placementRecord = placement;
    // The placement record is pointed back at the prototype only when the record exists.
    if (placement != nullptr)
        placement->prototype = prototype;
    snowImage = MakeAnimation("data\\images\\objects\\buildings\\druidhut\\snow");
    mossImage = MakeAnimation("data\\images\\objects\\buildings\\druidhut\\moss");
    InfoKey = PoolString("druid hut info");
    Info = gGame != nullptr ? gGame->objects.FindRow("druid hut") : nullptr;
    hutMeta = CreateMetadataDruidHut(&MetadataNative::gMetadata.Objects.Buildings.DruidHut);
    look = hutMeta->GetBuildingFields();
    PrepareEffects(prototype, placement);
    Level* level = CurrentLevel();
    // On level number 40 hutFlag is set, and StartAction then ignores clicks on the hut.
    if (level != nullptr && level->levelNumber == 40)
        hutFlag = true;
}

void DruidHut::Settle(FloatPoint at, bool lessAnchor)
{
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    // The level's list and the new druid both get a handle rebuilt from ownHandle.
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    if (level->druidHuts.IndexOf(self) < 0)
        level->druidHuts.Append(self);
    // A druid slot above 0 stops here, so repeated Attach and OnBuilt calls never create a second
    // druid.
    if (druid.Slot() > 0)
        return;
    Handle<Druid> made = CreateHutDruid(self);
    // With lessAnchor the druid's hot spot lands on the point: at (100, 200) with a hot spot of
    // (10, 30), the druid gets x 90 and y 170.
    const FloatPoint anchor = lessAnchor ? made->GetHotSpot() : FloatPoint{0.0f, 0.0f};
    made->x = at.x - anchor.x;
    made->y = at.y - anchor.y;
    druid = made;
    level->AddObject(made);
}

void DruidHut::Attach(Handle<> screen)
{
    BuildingObject::Attach(screen);
    // A burning or burnt hut is shown broken and gets no druid.
    if (burning || burnt)
    {
        SetBroken(true);
        return;
    }
    // Only a hut with buildProgress exactly 1.0 and not broken gets past this point.
    if (broken || buildProgress != 1.0f)
        return;
    Level* level = CurrentLevel();
    const GameObjectEditor* plot = PlacePlacement();
    // On level 35 with a placement record, the druid stands on the record's raw x and y with no
    // anchor correction; everywhere else it stands at the entrance less its hot spot.
    if (level != nullptr && level->levelNumber == 35 && plot != nullptr)
        Settle(FloatPoint{float(plot->x), float(plot->y)}, false);
    else
        Settle(GetEntrancePoint(), true);
}

void DruidHut::OnBuilt()
{
    BuildingObject::OnBuilt();
    InfoKey = PoolString("druid hut info");
    AddExperience("action_build_druid_hut");
    CreditLevelGoal(54, 1, Handle<>::FromIndex(ownHandle));
    Settle(GetEntrancePoint(), true);
    PlayHere("house_finish");
    // The map is refreshed after the druid has been added to the level.
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

void DruidHut::OnDemolished()
{
    BuildingObject::OnDemolished();
    if (Level* level = CurrentLevel())
    {
        const int32_t index = level->druidHuts.IndexOf(Handle<>::FromIndex(ownHandle));
        if (index >= 0)
            level->druidHuts.RemoveAt(index);
    }
    // The druid's back-link is cleared only when the handle still holds a Druid; the hut's own
    // handle is dropped either way.
    if (auto* own = dynamic_cast<Druid*>(druid.Get()))
        own->hut = Handle<>();
    druid = Handle<>();
}

void DruidHut::StartAction()
{
    if (hutFlag)
        return;
    BuildingObject::StartAction();
}

void DruidHut::Update(float dt)
{
    BuildingObject::Update(dt);
    // Both flags are overwritten every frame after the base update, so they follow broken alone.
    glowOnHover = broken;
    NormalSelectable = broken;
}

void DruidHut::Draw(RenderQueue& queue)
{
    BuildingObject::Draw(queue);
    DrawDecorations(queue);
    DrawIce(queue);
}
} // namespace Game

Handle<Game::DruidHut> CreateDruidHut()
{
    return CreateObject<Game::DruidHut>();
}

Handle<Game::Druid> CreateHutDruid(const Handle<>& hut)
{
    return CreateDruid(hut);
}
