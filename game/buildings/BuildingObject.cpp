/*
 * Gives every player building its shared per-frame behaviour: heat turning into smoke and fire,
 * ice freezing and thawing, click and glow flags, the info icons, build dust, the work progress
 * bar and goal credit. It also draws the look rising out of its site, the ruin and the snow, moss
 * and ice overlays. The constructor's Init sets the defaults, and a subclass must call
 * PrepareEffects before Attach, because Attach hands the effect, bar and icon objects to the
 * screen. Attach moves the building onto its own copy of the placement record, and Detach points
 * it back at the level's record. Update runs UpdateFire before MapObject::Update and then puts the
 * smoulder lock back, because the base update can change the click flags.
 */
#include "game/buildings/BuildingObject.h"

#include "core/Random.h"
#include "game/app/Game.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/app/StartTables.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/Factory.h"
#include "game/buildings/MainBuilding.h"
#include "game/buildings/WaterFactory.h"
#include "game/buildings/WaterFactory2.h"
#include "game/gui/AnimatedInfoIcon.h"
#include "game/gui/InfoIcon.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalsPanel.h"
#include "game/gui/ProgressBar.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/units/ActiveObject.h"
#include "game/metadata/views/PresentationViews.h"
#include "game/objects/CheckedCast.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game
{
namespace
{
// The alpha is clamped to 0..1 and scaled into the byte, so 0.5 gives 127 because the cast
// truncates 127.5, and values outside the range give 0 or 255.
Color FadedWhite(float alpha)
{
    return Color{255, 255, 255, uint8_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)};
}

// Null when there is no game or when the current screen is not a GameScreen, so callers must check
// before projecting points.
GameScreen* CurrentScreen()
{
    return gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
}

// The editor record is looked up by its name, and drawsItself is passed on unchanged to the
// particles object.
Handle<ParticlesObject> Effect(const char* file, const std::string& record, uint8_t drawsItself)
{
    return MakeParticlesObject(file, GetGameObjectEditor(PoolString(record.c_str())), drawsItself);
}

// An empty handle is ignored, and only a started effect is stopped, so switching off an idle
// effect does nothing.
void Run(const Handle<ParticlesObject>& effect, bool on)
{
    if (effect.Get() == nullptr)
        return;
    if (on)
        effect->Start(0.0f);
    else if (effect->started)
        effect->Stop(true);
}

// Through the offset: the effect's update works its position out from the offset and its record.
void Place(const Handle<ParticlesObject>& effect, FloatPoint at)
{
    if (effect.Get() == nullptr)
        return;
    effect->offsetX = at.x;
    effect->offsetY = at.y;
}

// Missing animations or resources give an empty rect, so the callers' centring sums fall back to
// zero size and offset.
FloatRect FrameBox(const Handle<Animation>& animation)
{
    if (animation.Get() == nullptr || animation->resource.Get() == nullptr)
        return FloatRect{};
    return animation->resource->box;
}

// The int cast truncates toward zero, so -1.5 becomes -1 and not -2; drawing then lands on whole
// pixels.
FloatPoint Truncated(float x, float y)
{
    return FloatPoint{float(int32_t(x)), float(int32_t(y))};
}
} // namespace

// The channel is kept only when both the game and the channel exist and the manager really is an
// AmbientSoundManager; otherwise it is silently dropped.
void BuildingObject::KeepChannel(const ChannelRef& channel)
{
    if (gGame == nullptr || channel.Get() == nullptr)
        return;
    if (auto* ambience = dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()))
        ambience->voices.Append(channel);
}

void BuildingObject::PlayHere(const char* name)
{
    // A name with no sound plays nothing, and the sound is placed at the building's x.
    ResourceTableRef<SoundResource> sound = GetSound(PoolString(name));
    if (sound.Get() != nullptr)
        KeepChannel(sound->PlayAt(x, false));
}

GameObjectEditor* BuildingObject::PlacePlacement() const
{
    // A place that is not a GameObject counts as no place.
    auto* plot = dynamic_cast<GameObject*>(place.Get());
    return plot != nullptr ? plot->placementRecord : nullptr;
}

bool BuildingObject::OnSnow() const
{
    const GameObjectEditor* plot = PlacePlacement();
    // A snow flag on either the place's record or the building's own record is enough.
    return (plot != nullptr && plot->snow) || (placementRecord != nullptr && placementRecord->snow);
}

bool BuildingObject::OnMoss() const
{
    const GameObjectEditor* plot = PlacePlacement();
    return (plot != nullptr && plot->moss) || (placementRecord != nullptr && placementRecord->moss);
}

