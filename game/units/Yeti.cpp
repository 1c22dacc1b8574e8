/*
 * Runs the troll on levels 39 and 40 as a state machine driven frame by frame. Init builds its
 * looks, three druid rings per layer, its dust, wind and cast effects, and three cooldowns from
 * TrollSettings. Each Update plays the current look; when a look other than stand reaches its last
 * frame, EndAnimation applies its effect and returns to stand. On level 40 the stand look runs
 * RunScheduler, which tries the ice blast, the bridge drop and the breath in that order. Level 39
 * instead waits for the cave stone to be worked, wakes the troll, and hides it again once the
 * fires are quenched.
 */
#include "game/units/Yeti.h"

#include "core/Random.h"
#include "engine/app/Log.h"
#include "game/buildings/BuildingCasts.h"
#include "game/buildings/DruidHut.h"
#include "game/buildings/Factory.h"
#include "game/buildings/MainBuilding.h"
#include "game/buildings/WaterFactory.h"
#include "game/buildings/WaterFactory2.h"
#include "game/gui/PopUpWindow.h"
#include "game/hud/GoalItem.h"
#include "game/hud/ShopDialog.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Level.h"
#include "game/level/MapObject.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/metadata/Metadata.h"
#include "game/objects/CheckedCast.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/Bridge.h"
#include "game/obstacles/Fire.h"
#include "game/obstacles/RoadStone.h"
#include "game/presentation/Animation.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/quests/Almaz.h"
#include "game/types/Editor.h"
#include "game/units/Human.h"
#include "game/units/TrolDruid.h"
#include "game/units/YetiMapObject.h"

#include <cstring>

