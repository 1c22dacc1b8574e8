/*
 * Implements the build plot. At construction it reads the placement record, loads its ground, snow
 * and stone images, creates a sign and an arrow hint, and may put a finished starting building on
 * it. A bought building goes through PlaceBuilding: the place checks the level's resources and
 * workers, links the building, and starts construction with OnBuildingBuilt as the completion
 * callback. Update fades the plot and sign and moves the arrow and sign to the placement point. A
 * click either opens the shop for this place or, when the place is unreachable, plays the refusal
 * feedback. WorkTimer below zero marks the place as idle.
 */
#include "game/buildings/BuildPlace.h"

#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/units/ActiveObject.h"
#include "game/buildings/DruidHut.h"
#include "game/buildings/FoodFactory.h"
#include "game/buildings/FoodFactory2.h"
#include "game/buildings/FoodFactory3.h"
#include "game/buildings/House.h"
#include "game/buildings/MainBuilding.h"
#include "game/buildings/StoneFactory.h"
#include "game/buildings/StoneFactory2.h"
#include "game/buildings/WaterFactory.h"
#include "game/buildings/WaterFactory2.h"
#include "game/buildings/WoodFactory.h"
#include "game/buildings/WoodFactory2.h"
#include "game/gui/InfoIcon.h"
#include "game/hud/ArrowIcon.h"
#include "game/hud/GUI.h"
#include "game/hud/ShopDialog.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectSelection.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/SettingsViews.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"

#include <algorithm>

namespace Game
{
namespace
{
// Opaque-white colour with the alpha clamped to 0..1, so an alpha of 0.5 gives 127 and 1.4 gives
// 255.
Color White(float alpha)
{
    return Color{255, 255, 255, uint8_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)};
}

// The building a "Building" value names at level load; none for the values that name nothing.
Handle<BuildingObject> MakeStartBuilding(int32_t value, bool burning)
{
    const int32_t plain = value >= 14 && value <= 26 ? value - 13 : value;
    const uint8_t fire = burning ? 1 : 0;
    if (plain >= 1 && plain <= 6)
        return CreateHouse(plain - 1, fire);
    switch (plain)
    {
    case 7:
        return CreateFoodFactory(fire);
    case 8:
        return CreateWoodFactory(fire);
    case 9:
        return CreateStoneFactory();
    case 10:
        return CreateFoodFactory2();
    case 11:
        return CreateWoodFactory2();
    case 12:
        return CreateStoneFactory2();
    case 13:
        return CreateDruidHut();
    case 1000:
        return CreateWaterFactory();
    case 1001:
        return CreateFoodFactory3();
    case 1002:
        return CreateWaterFactory2();
    default:
        return Handle<BuildingObject>();
    }
}

// Placements with these values get no plot image in Draw, and their building is forced unbroken in
// Init.
bool IsWell(int32_t value)
{
    return value == 1000 || value == 1002;
}

// Tests the placement's tag; the result is copied into each building attached here.
bool Shakes(const GameObjectEditor* placement)
{
    return placement != nullptr && PoolString::Equals(placement->tag, PoolString("shake"));
}
} // namespace