FloatPoint BuildingObject::AnchorPoint() const
{
    const FloatPoint hot = GetHotSpot();
    return FloatPoint{x + hot.x, y + hot.y};
}

FloatPoint BuildingObject::PlacementPosition() const
{
    // Both records are optional, and with neither the result is the origin. For example, placement
    // (10,5) on a place at (100,200) gives (110,205).
    FloatPoint at{0.0f, 0.0f};
    if (placementRecord != nullptr)
        at = FloatPoint{float(placementRecord->x), float(placementRecord->y)};
    if (const GameObjectEditor* plot = PlacePlacement())
    {
        at.x += float(plot->x);
        at.y += float(plot->y);
    }
    return at;
}

FloatPoint BuildingObject::GetEntrancePoint() const
{
    FloatPoint point = PlacementPosition();
    // Only the first worker point is used, and without any worker point the entrance is the plain
    // placement position.
    if (editorRecord != nullptr && editorRecord->workerPoints.Count() > 0)
    {
        point.x += float(editorRecord->workerPoints.ItemAt(0).x);
        point.y += float(editorRecord->workerPoints.ItemAt(0).y);
    }
    return point;
}

BuildingObject::BuildingObject()
{
    Init();
}

BuildingObject::~BuildingObject() = default;

void BuildingObject::Init()
{
    // fireproof starts true, so PrepareEffects skips the fire setup and Update skips UpdateFire
    // unless a subclass clears the flag before calling PrepareEffects.
    buildSpots = 1;
    broken = false;
    frozen = false;
    ice = 0.0f;
    fireproof = true;
    burning = false;
    fireLevel = 0.0f;
    coolDown = 2.0f;
    coolDownTime = 2.0f;
    lastHeat = -1.0f;
    smokeFading = 0.0f;
    smokeTime = 0.0f;
    burnt = false;
    fireSpan = 4.0f;
    shakes = false;
    hutFlag = false;
    clock = 0.0f;
    buildProgress = 0.0f;
    // Every building moves the shared sequence on by three.
    RandomStep();
    RandomStep();
    RandomStep();
}

void BuildingObject::PrepareEffects(ObjectEditor*, GameObjectEditor*)
{
    // Both parameters are ignored; everything comes from the building's own fields.
    buildProgress = 0.0f;
    goalCreditPending = false;
    demolishing = false;
    // Both modes' clickable flags: without the demolition one no building could be demolished.
    NormalSelectable = true;
    DemolishSelectable = true;
    glowOnHover = true;
    WorkIcon = ImageOrBlank("data\\images\\gui\\icons\\builds_load");
    // The bar starts at 0 on layer 4; Update positions it and shows it only while a job's timer is
    // positive.
    Handle<ProgressBar> bar = CreateProgressBar("data\\images\\gui\\progress_bar\\work_progress_bar\\", 0);
    bar->SetValue(0.0f);
    bar->layer = 4;
    progressBar = bar;
    buildDust.Clear();
    // One spot uses the bare record name, while several spots get numbered records: three spots
    // give Particles0, Particles1 and Particles2.
    for (int32_t i = 0; i < buildSpots; ++i)
    {
        std::string record = "Objects\\BuildDust\\Particles";
        if (buildSpots != 1)
            record += std::to_string(i);
        buildDust.Append(Effect("data\\particles\\build_dust.pyro", record, 1));
    }
    boostParticles = Effect("data\\particles\\bonus_work_buildings.pyro", "Objects\\Building\\BoostParticles", 1);
    upgradeBurst = Effect("data\\particles\\upgrade_completed.pyro", "Objects\\UpgradeCompleted\\Particles", 0);
    upgradeSound = SoundRef(GetSound(PoolString("building_upgrade_completed")).Get());
    factoryProgress = 0.0f;
    hoverFade = 0.0f;
    builtFade = 0.0f;
    ice = 0.0f;
    // The placement stays with the level until Attach makes the copy.
    rememberedPlacement = nullptr;
    iceImage = MakeAnimation("data\\images\\objects\\buildings\\woodfactory1\\ice");
    meltWater1 = Effect("data\\particles\\river_1.pyro", "Objects\\BuildDust\\IceWater1", 1);
    meltWater2 = Effect("data\\particles\\river_1.pyro", "Objects\\BuildDust\\IceWater2", 1);
    meltWater3 = Effect("data\\particles\\river_1.pyro", "Objects\\BuildDust\\IceWater3", 1);
    meltingIcon = CreateMeltingIcon();
    // A fireproof building returns here, so its burn and smoke effects, fire image and heat are
    // never set up and stay empty.
    if (fireproof)
        return;
    // The info key names the records: "house1 info" gives "Objects\house1_info\burn".
    std::string key(InfoKey.CStr(), size_t(InfoKey.Length()));
    std::replace(key.begin(), key.end(), ' ', '_');
    burnParticles = Effect("data\\particles\\burn_tree.pyro", "Objects\\" + key + "\\burn", 0);
    smokeParticles = Effect("data\\particles\\smoke_tree.pyro", "Objects\\" + key + "\\smoke", 0);
    PoolString imageName;
    if (look.Get() != nullptr)
        imageName = look->native->Image.Path;
    // A look without its burnt picture draws no burnt look.
    const PoolString fireName = PoolString::Concat(imageName, PoolString("_fire"));
    // The fire image is made only when an animation of that name exists, so Draw's cross-fade then
    // shows the plain look alone.
    if (GetAnimation(fireName))
        fireImage = CreateNamedAnimation(fireName);
    heat = 0.0f;
}