namespace Game
{
namespace
{
constexpr const char* kFolder = Yeti::kLookFolder;
constexpr float kFirstWindAngle = 2.3561945f;

// Limmit, Limmit2 and Limmit3 serve as the cast, drop and breath cooldowns, and Probability as the
// chance a factory is picked for the ice blast.
const MetadataNative::TrollSettings& Settings()
{
    return MetadataNative::gMetadata.Objects.TrollSettings;
}

// Without a level it gives 0, so no level-specific branch runs.
int32_t YetiLevelNumber()
{
    const Level* level = CurrentLevel();
    return level != nullptr ? level->levelNumber : 0;
}

// Only the w and sw pictures exist; the other directions borrow them.
Handle<OrientedAnimation> ActionLook(const char* action)
{
    // Example: "blow" gives "blow\\w" and "blow\\sw". These strings must outlive the entries,
    // whose pointers MakeTrollLook reads before this function returns.
    const std::string w = std::string(action) + "\\w";
    const std::string sw = std::string(action) + "\\sw";
    const TrollLookEntry entries[8] = {{"stand\\w", 0}, {"stand\\w", 1}, {w.c_str(), 1}, {sw.c_str(), 1},
                                       {"stand\\w", 0}, {sw.c_str(), 0}, {w.c_str(), 0}, {"stand\\w", 0}};
    return MakeTrollLook(kFolder, entries);
}

constexpr TrollLookEntry kMove[8] = {{"stand\\w", 0}, {"stand\\w", 1}, {"move\\w", 1}, {"move\\sw", 1},
                                     {"stand\\w", 0}, {"move\\sw", 0}, {"move\\w", 0}, {"stand\\w", 0}};
constexpr TrollLookEntry kStand[8] = {{"stand\\w", 0}, {"stand\\w", 1},  {"stand\\w", 1}, {"stand\\sw", 1},
                                      {"stand\\w", 0}, {"stand\\sw", 0}, {"stand\\w", 0}, {"stand\\w", 0}};

// Compares length and bytes exactly, so "trol" does not match "trol1"; an object with no placement
// matches nothing.
bool TagIs(const GameObject& object, const char* text)
{
    if (object.placementRecord == nullptr)
        return false;
    const PoolString& tag = object.placementRecord->tag;
    return tag.Length() == int32_t(std::strlen(text)) &&
           std::memcmp(tag.CStr(), text, size_t(tag.Length())) == 0;
}

// The facing direction's animation, or null for a facing outside the eight.
Animation* DirectionOf(const OrientedAnimation* look, int32_t facing)
{
    // Also rejects directions the look has not made.
    if (look == nullptr || facing < 0 || facing > 7 || facing >= look->directions.Count())
        return nullptr;
    return look->Direction(facing);
}

// Only the facing direction's counters are cleared; the other directions keep their frames.
void Rewind(OrientedAnimation* look, int32_t facing)
{
    if (look == nullptr)
        return;
    look->clock = 0.0f;
    if (Animation* a = DirectionOf(look, facing))
    {
        a->elapsed = 0.0f;
        a->frame = 0;
        a->previousFrame = 0;
        a->cycleCount = 0;
    }
}

// A missing resource counts as 0 frames, so the last-frame test in Update (frame >= -1) holds at
// once and the look ends on its first frame.
int32_t FrameCount(const Animation& a)
{
    return a.resource ? a.resource->FrameCount() : 0;
}

void StopEffect(ParticlesObject* effect)
{
    if (effect != nullptr)
        effect->Stop(false);
}

// The flag tells whether the effect draws itself; the wind is made with 0 and drawn by DrawTroll.
Handle<ParticlesObject> MakeEffect(const char* file, const char* settings, uint8_t drawsItself)
{
    return MakeParticlesObject(file, GetGameObjectEditor(PoolString(settings)), drawsItself);
}

Handle<Animation> MakeRing(const char* name, int32_t index)
{
    Handle<Animation> ring = ImageOrBlank(name);
    ring->playMode = 3;
    // Offsets of 0.1, 0.6 and 1.1 for the three rings put them out of step with one another.
    ring->Advance(0.1f + 0.5f * float(index));
    return ring;
}

bool Burning(const Fire* fire)
{
    return fire != nullptr && fire->lit;
}
} // namespace

// Restores the values Init does not set: a full stone countdown, an armed freeze latch, and no
// wind, stand-off time or drop in progress.
void Yeti::ResetClassValues()
{
    StoneCountdown = 2.0f;
    FreezeLatch = true;
    WindStarted = false;
    NonStandTime = 0.0f;
    DropEventActive = false;
}

Yeti::Yeti()
{
    Init();
}

void Yeti::Init()
{
    afraid = false;
    // dropDone is set by TryStartDrop once the strike may begin, and cleared after the bridges
    // fall or when the attack gives way.
    dropDone = false;
    stoneImage = ImageOrBlank(kStoneImage);
    for (int32_t i = 0; i < 3; ++i)
    {
        ringsBack.Append(MakeRing(kRingBackImage, i));
        ringsFront.Append(MakeRing(kRingFrontImage, i));
    }
    // On level 39 the troll starts hidden, facing 5, with the dust of its appearance; elsewhere it
    // is shown, facing 3, with the other dust.
    if (YetiLevelNumber() == 39)
    {
        dustParticles = MakeEffect(kShowDust.file, kShowDust.settings, 1);
        shown = false;
        facing = 5;
    }
    else
    {
        dustParticles = MakeEffect(kKillDust.file, kKillDust.settings, 1);
        shown = true;
        facing = 3;
    }
    // The breath is drawn by the troll with its own angle and mirror.
    windParticles = MakeEffect(kWind.file, kWind.settings, 0);
    castParticles = MakeEffect(kCast.file, kCast.settings, 1);

    moveAnim = MakeTrollLook(kFolder, kMove);
    standAnim = MakeTrollLook(kFolder, kStand);
    blowAnim = ActionLook("blow");
    attackAnim = ActionLook("attack");
    fearAnim = ActionLook("fear");
    castAnim = ActionLook("cast");
    moveName = PoolString("move");
    // Only the move look is registered by name, so movement steps play it.
    animations.Insert(moveName, moveAnim);
    moveAnim->SetFrameTime(0.05f);
    currentAnim = standAnim;

    // Size and x come from the stone picture; y is not set here.
    if (const Animation* stone = stoneImage.Get(); stone->resource)
    {
        x = stone->resource->box.x;
        width = stone->resource->box.width;
        height = stone->resource->box.height;
    }
    speed = 70.0f;
    windOffset = FloatPoint(0.0f, 0.0f);
    windAngle = kFirstWindAngle;
    windMirrored = false;
    breathing = waking = schedulerPaused = false;
    wakeDelay = hideDelay = 0.0f;
    petrification = 0.0f;
    active = true;
    // Each cooldown starts full, so no action comes before its first interval has passed.
    castCooldown = Settings().Limmit;
    dropCooldown = Settings().Limmit2;
    breathCooldown = Settings().Limmit3;
}

// The effects join the screen's object list beside the troll, and Detach takes them out again by
// index; effects with no slot are skipped.
void Yeti::Attach(Handle<> screen)
{
    ActiveObject::Attach(screen);
    if (auto* owner = dynamic_cast<GameScreen*>(screen.Get()))
        for (const Handle<ParticlesObject>* effect : {&dustParticles, &windParticles, &castParticles})
            if (effect->Slot() > 0)
                owner->AddObject(Handle<GameObject>::FromIndex(effect->Slot()));
}

void Yeti::Detach(Handle<> screen)
{
    ActiveObject::Detach(screen);
    if (auto* owner = dynamic_cast<GameScreen*>(screen.Get()))
        for (const Handle<ParticlesObject>* effect : {&dustParticles, &windParticles, &castParticles})
        {
            const int32_t at = owner->objects.IndexOf(*effect);
            if (at >= 0)
                owner->RemoveObjectAt(at);
        }
}

// Draws nothing here: the troll's picture comes from DrawTroll.
void Yeti::Draw(RenderQueue&) {}

Fire* Yeti::TrollFire() const
{
    return dynamic_cast<Fire*>(trollFire.Get());
}

GameObject* Yeti::Crystal() const
{
    return dynamic_cast<GameObject*>(crystal.Get());
}

TrolDruid* Yeti::DruidAt(int32_t i) const
{
    // Indices out of range and items that are not druids give null.
    return i >= 0 && i < druids.Count() ? dynamic_cast<TrolDruid*>(druids.At(i).Get()) : nullptr;
}

FloatPoint Yeti::Centre() const
{
    // The dust sits at this point, and the breath effects are placed relative to it.
    return {x + width / 2.0f, y + height / 2.0f};
}

// On level 39, keeps the road stone tagged "trol" as the cave stone and hides the troll. On level
// 40, binds this stop's fire and marks it as linked, then gathers druids and the crystal until a
// crystal is found.
void Yeti::LinkLevelObjects()
{
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    const int32_t number = level->levelNumber;
    if (number == 39)
    {
        for (int32_t i = 0; i < level->objects.Count(); ++i)
        {
            GameObject* object = level->ObjectAt(i);
            if (dynamic_cast<RoadStone*>(object) != nullptr && TagIs(*object, "trol"))
                caveStone = level->objects.ItemAt(i);
            shown = false;
        }
        return;
    }
    if (number != 40)
        return;
    // The stop's fire: "trol" and the digit of the stop's order.
    char tag[6] = {'t', 'r', 'o', 'l', char('0' + waypointOrder), 0};
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        auto* fire = dynamic_cast<Fire*>(level->ObjectAt(i));
        if (fire != nullptr && TagIs(*fire, tag))
        {
            trollFire = level->objects.ItemAt(i);
            // QuenchByBreath clears this mark when the breath reaches the fire while it is lit.
            fire->trollLink = true;
            break;
        }
    }
    // Once a crystal is known, the druid list is no longer extended.
    if (crystal.Slot() > 0)
        return;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        GameObject* object = level->ObjectAt(i);
        const Handle<>& item = level->objects.ItemAt(i);
        // Listed once, also on a level without a crystal where this pass runs at every stop.
        if (dynamic_cast<TrolDruid*>(object) != nullptr && druids.IndexOf(item) < 0)
            druids.Append(item);
        if (auto* found = dynamic_cast<Almaz*>(object))
        {
            crystal = item;
            // The crystal starts hidden and cannot be clicked.
            found->shown = false;
            found->hittable = found->glowOnHover = found->NormalSelectable = false;
        }
    }
}