BuildPlace::BuildPlace(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

// Init runs whether or not there is a placement record; without one, no starting building is made
// and the arrow is never shown.
void BuildPlace::Init(ObjectEditor* prototype, GameObjectEditor* placement)
{
    Level* level = CurrentLevel();
    if (level != nullptr && level->levelNumber == 29)
    {
        drawOffsetSet = true;
        drawOffset = 7900.0f;
    }
    editorRecord = prototype;
    placementRecord = placement;
    // Back-links the placement record to the prototype it was made from.
    if (placement != nullptr)
        placement->prototype = prototype;
    DemolishSelectable = false;
    groundImage = MakeAnimation("data\\images\\objects\\buildings\\buildingplace\\ground");
    snowImage = MakeAnimation("data\\images\\objects\\buildings\\buildingplace\\snow");
    stoneImage = MakeAnimation("data\\images\\objects\\buildings\\buildingplace\\stone");
    table = CreateAnimationObject(PoolString("data\\images\\objects\\buildings\\buildingplace\\table"));
    free = true;
    holdsBroken = false;
    // A starting building is complete from the first frame: buildProgress and builtFade are both
    // 1, so it neither waits for workers nor fades in.
    if (placement != nullptr)
    {
        const int32_t value = placement->building;
        Handle<BuildingObject> building = MakeStartBuilding(value, placement->burning);
        if (building.Get() != nullptr)
        {
            // The shifted range 14–26 marks the broken variant of the same building.
            if (value >= 14 && value <= 26)
                building->SetBroken(true);
            else if (IsWell(value))
                building->SetBroken(false);
            if (building->placementRecord != nullptr)
                building->placementRecord->burning = placement->burning;
            building->buildProgress = 1.0f;
            // Attaching comes before the generation-time bonus, so the building is registered with
            // the level and its bounds are set first.
            AttachBuilding(building);
            // Only houses and the main building carry the placement's deltaRefreshTime into their
            // generation timer.
            if (dynamic_cast<House*>(building.Get()) != nullptr || dynamic_cast<MainBuilding*>(building.Get()) != nullptr)
                building->generationTime += placement->deltaRefreshTime;
            building->builtFade = 1.0f;
        }
    }
    layer = -8;
    tableFade = 1.0f;
    enableFade = 1.0f;
    enabled = true;
    arrow = CreateArrowIcon();
    // Settings wrap the global metadata entry; the arrow offset used in SetEnabled and Update
    // comes from here.
    settings = CreateMetadataBuildPlaceSettings(&MetadataNative::gMetadata.Objects.OtherSettings.BuildPlace);
}

// A handle that is not a building is ignored and leaves the place free.
void BuildPlace::AttachBuilding(Handle<> handle)
{
    auto* building = dynamic_cast<BuildingObject*>(handle.Get());
    if (building == nullptr)
        return;
    // The building finds its place through this handle; repair, demolition and cleanup reach the
    // plot through it.
    building->place = Handle<>::FromIndex(ownHandle);
    building->shakes = Shakes(placementRecord);
    if (Level* level = CurrentLevel())
    {
        level->AddObject(Handle<GameObject>::FromIndex(handle.Slot()));
        level->RegisterObject(handle);
    }
    building->UpdateBounds();
    free = false;
    // A burning or burnt building is always stored as broken, whatever its own flag said.
    if (!building->burning && !building->burnt)
    {
        holdsBroken = building->broken;
    }
    else
    {
        building->SetBroken(true);
        holdsBroken = true;
    }
    // The building now takes the clicks, so the plot stops glowing and selecting.
    glowOnHover = false;
    NormalSelectable = false;
    // The walk map is refreshed because the place is no longer empty.
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

// The cost and worker checks use set 0 only. AttachBuilding runs before StartBuild so the
// building's bounds are current when construction blocks the hyena waypoints under it.
bool BuildPlace::PlaceBuilding(Handle<> handle)
{
    auto* building = dynamic_cast<BuildingObject*>(handle.Get());
    Level* level = CurrentLevel();
    if (building == nullptr || level == nullptr || !level->HasResources(building->Info, 0) ||
        !level->HasWorkers(building->Info, 0))
        return false;
    AttachBuilding(handle);
    building->onBuilt = MakeCallback<BuildPlace, &BuildPlace::OnBuildingBuilt>(Handle<>::FromIndex(ownHandle));
    building->StartBuild();
    // WorkTimer 0 marks the place as busy, so OnActivate gives no feedback until the build ends
    // and resets it.
    WorkTimer = 0.0f;
    building->shakes = Shakes(placementRecord);
    return true;
}

// Marks the place idle again before passing the building on to the listener, if one is set.
void BuildPlace::OnBuildingBuilt(Handle<> building)
{
    WorkTimer = -1.0f;
    if (onBuildingBuilt.IsSet())
        onBuildingBuilt.Invoke(building);
}

// Returns the place to its empty state and shows its selection ring again.
void BuildPlace::Release()
{
    free = true;
    holdsBroken = false;
    NormalSelectable = true;
    glowOnHover = true;
    WorkTimer = -1.0f;
    if (Selection.Get() != nullptr)
        Selection->hidden = false;
}

// Disabling takes effect at once at half opacity, while re-enabling fades up in Update. The arrow
// appears only on a change from disabled to enabled, on a free place whose hint is not already
// shown.
void BuildPlace::SetEnabled(bool on)
{
    const bool was = enabled;
    enabled = on;
    if (!on)
    {
        enableFade = 0.5f;
        return;
    }
    auto* hint = dynamic_cast<ArrowIcon*>(arrow.Get());
    if (!was && free && hint != nullptr && !hint->shown && placementRecord != nullptr)
    {
        const IntPoint offset = settings.Get() != nullptr ? settings->native->ArrowOffset : IntPoint{};
        hint->Show(1.0f, FloatPoint{float(placementRecord->x + offset.x), float(placementRecord->y + offset.y)});
    }
}

// The arrow and sign are separate screen objects, so they must join and leave the screen together
// with the place.
void BuildPlace::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    if (auto* target = dynamic_cast<GameScreen*>(screen.Get()))
    {
        target->AddObject(Handle<GameObject>::FromIndex(arrow.Slot()));
        target->AddObject(Handle<GameObject>::FromIndex(table.Slot()));
    }
}

void BuildPlace::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    if (auto* target = dynamic_cast<GameScreen*>(screen.Get()))
    {
        target->RemoveObject(arrow);
        target->RemoveObject(table);
    }
}