bool BuildingObject::CanRepair()
{
    return true;
}

bool BuildingObject::IsIdle()
{
    return true;
}

float BuildingObject::GetGenerationProgress()
{
    return 0.0f;
}

void BuildingObject::SetBroken(bool flag)
{
    // Once the info key contains "broken" the call returns at once, and this check also keeps the
    // prefix from being added twice.
    if (InfoKey.Find(PoolString("broken")) >= 0)
        return;
    // While the building is burning or burnt the flag argument is ignored. The key still takes the
    // prefix when burnt and no longer burning, so "house1" becomes "broken house1".
    if (!burning && !burnt)
        broken = flag;
    if (broken || (burnt && !burning))
        InfoKey = PoolString::Concat(PoolString("broken "), InfoKey);
}

bool BuildingObject::IsBroken()
{
    if (!burning && !burnt)
        return broken;
    // During a fire SetBroken(true) leaves the broken field alone; it only prefixes the key once
    // the fire is out.
    SetBroken(true);
    return true;
}

bool BuildingObject::IsFrozen() const
{
    // A thawing building counts as frozen until its ice falls to 0.25; at the thaw rate of 0.05
    // per second from full ice that takes 15 seconds.
    return frozen || ice > 0.25f;
}

void BuildingObject::SetBurning(bool on)
{
    if (fireproof || burning == on)
        return;
    // Heat restarts from zero on both switches, and the info row is swapped before the particles
    // change.
    heat = 0.0f;
    SwitchFireRow(on);
    if (on)
    {
        // Smoke gives way to flames. burnt is set here and is not cleared when the fire goes out,
        // which keeps the full fire look in UpdateFire.
        Run(smokeParticles, false);
        Run(burnParticles, true);
        burnt = true;
        burning = true;
        return;
    }
    burning = false;
    NoteLevelFireOut();
}

void BuildingObject::SwitchFireRow(bool on)
{
    if (gGame == nullptr || Info == nullptr)
        return;
    static constexpr const char* kPairs[4][2] = {{"house1", "house1_fire"},
                                                 {"house2", "house2_fire"},
                                                 {"woodfactory1", "woodfactory1_fire"},
                                                 {"foodfactory1", "foodfactory1_fire"}};
    for (const auto& pair : kPairs)
    {
        // The on flag picks the direction, normal to fire row or back. Info changes only if it
        // currently equals that row; a row that is not found, or any other row, leaves Info as it
        // was.
        ObjectInfo* from = gGame->objects.FindRow(pair[on ? 0 : 1]);
        if (from != nullptr && from == Info)
        {
            Info = gGame->objects.FindRow(pair[on ? 1 : 0]);
            return;
        }
    }
}