void Yeti::Breathe()
{
    // A breath already under way is not restarted.
    if (breathing)
        return;
    breathing = true;
    currentAnim = blowAnim;
    Rewind(blowAnim.Get(), facing);
    // Only the facing direction's frame time is set to 0.1.
    if (Animation* a = DirectionOf(blowAnim.Get(), facing))
        a->frameTime = 0.1f;
    PlayTrollSound("troll_breath", x);
}

void Yeti::Frighten()
{
    // Fear replaces whatever look is playing; EndAnimation clears afraid when it is over.
    afraid = true;
    currentAnim = fearAnim;
    Rewind(fearAnim.Get(), facing);
}

void Yeti::QuenchFires()
{
    // Every blocking fire goes out, then the troll hides after 2, a delay counted down in
    // UpdateWakeUp on level 39.
    if (Level* level = CurrentLevel())
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* fire = dynamic_cast<Fire*>(level->ObjectAt(i)); fire != nullptr && fire->blocking)
                fire->lit = false;
    hideDelay = 2.0f;
    hiding = true;
}

void Yeti::QuenchByBreath()
{
    Level* level = CurrentLevel();
    // Acts only while this stop's fire burns.
    if (level == nullptr || !Burning(TrollFire()))
        return;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        auto* fire = dynamic_cast<Fire*>(level->ObjectAt(i));
        if (fire == nullptr)
            continue;
        // A lit fire loses its troll mark, and every blocking fire is put out.
        if (fire->trollLink && fire->lit)
            fire->trollLink = false;
        if (fire->blocking)
            fire->lit = false;
    }
}