// The size comes from the ground image even when the snow or stone image is drawn.
void BuildPlace::UpdateBounds()
{
    if (placementRecord != nullptr)
    {
        x = float(placementRecord->x);
        y = float(placementRecord->y);
    }
    if (groundImage.Get() != nullptr && groundImage->resource.Get() != nullptr)
    {
        width = groundImage->resource->box.width;
        height = groundImage->resource->box.height;
    }
}

void BuildPlace::Update(float dt)
{
    // Fades at one unit per second within 0.5..1, so a re-enabled place reaches full opacity 0.5 s
    // after being at half.
    enableFade = std::clamp(enabled ? enableFade + dt : enableFade - dt, 0.5f, 1.0f);
    // The sign fades in at two units per second while the place is free (0 to 1 in 0.5 s) and
    // disappears at once when it is occupied.
    tableFade = free ? std::min(1.0f, tableFade + 2.0f * dt) : 0.0f;
    const FloatPoint at = placementRecord != nullptr ? FloatPoint{float(placementRecord->x), float(placementRecord->y)}
                                                      : FloatPoint{x, y};
    if (enabled)
    {
        if (Selection.Get() != nullptr)
        {
            Selection->hidden = !hovered;
            // Ring state 0 for a reachable place, otherwise 2.
            Selection->state = reachable ? 0 : 2;
        }
        if (auto* hint = dynamic_cast<GameObject*>(arrow.Get()))
        {
            const IntPoint offset = settings.Get() != nullptr ? settings->native->ArrowOffset : IntPoint{};
            hint->x = at.x + float(offset.x);
            hint->y = at.y + float(offset.y);
        }
        MapObject::Update(dt);
    }
    else
    {
        // A disabled place skips the MapObject update and cannot be hit or glow.
        hittable = false;
        glowOnHover = false;
    }
    if (auto* sign = dynamic_cast<AnimationObject*>(table.Get()))
    {
        sign->x = at.x;
        sign->y = at.y;
        sign->colour = White(tableFade);
    }
}

// A reachable place opens the shop bound to itself; any other click gets the refusal feedback. In
// both cases a shown arrow is dismissed.
void BuildPlace::OnMouseDown(const FloatPoint&, int32_t)
{
    if (reachable)
    {
        Level* level = CurrentLevel();
        auto* gui = level != nullptr ? dynamic_cast<GUI*>(level->panel.Get()) : nullptr;
        if (auto* shop = gui != nullptr ? dynamic_cast<ShopDialog*>(gui->shopDialog.Get()) : nullptr)
        {
            shop->buildPlace = Handle<>::FromIndex(ownHandle);
            shop->Open();
        }
    }
    else
    {
        OnActivate();
    }
    if (auto* hint = dynamic_cast<ArrowIcon*>(arrow.Get()); hint != nullptr && hint->shown)
        hint->shown = 0;
}

void BuildPlace::StartAction() {}

// Windows are hidden first. Feedback is given only while the place is idle (WorkTimer below zero)
// or exactly finished (1).
void BuildPlace::OnActivate()
{
    HideWindows();
    if (!(WorkTimer < 0.0f || WorkTimer == 1.0f))
        return;
    if (auto* no = dynamic_cast<InfoIcon*>(NoIcon.Get()))
        no->Show(0.0f);
    drawOffsetSet = true;
    drawOffset = 10.0f;
    if (WrongClickSound.Get() != nullptr)
        WrongClickSound->PlayAt(x, false);
    // A reachable place stops after the shake and sound. An unreachable one also shows the worker
    // path and speaks.
    if (reachable)
        return;
    ShowWorkerPath();
    // The voice is not restarted while the previous one still plays; a new one is registered with
    // the ambience voices.
    if (noPathVoice.Get() != nullptr && noPathVoice->IsPlaying())
        return;
    if (ResourceTableRef<SoundResource> voice = GetSound(PoolString("worker_no_path")); voice.Get() != nullptr)
    {
        noPathVoice = voice->Play(false);
        if (gGame != nullptr)
            if (auto* ambience = dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()))
                ambience->voices.Append(noPathVoice);
    }
}

// Places without a record, and well placements, draw no plot. Snow takes precedence over stone,
// and stone over ground, all tinted by enableFade.
void BuildPlace::Draw(RenderQueue& queue)
{
    if (placementRecord == nullptr || IsWell(placementRecord->building))
        return;
    Animation* plot = placementRecord->snow    ? snowImage.Get()
                      : placementRecord->stone ? stoneImage.Get()
                                               : groundImage.Get();
    if (plot != nullptr)
        plot->Draw(queue, FloatPoint{float(placementRecord->x), float(placementRecord->y)}, White(enableFade));
}
} // namespace Game

// Builds a place through the generic object factory, which runs Init through the constructor.
Handle<Game::BuildPlace> CreateBuildPlace(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::BuildPlace>(editorRecord, placement);
}