void BuildingObject::UpdateFire(float dt)
{
    // h is the heat above the placement's burn resistance, capped at fireSpan while burning or
    // past it. With resistance 3, span 4 and heat 5, h is 2, fireLevel is 0.5 and the building
    // smoulders.
    const float resistance = placementRecord != nullptr ? float(placementRecord->timerBurning) : 0.0f;
    float h = heat - resistance;
    if (burning || h > fireSpan)
        h = fireSpan;
    // fireLevel is recomputed only while no job timer runs, so during watering or repair it holds
    // its last value.
    if (WorkTimer <= 0.0f)
        fireLevel = (h > 0.0f && h <= fireSpan) ? h / fireSpan : 0.0f;
    const bool smouldering = fireLevel > 0.0f && fireLevel < 1.0f;
    hittable = !smouldering;
    glowOnHover = !smouldering;
    if (burnt && WorkTimer <= 0.0f)
        fireLevel = 1.0f;
    const bool smokeRuns = smokeParticles.Get() != nullptr && smokeParticles->started;
    // With smokeFading set, running smoke is stopped after half of fireSpan, which is 2 seconds
    // with the default span of 4.
    if (smokeFading != 0.0f && smokeRuns)
    {
        smokeTime += dt;
        if (smokeTime > fireSpan * 0.5f)
        {
            Run(smokeParticles, false);
            smokeFading = 0.0f;
            smokeTime = 0.0f;
        }
    }
    if (!burning && heat > 0.0f)
    {
        // Smoke starts once heat is within one span below the resistance, and fire starts one span
        // above it. With resistance 3 and span 4, any positive heat smokes and heat 7 ignites.
        if (heat > resistance - fireSpan)
            Run(smokeParticles, true);
        if (heat >= resistance + fireSpan)
            SetBurning(true);
    }
    else if (burning || smokeFading == 0.0f)
    {
        Run(smokeParticles, false);
    }
    // The countdown runs only while heat stays unchanged and non-zero. Heat that stops growing for
    // coolDownTime (2 s by default) drops to zero and its smoke stops.
    if (heat == lastHeat && heat != 0.0f)
        coolDown -= dt;
    else
        coolDown = coolDownTime;
    if (coolDown <= 0.0f)
    {
        heat = 0.0f;
        Run(smokeParticles, false);
    }
    lastHeat = heat;
    // Both fire effects are centred on the building's box; draw order is set only when the effect
    // and the building both have placement records.
    const FloatPoint centre{x + width * 0.5f, y + height * 0.5f};
    const Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
    for (const Handle<ParticlesObject>* effect : {&burnParticles, &smokeParticles})
    {
        if (effect->Get() == nullptr)
            continue;
        Place(*effect, centre);
        if ((*effect)->placementRecord != nullptr && placementRecord != nullptr)
            (*effect)->SetDrawOrderRelative(self, 1.0f);
    }
}

void BuildingObject::UpdateIce(float dt)
{
    // Freezing adds 1 per second and thawing removes 0.05 per second, so full ice forms in 1
    // second and melts in 20.
    ice = std::clamp(frozen ? ice + dt : ice - 0.05f * dt, 0.0f, 1.0f);
}

void BuildingObject::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    glowOnHover = true;
    if (placementRecord != nullptr)
    {
        // The building keeps the level's record pointer and works on a copy, so changes made
        // during play stay off the level's data until Detach restores the pointer.
        rememberedPlacement = placementRecord;
        editorCopy = *placementRecord;
        placementRecord = &editorCopy;
    }
    auto* target = dynamic_cast<GameScreen*>(screen.Get());
    if (target == nullptr)
        return;
    // The bar and icon are added as GameObjects through their slots. A screen that is not a
    // GameScreen gets none of these parts, and the fire effects are added only for burnable
    // buildings.
    for (const Handle<>* part : {&progressBar, &meltingIcon})
        if (part->Get() != nullptr)
            target->AddObject(Handle<GameObject>::FromIndex(part->Slot()));
    if (upgradeBurst.Get() != nullptr)
        target->AddObject(upgradeBurst);
    if (!fireproof)
        for (const Handle<ParticlesObject>* effect : {&burnParticles, &smokeParticles})
            if (effect->Get() != nullptr)
                target->AddObject(*effect);
}

void BuildingObject::Detach(Handle<> screen)
{
    // The level's record is restored before the base Detach, so the base class sees the original
    // record.
    if (rememberedPlacement != nullptr)
    {
        placementRecord = rememberedPlacement;
        rememberedPlacement = nullptr;
    }
    MapObject::Detach(screen);
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
    auto* target = dynamic_cast<GameScreen*>(screen.Get());
    if (target == nullptr)
        return;
    // This mirrors Attach's additions one for one, including the fireproof check on the fire
    // effects.
    for (const Handle<>* part : {&progressBar, &meltingIcon})
        if (part->Get() != nullptr)
            target->RemoveObject(*part);
    if (upgradeBurst.Get() != nullptr)
        target->RemoveObject(upgradeBurst);
    if (!fireproof)
        for (const Handle<ParticlesObject>* effect : {&burnParticles, &smokeParticles})
            if (effect->Get() != nullptr)
                target->RemoveObject(*effect);
}