void Yeti::FreezeRandomDruid()
{
    const Fire* fire = TrollFire();
    // Freezing happens only once this stop's fire is out; with no fire bound nothing is frozen.
    if (fire == nullptr || fire->lit)
        return;
    // Example: of three druids, two frozen solid leave n - frozen at 1 and nothing happens; with
    // one frozen and another at 0.05, the draw below goes on until it lands on the one at 0.05.
    const int32_t n = druids.Count();
    int32_t frozen = 0;
    bool anyFree = false;
    for (int32_t i = 0; i < n; ++i)
        if (const TrolDruid* druid = DruidAt(i))
        {
            // Only ice of exactly 1 counts as frozen, and only ice below 0.1 makes a druid
            // eligible.
            if (druid->ice == 1.0f)
                ++frozen;
            if (druid->ice < 0.1f)
                anyFree = true;
        }
    // With no druid below 0.1 the draw could never end: nobody is frozen then.
    if (n - frozen == 1 || !anyFree)
        return;
    for (;;)
    {
        const uint32_t seed = RandomStep();
        // The same mixing as the trader's draw, taken modulo n: with n 3 and a mixed value of 7,
        // druid 1 is tried.
        TrolDruid* druid = DruidAt(int32_t((seed ^ (seed >> 15)) % uint32_t(n)));
        if (druid != nullptr && druid->ice < 0.1f)
        {
            druid->freezing = true;
            return;
        }
    }
}