void BuildingObject::UpdateBounds()
{
    // Without a placement record the position and size are left unchanged.
    if (placementRecord == nullptr)
        return;
    FloatPoint position{float(placementRecord->x), float(placementRecord->y)};
    if (const GameObjectEditor* plot = PlacePlacement())
    {
        position.x += float(plot->x);
        position.y += float(plot->y);
        // Only a position on a place is projected through the screen; a building placed directly
        // keeps its raw record coordinates.
        if (GameScreen* screen = CurrentScreen())
            position = GameScreen::CallProjectPoint(screen, Handle<>::FromIndex(ownHandle), position);
    }
    x = position.x;
    y = position.y;
    if (look.Get() == nullptr)
        return;
    // The size follows the look's current image frame; without a look the old size stays.
    const FloatRect box = FrameBox(look->GetImage());
    width = box.width;
    height = box.height;
}

void BuildingObject::Update(float dt)
{
    // UpdateFire leaves the pointer off exactly while the building smoulders.
    bool smouldering = false;
    if (!fireproof)
    {
        UpdateFire(dt);
        smouldering = !hittable;
    }
    clock += dt;
    // The frozen state is sampled before UpdateIce, so the single frame in which ice drops to 0.25
    // is seen as a thaw.
    const bool wasIcy = IsFrozen();
    UpdateIce(dt);
    // Ice holds the clicks off and the thaw gives them back; a fire's own rule comes first. Only the
    // thaw sets the flag, so the subclasses' own reasons to refuse clicks stand.
    if (fireLevel == 0.0f)
    {
        if (IsFrozen())
            NormalSelectable = false;
        else if (wasIcy)
            NormalSelectable = true;
    }

    auto* melting = dynamic_cast<MeltingIcon*>(meltingIcon.Get());
    // Melting shows only while thawing, that is not frozen but with ice still above 0.25, and
    // never on a building that is burning or burnt.
    const bool melts = !frozen && ice > 0.25f && !burning && !burnt;
    if (melting != nullptr)
    {
        if (melts)
            melting->Show(0.0f);
        else
            melting->Hide(0.0f);
    }
    for (const Handle<ParticlesObject>* water : {&meltWater1, &meltWater2, &meltWater3})
        Run(*water, melts);

    MapObject::Update(dt);
    // The click rules of the map object must not hand the pointer back to a smouldering building.
    if (smouldering)
        hittable = glowOnHover = false;

    // Hover fades fully in or out in one sixth of a second.
    hoverFade = std::clamp(hovered ? hoverFade + 6.0f * dt : hoverFade - 6.0f * dt, 0.0f, 1.0f);
    const bool settles = buildProgress == 1.0f && !frozen && ice <= 0.25f;
    // builtFade takes 10 seconds to go from 0 to 1, and it fades back while the building is
    // unfinished, frozen or icy; the snow overlay follows it.
    builtFade = std::clamp(settles ? builtFade + dt / 10.0f : builtFade - dt / 10.0f, 0.0f, 1.0f);
    if (!broken && look.Get() != nullptr)
        if (Handle<Animation> flag = look->GetNullPhaseFlag(); flag.Get() != nullptr)
            flag->Advance(dt);

    const Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
    const FloatPoint anchor = AnchorPoint();

    // The yes and no icons stand over the place while the building on it is unfinished or broken,
    // over the building itself once it stands whole (or when it has no place).
    const auto* plot = dynamic_cast<const GameObject*>(place.Get());
    FloatPoint iconCentre = anchor;
    if (plot != nullptr && (buildProgress < 1.0f || broken))
    {
        const FloatPoint hot = plot->GetHotSpot();
        iconCentre = FloatPoint{plot->x + hot.x, plot->y + hot.y};
    }
    for (const Handle<>* icon : {&YesIcon, &NoIcon})
        if (auto* info = dynamic_cast<InfoIcon*>(icon->Get()))
        {
            const FloatRect box = FrameBox(info->image);
            // The icon's frame box is centred on iconCentre, and subtracting box.x and box.y
            // removes the image's own origin offset.
            info->x = iconCentre.x - box.width * 0.5f - box.x;
            info->y = iconCentre.y - box.height * 0.5f - box.y;
        }

    if (melting != nullptr)
    {
        melting->SetDrawOrderRelative(self, 1.0f);
        melting->Update(dt);
        // Intensity grows as the ice melts, so ice at 0.75 gives 0.25.
        melting->intensity = 1.0f - ice;
        const FloatRect box = FrameBox(melting->image);
        const IntPoint offset = look.Get() != nullptr ? look->native->ResourcesShieldOffset : IntPoint{};
        // The icon's bottom edge sits at the anchor, raised by the look's shield offset, and is
        // centred 4 px to the right.
        melting->x = anchor.x - float(offset.x) - box.width * 0.5f - box.x + 4.0f;
        melting->y = anchor.y - float(offset.y) - box.height - box.y;
    }

    UpdateBuildDust(self);

    Place(boostParticles, FloatPoint{x + width * 0.5f, y + height * 0.5f});
    if (boostParticles.Get() != nullptr)
        boostParticles->SetDrawOrderRelative(self, 1.0f);

    // The glow is off from the moment a job sets WorkTimer to 0 until it ends at -1.
    if (WorkTimer >= 0.0f)
        glowOnHover = false;

    if (auto* bar = dynamic_cast<ProgressBar*>(progressBar.Get()))
    {
        // At -1 no job runs: a bar that reached half or more snaps to full, while a lower bar
        // keeps its value (it is hidden either way).
        if (WorkTimer == -1.0f)
        {
            if (bar->value >= 0.5f)
                bar->SetValue(1.0f);
        }
        else
        {
            bar->SetValue(std::clamp(WorkTimer, 0.0f, 1.0f));
        }
        // The bar is centred on the anchor's x, 10 px above the building's top, on whole pixels.
        const float cx = float(int32_t(anchor.x));
        const float cy = float(int32_t(y - 10.0f));
        bar->x = cx - std::floor(bar->width * 0.5f);
        bar->y = cy - std::floor(bar->height * 0.5f);
        bar->shown = WorkTimer > 0.0f;
    }

    // The credit waits until the goal item becomes active, and it is given once before the pending
    // flag clears.
    if (goalCreditPending && goalItem.Get() != nullptr)
    {
        auto* item = dynamic_cast<GoalItem*>(goalItem.Get());
        if (item != nullptr && item->IsActive())
        {
            goalCreditPending = false;
            item->AddProgressFrom(1, self);
        }
    }
}

void BuildingObject::UpdateBuildDust(const Handle<GameObject>& self)
{
    auto* plot = dynamic_cast<GameObject*>(place.Get());
    // The dust sits over the place when there is one, and over the building otherwise.
    const GameObject& over = plot != nullptr ? *plot : *this;
    const FloatPoint centre{float(int32_t(over.x + over.width / 2.0f)), float(int32_t(over.y + over.height / 2.0f))};
    // A job's dust runs only while its timer is strictly between 0 and 0.9 and the building is
    // unfinished, broken or burnt.
    bool runs = WorkTimer > 0.0f && WorkTimer < 0.9f && (buildProgress < 1.0f || broken || burnt);
    Level* level = CurrentLevel();
    const int32_t number = level != nullptr ? level->levelNumber : 0;
    // quakeDamage holds when the level's quakeFlag is clear. These apply only on levels 22 to 24
    // and 45.
    const bool quakeLevel = (number >= 22 && number <= 24) || number == 45;
    const bool quakeDamage = level != nullptr && !level->quakeFlag;
    const bool isWell = dynamic_cast<WaterFactory*>(this) != nullptr || dynamic_cast<WaterFactory2*>(this) != nullptr;
    const bool isMain = dynamic_cast<MainBuilding*>(this) != nullptr;
    // During an active quake on those levels, dust also runs for factories that are not wells, and
    // for the other buildings only when they shake; level 45 always goes by shakes, and the main
    // building never takes quake dust.
    if (quakeLevel && quakeDamage && level->quakeActive && !isMain)
    {
        if (number == 45)
            runs = runs || shakes;
        else if (dynamic_cast<Factory*>(this) != nullptr)
            runs = runs || !isWell;
        else
            runs = runs || shakes;
    }
    // Wells on levels 22 to 24 never show dust while quakeDamage holds, not even for their own
    // jobs.
    if (number >= 22 && number <= 24 && quakeDamage && isWell)
        runs = false;
    for (int32_t i = 0; i < buildDust.Count(); ++i)
    {
        auto* dust = dynamic_cast<ParticlesObject*>(buildDust.ItemAt(i).Get());
        if (dust == nullptr)
            continue;
        dust->offsetX = centre.x;
        dust->offsetY = centre.y;
        dust->layer = 100;
        dust->SetDrawOrderRelative(self, 1.0f);
        if (runs)
            dust->Start(0.0f);
        else if (dust->started)
            dust->Stop(true);
    }
}