bool Yeti::IceBlast(bool launch)
{
    Level* level = CurrentLevel();
    // Only level 40 has ice blasts.
    if (level == nullptr || level->levelNumber != 40)
        return false;
    bool chosen = false;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        GameObject* object = level->ObjectAt(i);
        const int32_t slot = level->objects.ItemAt(i).Slot();
        // Water factories are never targets.
        if (CastToWaterFactory(slot, object).Slot() > 0 || CastToWaterFactory2(slot, object).Slot() > 0)
            continue;
        Handle<Factory> factory = CastToFactory(slot, object);
        if (factory.Slot() <= 0)
            continue;
        // Launching calls LaunchIceBolt on every other factory without reading iceTarget here, and
        // plays the hit sound at each one.
        if (launch)
        {
            factory->LaunchIceBolt();
            PlayTrollSound("troll_iceblast_fly_and_hit", factory->x);
            continue;
        }
        // A factory already chosen stays chosen and is not counted again.
        if (factory->iceTarget)
            continue;
        // A burning or burnt factory is broken rather than chosen.
        if (factory->burning || factory->burnt)
        {
            factory->SetBroken(true);
            continue;
        }
        const auto* window = dynamic_cast<const PopUpWindow*>(factory->InfoWindow.Get());
        const bool windowShown = window != nullptr && window->shown;
        // Only an unbroken factory with WorkTimer -1 and no open info window can be picked, each
        // with chance Probability: with 0.3, it is picked when the draw is at most 0.3.
        if (!factory->broken && factory->WorkTimer == -1.0f && !windowShown &&
            !(RandomDouble(0.0, 1.0) > double(Settings().Probability)))
        {
            factory->iceTarget = true;
            chosen = true;
        }
    }
    return chosen;
}

// Returns true only when the strike may start: a repaired bridge tagged "drop" stands and every
// worker and hut druid is at home. Input is held from the first successful check until then.
bool Yeti::TryStartDrop()
{
    Level* level = CurrentLevel();
    if (level == nullptr)
        return false;
    // While a drop is pending or already cleared, input stays held, and a cleared drop is not
    // started twice.
    if (DropEventActive || dropDone)
    {
        level->HoldInput(ownHandle);
        if (dropDone)
            return false;
    }
    if (!DropEventActive)
    {
        bool found = false;
        for (int32_t i = 0; i < level->objects.Count() && !found; ++i)
            if (auto* bridge = dynamic_cast<Bridge*>(level->ObjectAt(i)))
                found = bridge->repairProgress != 0.0f && TagIs(*bridge, "drop");
        // Without a standing drop bridge the cooldown is refilled, so the next try waits a full
        // interval.
        if (!found)
        {
            dropCooldown = Settings().Limmit2;
            return false;
        }
        // Starting the drop holds input, closes open shops, clears every highlight and flash, and
        // finishes ordered actions before waiting for the units.
        DropEventActive = true;
        level->HoldInput(ownHandle);
        // Collected first: a closing dialog leaves the screen's list.
        PoolArray<Handle<>> shops;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (dynamic_cast<ShopDialog*>(level->ObjectAt(i)) != nullptr)
                shops.Append(level->objects.ItemAt(i));
        for (int32_t i = 0; i < shops.Count(); ++i)
            if (auto* shop = dynamic_cast<ShopDialog*>(shops.At(i).Get()))
                shop->Close();
        for (int32_t i = 0; i < level->objects.Count(); ++i)
        {
            GameObject* object = level->ObjectAt(i);
            object->highlight = 0.0f;
            object->flash = 0.0f;
        }
        FinishOrderedActions();
    }
    // The strike waits until every worker and hut druid is at home.
    const auto outside = [](const Handle<>& unit)
    {
        const auto* human = dynamic_cast<const Human*>(unit.Get());
        return human != nullptr && human->outside;
    };
    if (const auto* main = dynamic_cast<const MainBuilding*>(level->mainBuilding.Get()))
        for (int32_t i = 0; i < main->workers.Count(); ++i)
            if (outside(main->workers.At(i)))
                return false;
    for (int32_t i = 0; i < level->druidHuts.Count(); ++i)
        if (const auto* hut = dynamic_cast<const DruidHut*>(level->druidHuts.At(i).Get());
            hut != nullptr && outside(hut->druid))
            return false;
    // The pending flag gives way to dropDone, which the attack look keeps until the strike.
    DropEventActive = false;
    dropDone = true;
    return true;
}