void BuildingObject::Draw(RenderQueue& queue)
{
    const FloatPoint at = Truncated(x, y);
    Handle<Animation> image = look.Get() != nullptr ? look->GetImage() : Handle<Animation>();
    if (!broken)
    {
        // An unfinished building that is not being demolished shows its site and flag under the
        // image that rises with buildProgress.
        if (buildProgress < 1.0f && !demolishing && look.Get() != nullptr)
        {
            if (Handle<Animation> site = look->GetNullPhase(); site.Get() != nullptr)
                site->Draw(queue, at, FadedWhite(1.0f));
            if (Handle<Animation> flag = look->GetNullPhaseFlag(); flag.Get() != nullptr)
                flag->Draw(queue, at, FadedWhite(1.0f));
        }
        if (image.Get() != nullptr)
        {
            // The normal and burnt looks cross-fade by fireLevel, so 0.25 draws the normal look at
            // 0.75 alpha and the burnt look at 0.25.
            image->DrawBottomPart(queue, at, buildProgress, FadedWhite(1.0f - fireLevel));
            if (!fireproof && fireImage.Get() != nullptr)
                fireImage->DrawBottomPart(queue, at, buildProgress, FadedWhite(fireLevel));
        }
    }
    else if (look.Get() != nullptr)
    {
        // A broken building draws its ruin, with the rising image over it while a job runs; while
        // demolishing, the ruin fades as buildProgress goes down.
        Handle<Animation> ruin = look->GetBroken();
        if (!demolishing)
        {
            if (ruin.Get() != nullptr)
                ruin->Draw(queue, at, FadedWhite(1.0f));
            if (WorkTimer > 0.0f && image.Get() != nullptr)
                image->DrawBottomPart(queue, at, buildProgress, FadedWhite(1.0f));
        }
        else if (ruin.Get() != nullptr)
        {
            ruin->Draw(queue, at, FadedWhite(buildProgress));
        }
    }
    // The burst is drawn last, over every state of the building.
    if (upgradeBurst.Get() != nullptr)
        upgradeBurst->DrawParticles(queue);
}

void BuildingObject::DrawDecorations(RenderQueue& queue)
{
    // Nothing is drawn into a render-target image, only into the normal view.
    if (queue.RenderTargetImage() != nullptr)
        return;
    const IntPoint snowOffset = look.Get() != nullptr ? look->native->SnowOffset : IntPoint{};
    const FloatPoint at = Truncated(x, y);
    if (OnSnow())
    {
        if (!broken)
        {
            // Snow on a whole building fades in with builtFade; the broken snow uses its own
            // offset at full alpha.
            if (snowImage.Get() != nullptr)
                snowImage->Draw(queue, FloatPoint{at.x + float(snowOffset.x), at.y + float(snowOffset.y)},
                                FadedWhite(builtFade));
        }
        else if (snowBrokenImage.Get() != nullptr)
        {
            const IntPoint offset = look.Get() != nullptr ? look->native->SnowBrokenOffset : IntPoint{};
            snowBrokenImage->Draw(queue, FloatPoint{at.x + float(offset.x), at.y + float(offset.y)},
                                  FadedWhite(1.0f));
        }
    }
    // Moss shares the snow offset and appears only on a whole building that is more than 0.9
    // built.
    if (!broken && mossImage.Get() != nullptr && buildProgress > 0.9f && OnMoss())
        mossImage->Draw(queue, FloatPoint{at.x + float(snowOffset.x), at.y + float(snowOffset.y)},
                        FadedWhite(1.0f));
}

void BuildingObject::DrawIce(RenderQueue& queue)
{
    if (queue.RenderTargetImage() != nullptr || !OnSnow() || iceImage.Get() == nullptr)
        return;
    const IntPoint offset = look.Get() != nullptr ? look->native->IceOffset : IntPoint{};
    const FloatPoint at = Truncated(x, y);
    // The ice alpha comes from the overlay fade curve evaluated at the ice amount, not from ice
    // directly.
    iceImage->Draw(queue, FloatPoint{at.x + float(offset.x), at.y + float(offset.y)},
                   FadedWhite(BuildingOverlayFadeCurve.Evaluate(ice)));
}

void BuildingObject::PlayUpgradeBurst()
{
    FloatPoint origin{0.0f, 0.0f};
    // The level's remembered record is preferred over the attached copy when choosing the origin.
    if (rememberedPlacement != nullptr)
        origin = FloatPoint{float(rememberedPlacement->x), float(rememberedPlacement->y)};
    else if (placementRecord != nullptr)
        origin = FloatPoint{float(placementRecord->x), float(placementRecord->y)};
    if (const GameObjectEditor* plot = PlacePlacement())
    {
        origin.x += float(plot->x);
        origin.y += float(plot->y);
    }
    if (upgradeBurst.Get() != nullptr)
    {
        const float anchorX = editorRecord != nullptr ? editorRecord->hotSpotX : 0.0f;
        // The burst's x is offset by the hot spot's share of the width and its y is raised 20 px;
        // Stop(false) then Start restarts a burst that is already playing.
        upgradeBurst->offsetX = origin.x + width * anchorX;
        upgradeBurst->offsetY = origin.y - 20.0f;
        upgradeBurst->Stop(false);
        upgradeBurst->Start(0.0f);
    }
    if (upgradeSound.Get() != nullptr)
        upgradeSound->PlayAt(x, false);
}

bool BuildingObject::HammerStruck(const Handle<>& task)
{
    auto* step = dynamic_cast<Task*>(task.Get());
    auto* unit = step != nullptr ? dynamic_cast<ActiveObject*>(step->unit.Get()) : nullptr;
    auto* animation = unit != nullptr ? dynamic_cast<OrientedAnimation*>(unit->activeAnim.Get()) : nullptr;
    // A missing task, unit or oriented animation counts as no stroke.
    return animation != nullptr && animation->HasReachedFrame(3);
}

void BuildingObject::ArriveToUpgrade(bool& upgrading, float& hammerTime, const Handle<ParticlesObject>& dust)
{
    // 99 leaves the pulse curve at rest until the first stroke resets hammerTime to 0.
    hammerTime = 99.0f;
    upgrading = true;
    if (dust.Get() == nullptr)
        return;
    dust->SetDrawOrderRelative(Handle<GameObject>::FromIndex(ownHandle), 1.0f);
    const auto* plot = dynamic_cast<GameObject*>(place.Get());
    const GameObject& over = plot != nullptr ? *plot : *this;
    dust->offsetX = over.x + over.width / 2.0f;
    dust->offsetY = over.y + over.height / 2.0f;
    dust->Start(0.0f);
}

void BuildingObject::FollowUpgradeStep(const Handle<>& task, float& hammerTime)
{
    // WorkTimer mirrors the Task's share of its duration, which is -1 when the Task has no
    // positive duration.
    WorkTimer = TaskProgress(task);
    if (HammerStruck(task))
        hammerTime = 0.0f;
}

void BuildingObject::EndUpgrade(bool& upgrading, const Handle<ParticlesObject>& dust)
{
    WorkTimer = -1.0f;
    upgrading = false;
    if (dust.Get() != nullptr && dust->started)
        dust->Stop(true);
}

bool BuildingObject::CanAffordRow(const ObjectInfo* row)
{
    if (row == nullptr)
        return false;
    // A row that costs nothing in all five resources counts as not affordable.
    if (row->foodCost == 0 && row->stoneCost == 0 && row->silverCost == 0 && row->woodCost == 0 && row->waterCost == 0)
        return false;
    Level* level = CurrentLevel();
    return level != nullptr && level->HasResources(row, 0);
}

PulseScope::PulseScope(const GameObject& building, RenderQueue& target, bool upgrading, float hammerTime)
    : queue(target), saved(target.transform2D), active(upgrading)
{
    if (!active)
        return;
    const float s = BuildingBumpScaleCurve.Evaluate(hammerTime);
    const FloatPoint centre{building.x + building.width / 2.0f, building.y + building.height / 2.0f};
    // The curve's scale at hammerTime is applied about the building's centre and then combined
    // with the saved transform.
    queue.transform2D = MultiplyTransform2D(Transform2D::AroundPoint(Transform2D::Scale(s), centre), saved);
}

PulseScope::~PulseScope()
{
    if (active)
        queue.transform2D = saved;
}

void BuildingObject::OnBuilt()
{
    // The burst plays first, then the callback is told, and then the level rechecks its build
    // place goal.
    PlayUpgradeBurst();
    if (onBuilt.IsSet())
        onBuilt.Invoke(Handle<>::FromIndex(ownHandle));
    if (Level* level = CurrentLevel())
        level->UpdateBuildPlaceGoal();
}

void BuildingObject::OnDemolished()
{
    // All dust stops, a whole building gives back one unit of goal progress, and a burning
    // building is put out with the level told.
    for (int32_t i = 0; i < buildDust.Count(); ++i)
        if (auto* dust = dynamic_cast<ParticlesObject*>(buildDust.ItemAt(i).Get()))
            dust->Stop(true);
    Level* level = CurrentLevel();
    if (level != nullptr)
        level->UpdateBuildPlaceGoal();
    if (!broken)
        if (auto* item = dynamic_cast<GoalItem*>(goalItem.Get()))
            item->AddProgressFrom(-1, Handle<>::FromIndex(ownHandle));
    if (!burning)
        return;
    burning = false;
    NoteLevelFireOut();
}
} // namespace Game

Handle<Game::BuildingObject> CastToBuildingObject(int32_t slot, __BaseClass__* object)
{
    // The checked cast decides between a counted handle and the empty one.
    return CheckedCast<Game::BuildingObject>(slot, object);
}