void Yeti::DestroyBridges()
{
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    // Bridges are gathered before any is broken; only repaired ones tagged "drop" fall.
    level->StartEarthquake(1.0f);
    PoolArray<Handle<>> standing;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
        if (auto* bridge = dynamic_cast<Bridge*>(level->ObjectAt(i));
            bridge != nullptr && bridge->repairProgress != 0.0f && TagIs(*bridge, "drop"))
            standing.Append(level->objects.ItemAt(i));
    for (int32_t i = 0; i < standing.Count(); ++i)
        if (auto* bridge = dynamic_cast<Bridge*>(standing.At(i).Get()))
        {
            bridge->Break();
            PlayTrollSound("troll_destroy_bridges", bridge->x);
        }
    // Cleared so the next drop starts over from the bridge check.
    dropDone = false;
}

void Yeti::UpdateWakeUp(float dt)
{
    // The stone counts as opened once its WorkTimer passes 0.8; clearing caveStone makes this run
    // only once.
    if (auto* stone = dynamic_cast<MapObject*>(caveStone.Get());
        stone != nullptr && stone->WorkTimer > 0.8f && !waking && !shown)
    {
        caveStone = Handle<>();
        // Goal 103 gets one step of progress.
        if (Handle<> goal = LevelGoalItem(103); auto* item = dynamic_cast<GoalItem*>(goal.Get()))
            item->AddProgress(1);
        if (ParticlesObject* dust = dustParticles.Get())
            dust->Start(0.0f);
        waking = true;
        // The troll appears 2 later, when the dust stops and it breathes.
        wakeDelay = 2.0f;
    }
    if (waking)
    {
        wakeDelay -= dt;
        if (wakeDelay <= 0.0f)
        {
            shown = true;
            waking = false;
            StopEffect(dustParticles.Get());
            Breathe();
        }
    }
    // Counts down the hide started by QuenchFires; the troll is hidden when the delay runs out.
    if (hideDelay > 0.0f)
    {
        hideDelay -= dt;
        if (!(hideDelay > 0.0f) && hiding)
        {
            shown = false;
            hiding = false;
        }
    }
}

// Called when a look other than stand reaches its last frame. A breath ends the wind and quenches
// fires, a cast launches the bolts at the factories picked when it began, and fear clears afraid.
// An attack needs nothing here, because its strike happens in Update.
void Yeti::EndAnimation(OrientedAnimation& ended, Animation& direction)
{
    const int32_t number = YetiLevelNumber();
    // Every ended look clears the wind latch.
    WindStarted = false;
    if (&ended == blowAnim.Get())
    {
        breathing = false;
        // Re-arming the latch lets the next breath freeze one druid.
        FreezeLatch = true;
        StopEffect(windParticles.Get());
        // On level 40 only this stop's breath quenches; elsewhere all blocking fires go out and
        // the troll hides.
        if (number == 40)
            QuenchByBreath();
        else
            QuenchFires();
    }
    else if (&ended == castAnim.Get())
        IceBlast(true);
    else if (&ended == fearAnim.Get())
        afraid = false;
    // The ended look's counters are cleared so it replays from the start next time.
    ended.clock = 0.0f;
    direction.elapsed = 0.0f;
    direction.frame = direction.previousFrame = direction.cycleCount = 0;
    currentAnim = standAnim;
    Rewind(standAnim.Get(), facing);
    // On level 39, any ended look also quenches fires and starts the hide countdown.
    if (number == 39)
        QuenchFires();
}

// Runs only while the troll stands on level 40. t adds the time spent in other looks, so a 3 long
// breath is counted against the cooldowns at the next stand frame.
void Yeti::RunScheduler(float dt)
{
    if (schedulerPaused)
        return;
    const float t = NonStandTime + dt;
    NonStandTime = 0.0f;
    // The cast comes first: when it is due, one ice blast is tried and the cooldown refilled
    // whether or not a factory was picked, and nothing else runs this frame.
    if (castCooldown <= 0.0f)
    {
        if (IceBlast(false))
        {
            currentAnim = castAnim;
            if (ParticlesObject* cast = castParticles.Get())
            {
                cast->Stop(false);
                cast->Start(0.0f);
            }
            PlayTrollSound("troll_iceblast_cast", x);
        }
        castCooldown = Settings().Limmit;
        return;
    }
    castCooldown -= t;
    // A due drop that cannot start stays due and is tried on every stand frame; TryStartDrop
    // refills the cooldown when no drop bridge stands.
    if (dropCooldown <= 0.0f)
    {
        if (TryStartDrop())
        {
            // The strike itself comes in Update, at frame 20 of the attack look.
            currentAnim = attackAnim;
            dropCooldown = Settings().Limmit2;
            return;
        }
    }
    else
        dropCooldown -= t;
    if (breathCooldown <= 0.0f)
    {
        // The breath comes only while this stop's fire has WorkTimer 0; the cooldown is refilled
        // either way.
        if (const Fire* fire = TrollFire(); fire != nullptr && fire->WorkTimer == 0.0f)
            Breathe();
        breathCooldown = Settings().Limmit3;
        return;
    }
    breathCooldown -= t;
}

void Yeti::Update(float dt)
{
    ActiveObject::Update(dt);
    Level* level = CurrentLevel();
    const int32_t number = level != nullptr ? level->levelNumber : 0;
    if (number == 40)
    {
        for (PoolArray<Handle<>>* rings : {&ringsBack, &ringsFront})
            for (int32_t i = 0; i < rings->Count(); ++i)
                if (auto* ring = dynamic_cast<Animation*>(rings->At(i).Get()))
                    ring->Advance(dt);
        bool iced = false;
        // Any druid with ice above 0 makes this stop's fire unusable.
        for (int32_t i = 0; i < druids.Count(); ++i)
            if (const TrolDruid* druid = DruidAt(i); druid != nullptr && druid->ice != 0.0f)
                iced = true;
        if (Fire* fire = TrollFire())
            fire->Usable = !iced;
    }

    // An attack that ended or gave way (to fear, to a breath) without striking leaves nothing to
    // strike: kept, it would lock the input at every later run of the scheduler.
    if (dropDone && currentAnim.Get() != attackAnim.Get())
        dropDone = false;
    // Only the troll's own hold; the scheduler and the attack below take it again while due.
    if (level != nullptr && !level->quakeActive)
        level->ReleaseInput(ownHandle);
    const Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
    const FloatPoint centre = Centre();
    // The wind and cast effects sit at the centre plus windOffset, and the dust at the centre.
    const FloatPoint breath{centre.x + windOffset.x, centre.y + windOffset.y};
    for (ParticlesObject* effect : {dustParticles.Get(), windParticles.Get(), castParticles.Get()})
    {
        if (effect == nullptr)
            continue;
        const FloatPoint at = effect == dustParticles.Get() ? centre : breath;
        effect->offsetX = at.x;
        effect->offsetY = at.y;
        if (editorRecord != nullptr)
            effect->SetDrawOrderRelative(self, 10000.0f);
    }

    // An inactive troll keeps its effects in place for 2, then skips its animation, scheduler and
    // wake-up; becoming active refills the countdown.
    if (!active)
    {
        StoneCountdown -= dt;
        if (StoneCountdown <= 0.0f)
            return;
    }
    else
        StoneCountdown = 2.0f;

    OrientedAnimation* current = currentAnim.Get();
    // Without a look for the facing direction, the rest of Update is skipped.
    Animation* direction = DirectionOf(current, facing);
    if (current == nullptr || direction == nullptr)
        return;
    current->Update(dt, facing);
    if (current == standAnim.Get())
    {
        if (number == 40)
            RunScheduler(dt);
    }
    else
    {
        NonStandTime += dt;
        // Example: a look with 30 frames ends when it reaches frame 29.
        if (direction->frame >= FrameCount(*direction) - 1)
            EndAnimation(*current, *direction);
        else if (current == blowAnim.Get())
        {
            ParticlesObject* wind = windParticles.Get();
            // The wind starts once per breath from frame 12 and is stopped from frame 25.
            if (direction->frame >= 12 && !WindStarted && wind != nullptr && !wind->started)
            {
                wind->Start(0.0f);
                WindStarted = true;
            }
            if (direction->frame >= 25)
                StopEffect(wind);
            if (number == 40 && direction->frame >= 20)
            {
                // From frame 20 on level 40, the breath freezes one druid once, guarded by
                // FreezeLatch, and quenches fires on every frame.
                if (FreezeLatch)
                {
                    FreezeRandomDruid();
                    FreezeLatch = false;
                }
                QuenchByBreath();
            }
        }
        else if (current == attackAnim.Get() && level != nullptr)
        {
            // The attack keeps input held; from frame 20 on, when no quake is active, the bridges
            // fall.
            level->HoldInput(ownHandle);
            if (direction->frame >= 20 && !level->quakeActive)
                DestroyBridges();
        }
    }
    if (number == 39)
        UpdateWakeUp(dt);
}

void Yeti::DrawTroll(RenderQueue& queue)
{
    // A hidden troll draws nothing, not even its rings or wind.
    if (!shown)
        return;
    const Color white{{255, 255, 255, 255}};
    // Having more druids than rings is logged once.
    if (druids.Count() > ringsBack.Count() && !ringsLogged)
    {
        ringsLogged = true;
        appLog("The troll has %d druids and rings for %d: the others get none", int(druids.Count()),
               int(ringsBack.Count()));
    }
    const auto drawRings = [&](const PoolArray<Handle<>>& rings)
    {
        // Ring i belongs to druid i and is drawn only while that druid has no ice; rings are
        // stacked 20 apart, druid 0 at y - 45 and druid 2 at y - 5.
        for (int32_t i = 0; i < druids.Count() && i < rings.Count(); ++i)
        {
            const TrolDruid* druid = DruidAt(i);
            auto* ring = dynamic_cast<Animation*>(rings.At(i).Get());
            if (druid == nullptr || druid->ice != 0.0f || ring == nullptr || !ring->resource)
                continue;
            ring->UpdateFrame();
            ring->Draw(queue, {x - 40.0f, y - 45.0f + 20.0f * float(i)}, white);
        }
    };
    drawRings(ringsBack);
    const auto* step = dynamic_cast<const Task*>(currentTask.Get());
    // When moving along a route or held, the troll uses the base draw, which stops once
    // petrification reaches 1.
    if ((step != nullptr && step->needsRoute) || held)
    {
        // Turned to stone, it walks as the stone alone.
        if (petrification < 1.0f)
            ActiveObject::Draw(queue);
    }
    else if (Animation* body = DirectionOf(currentAnim.Get(), facing); body != nullptr && body->resource)
        body->Draw(queue, {x - 35.0f, y - 50.0f}, Color::WithAlpha(white, 1.0f - petrification));
    // The front rings go over the body.
    drawRings(ringsFront);
    // The stone fades in as the body fades out: petrification 0.5 draws both at half alpha.
    if (Animation* stone = stoneImage.Get(); stone->resource)
        stone->Draw(queue, {x - 35.0f, y - 50.0f}, Color::WithAlpha(white, petrification));
    if (ParticlesObject* wind = windParticles.Get())
    {
        if (GameObjectEditor* settings = wind->placementRecord)
        {
            // The wind takes the troll's angle and mirror through its settings record before
            // drawing.
            settings->rotation = windAngle;
            settings->flip = windMirrored;
        }
        wind->DrawParticles(queue);
    }
}
} // namespace Game

Handle<Game::Yeti> CreateYeti()
{
    return CreateObject<Game::Yeti>();
}

Handle<Game::Yeti> CastToYeti(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::Yeti>(slot, object);
}
