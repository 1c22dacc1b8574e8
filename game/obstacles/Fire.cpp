/*
 * Implements a campfire map object whose look and behaviour depend on its editor variant: plain,
 * already burning, big, and troll fire, which is the big kind on level 40. Init builds the images,
 * particle effects, snow overlays and goal link, and Attach and Detach add these companion objects
 * to the screen and take them off again. Lighting is an obstacle job: work start arms the burn
 * clock, progress past 0.6 lights the fire, and completion credits the goal and flags nearby fires
 * for hint arrows. The troll fire needs two jobs and is then lit by a falling meteor. Update runs
 * the burn clock, the fading, and the quake input hold on two levels, and Draw and DrawShadow
 * paint the place, the wood, the meteor and the glow.
 */
#include "game/obstacles/Fire.h"

#include "core/Random.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/app/GameFailure.h"
#include "game/hud/ArrowIcon.h"
#include "game/hud/GoalItem.h"
#include "game/hud/ShopDialog.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/LevelViews.h"
#include "game/metadata/views/SettingsViews.h"
#include "game/objects/CheckedCast.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/obstacles/RoadWoods.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/screens/Player.h"
#include "game/units/ActiveObject.h"

#include <algorithm>
#include <cmath>

namespace Game
{
namespace
{
constexpr float kPi = 3.1415927f;
constexpr int32_t kLightFireGoal = 11;
constexpr int32_t kTrollGoal = 101;
// UpdateQuake compares how far burnTime has fallen below the full burn length against this many
// seconds.
constexpr float kQuakeAfter = 5.0f;

// Four image paths for each kind of fire; the troll look reuses the big look's snow images.
struct KindLook
{
    const char* barePlace;
    const char* fireWood;
    const char* snow;
    const char* snowPlace;
};
constexpr KindLook kPlainLook{"data\\images\\objects\\fire\\empty", "data\\images\\objects\\fire\\fire",
                              "data\\images\\objects\\fire\\snow", "data\\images\\objects\\fire\\snow_place"};
constexpr KindLook kBigLook{"data\\images\\objects\\fire\\empty_big", "data\\images\\objects\\fire\\fire_big",
                            "data\\images\\objects\\fire\\snow_big",
                            "data\\images\\objects\\fire\\snow_place_big"};
constexpr KindLook kTrollLook{"data\\images\\objects\\fire\\empty_fire_trol",
                              "data\\images\\objects\\fire\\fire_trol", kBigLook.snow, kBigLook.snowPlace};

// Returns null when there is no game, so every caller must accept a missing row.
ObjectInfo* Row(const char* key)
{
    return gGame != nullptr ? gGame->objects.FindRow(key) : nullptr;
}

GameObjectEditor* Settings(const char* name)
{
    return GetGameObjectEditor(PoolString(name));
}

void PlayHere(const char* name, float x)
{
    if (SoundResource* sound = GetSound(PoolString(name)).Get())
        sound->PlayAt(x, false);
}

// True only when an ambient manager exists and reports quiet; the finish sound plays only then.
bool Quiet()
{
    auto* ambience =
        gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
    return ambience != nullptr && ambience->IsQuiet();
}

// Lengths are compared first, so only an exact match of equal length counts.
bool SameText(const PoolString& text, const char* wanted)
{
    const PoolString other(wanted);
    return text.Length() == other.Length() && PoolString::Compare(text, other) == 0;
}

bool TagIs(const GameObjectEditor* placement, const char* tag)
{
    return placement != nullptr && SameText(placement->tag, tag);
}

GameScreen* CurrentScreen()
{
    return gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
}

// A flame that rises eased in and holds at the top.
float Ease(float v)
{
    // sin(v·π − π/2) runs from −1 to 1 as v goes from 0 to 1, so the result climbs from 0 to 1.
    // For example, v = 0.25 gives (−0.707 + 1)·0.5 ≈ 0.146. An input of exactly 1 returns 1
    // directly.
    if (v == 1.0f)
        return 1.0f;
    return (std::sin(v * kPi - kPi / 2.0f) + 1.0f) * 0.5f;
}

// Only the weather's dark or blinding levels show the way to the next fire.
bool WeatherWantsHints()
{
    Level* level = CurrentLevel();
    auto* view = level != nullptr ? dynamic_cast<Metadata::Level*>(level->metadata.Get()) : nullptr;
    if (view == nullptr)
        return false;
    // Any missing level view, weather or weather record yields false, so the hints stay off.
    Handle<Metadata::Weather> weather = view->GetWeather();
    const MetadataNative::Weather* record = weather.Get() != nullptr ? weather->native : nullptr;
    return record != nullptr && (record->Night || record->Blizzard || record->Sandstorm);
}

// Steps the effect forward by the given number of seconds and returns the same handle; an empty
// handle is passed through untouched.
Handle<ParticlesObject> AdvancedBy(Handle<ParticlesObject> effect, float seconds)
{
    if (effect.Get() != nullptr)
        effect->Update(seconds);
    return effect;
}

Handle<AnimationObject> SnowObject(const char* image)
{
    // The animation is looked up by its lowercased name; when it is not found, an empty handle
    // comes back and callers must check for it.
    if (GetAnimation(PoolString(image).ToLower()).Get() == nullptr)
        return Handle<AnimationObject>();
    return CreateAnimationObject(PoolString(image));
}

void SetAlpha(const Handle<AnimationObject>& object, float factor)
{
    // Maps a factor from 0 to 1 onto the alpha byte, so 0.5 gives 127; the mask keeps only the low
    // eight bits.
    if (object.Get() != nullptr)
        object->colour.bytes[3] = uint8_t(int32_t(factor * 255.0f) & 255);
}

void TakeOff(GameScreen& screen, const Handle<>& object)
{
    // Does nothing for an empty handle or for an object not on the screen.
    if (object.Get() == nullptr)
        return;
    const int32_t index = screen.objects.IndexOf(object);
    if (index >= 0)
        screen.RemoveObjectAt(index);
}

GameScreen* ScreenOf(const Handle<>& screen)
{
    return dynamic_cast<GameScreen*>(screen.Get());
}

// Every kind of fire uses the updateTime of the plain "fire" row; without that row the length is
// 0.
float BurnLength()
{
    const ObjectInfo* row = Row("fire");
    return row != nullptr ? row->updateTime : 0.0f;
}
} // namespace

Fire::Fire(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Fire::Init(ObjectEditor* kindRecord, GameObjectEditor* placement)
{
    editorRecord = kindRecord;
    placementRecord = placement;
    Info = Row("fire");
    InfoKey = PoolString("fire info");

    trollFire = meteor = trollStage = trollLink = false;
    // The arrow's picture is the tutorial's; without it the fire simply shows no hint.
    try
    {
        hintArrow = CreateArrowIcon();
    }
    catch (int)
    {
        ForgetToleratedFailure();
        hintArrow = Handle<ArrowIcon>();
    }
    hintAllowed = true;
    hintRequest = false;
    // This final value is the one that counts: hints are allowed only in dark or blinding weather,
    // and only for placements not tagged "lol".
    hintAllowed = WeatherWantsHints() && !TagIs(placement, "lol");

    barePlaceImage = ImageOrBlank(kPlainLook.barePlace);
    fireWoodImage = ImageOrBlank(kPlainLook.fireWood);
    lightImage = ImageOrBlank("data\\images\\objects\\fire\\light");
    settings = CreateMetadataFireSettings(&MetadataNative::gMetadata.Objects.OtherSettings.FireSettings);
    LoadIcon = ImageOrBlank("data\\images\\gui\\icons\\chop_load");
    WorkIconAnchorX = 0.5f;
    WorkIconAnchorY = 0.2f;

    // Each flame starts somewhere in its cycle, so that fires side by side do not flicker alike.
    fireEffect = MakeParticlesObject("data\\particles\\fire.pyro", Settings("Objects\\Fire\\Particles"), 1);
    // Random phases from 0 to 3 seconds keep fires placed side by side from flickering in step.
    AdvancedBy(fireEffect, RandomFloat(0.0f, 3.0f));
    coalEffect = MakeParticlesObject("data\\particles\\coal.pyro", Settings("Objects\\Fire\\Particles"), 1);
    AdvancedBy(coalEffect, RandomFloat(0.0f, 3.0f));

    meteorEffect = MakeMeteorParticles(Settings("Objects\\Meteo\\Particles"));
    afterMeteorEffect = CreateParticlesObjectFor("data\\particles\\after_meteo.pyro",
                                                 Settings("Objects\\afterMeteo\\Particles"));

    // A burnTime of −1 means the clock is not armed; Update counts it down only from 0 upward, so
    // nothing runs until work starts.
    burnTime = -1.0f;
    // A random phase from 0 to π keeps neighbouring glows from pulsing together in DrawShadow.
    flickerClock = RandomFloat(0.0f, kPi);
    flameLevel = 0.0f;
    barePlace = true;
    lit = false;
    ignitionTimer = 0.0f;

    goalLink = LevelGoalItem(kLightFireGoal);
    blocking = true;

    // The kind comes from the editor variant; on level 40 a big fire is promoted to the troll
    // kind, which picks the troll look and rules below.
    kind = Variant();
    Level* level = CurrentLevel();
    if (kind == kBigKind && level != nullptr && level->levelNumber == 40)
        kind = kTrollKind;
    layer = -5;
    const KindLook* look = &kPlainLook;
    switch (kind)
    {
    // Variant 1 starts fully burning, with no goal and no blocking; for decor placements both
    // effects also have selfManaged cleared.
    case 1:
        barePlace = false;
        lit = true;
        flameLevel = 1.0f;
        burning = true;
        footprintState = 1;
        if (placement != nullptr && placement->decor)
            for (const Handle<ParticlesObject>* effect : {&fireEffect, &coalEffect})
                if (effect->Get() != nullptr)
                    (*effect)->selfManaged = 0;
        goalLink = Handle<>();
        blocking = false;
        break;
    // Variant 10 shows laid wood but stays unlit; variant 11 is lit with its flame at 0, so it
    // grows in over Update.
    case 10:
        barePlace = false;
        break;
    case 11:
        barePlace = false;
        lit = true;
        flameLevel = 0.0f;
        break;
    case kBigKind:
        look = &kBigLook;
        barePlaceImage = ImageOrBlank(look->barePlace);
        fireWoodImage = ImageOrBlank(look->fireWood);
        fireEffect =
            MakeParticlesObject("data\\particles\\fire_big.pyro", Settings("Objects\\FireBig\\Particles"), 1);
        AdvancedBy(fireEffect, RandomFloat(0.0f, 3.0f));
        Info = Row("big fire");
        InfoKey = PoolString("big fire info");
        break;
    // A troll fire starts unclickable, carries its own goal, needs a defreeze druid and draws on
    // layer 0 instead of −5.
    case kTrollKind:
        look = &kTrollLook;
        barePlaceImage = ImageOrBlank(look->barePlace);
        fireWoodImage = ImageOrBlank(look->fireWood);
        fireEffect = MakeParticlesObject("data\\particles\\fire_big.pyro",
                                         Settings("Objects\\FireTrol\\Particles"), 1);
        AdvancedBy(fireEffect, RandomFloat(0.0f, 3.0f));
        coalEffect =
            MakeParticlesObject("data\\particles\\coal.pyro", Settings("Objects\\FireTrol\\Particles"), 1);
        Info = Row("trol_fire_simbol");
        InfoKey = PoolString("trol fire simbol info");
        trollFire = true;
        goalLink = LevelGoalItem(kTrollGoal);
        hittable = glowOnHover = NormalSelectable = false;
        NeedsDefreezeDruid = true;
        layer = 0;
        break;
    default:
        break;
    }

    // A positive burning timer from the placement shows the wood but keeps the fire unlit; Update
    // counts the timer down and then lights the fire.
    ignitionTimer = placement != nullptr ? float(placement->timerBurning) : 0.0f;
    if (ignitionTimer > 0.0f)
    {
        barePlace = false;
        lit = false;
    }

    // The plain look gets the small snow, while the big and troll looks both get the big snow.
    snowObject = look == &kPlainLook ? MakeFireSnow() : MakeBigFireSnow();
    if (snowObject.Get() != nullptr)
    {
        // The snow objects point at placement records owned by this fire, which UpdateBounds
        // positions relative to the fire's own placement.
        snowObject->placementRecord = &snowRecord;
        snowObject->layer = -6;
        snowObject->hittable = false;
    }
    snowPlace = SnowObject(look->snowPlace);
    if (snowPlace.Get() != nullptr)
    {
        snowPlace->placementRecord = &snowPlaceRecord;
        snowPlace->layer = -7;
        snowPlace->hittable = false;
    }

    // The snow starts opaque and melts while the fire is lit.
    snowLevel = 1.0f;
    inPlay = true;
    // The hold starts at 3, but every decrement clamps it into the range 0 to 1, so it counts down
    // for at most about one second.
    quakeHold = 3.0f;
    quakePending = true;
    warningQuake = false;
}

int32_t Fire::Variant() const
{
    return editorRecord != nullptr ? editorRecord->variant : 0;
}

FloatPoint Fire::Centre() const
{
    return {x + width / 2.0f, y + height / 2.0f};
}

void Fire::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    GameScreen* target = ScreenOf(screen);
    if (target == nullptr)
        return;
    // Each non-null companion joins the same screen as the fire; Detach takes the same six off
    // again.
    const Handle<GameObject> companions[] = {coalEffect, hintArrow,    snowObject,
                                             snowPlace,  meteorEffect, afterMeteorEffect};
    for (const Handle<GameObject>& companion : companions)
        if (companion.Get() != nullptr)
            target->AddObject(companion);
}

void Fire::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    GameScreen* target = ScreenOf(screen);
    if (target == nullptr)
        return;
    for (const Handle<>& companion :
         {Handle<>(coalEffect), Handle<>(hintArrow), Handle<>(snowObject), Handle<>(snowPlace),
          Handle<>(meteorEffect), Handle<>(afterMeteorEffect)})
        TakeOff(*target, companion);
}

void Fire::UpdateBounds()
{
    if (placementRecord == nullptr)
        return;
    // Bounds come from the bare-place image even when the fire is out of play. The snow records
    // then follow the placement plus SnowOffset: a placement at (100,200) with an offset of
    // (5,−10) puts the snow at (105,190).
    SetBoundsFromImage(*this, barePlaceImage.Get());
    if (!inPlay)
        return;
    const MetadataNative::FireSettings* record = settings.Get() != nullptr ? settings->native : nullptr;
    const IntPoint offset = record != nullptr ? record->SnowOffset : IntPoint{0, 0};
    for (GameObjectEditor* snow : {&snowRecord, &snowPlaceRecord})
    {
        snow->x = placementRecord->x + offset.x;
        snow->y = placementRecord->y + offset.y;
    }
}

void Fire::StartAction()
{
    // A lit fire has nothing to order; an unusable one only says why.
    if (lit)
        return;
    if (!Usable)
    {
        OnActivate();
        return;
    }
    StartObstacleJob(*this, JobRow(*this));
}

void Fire::OnWorkStart(Handle<>)
{
    barePlace = false;
    // Work start arms the burn clock at its full length, which starts the countdown in Update.
    burnTime = BurnLength();
}

void Fire::OnWorkProgress(Handle<> task)
{
    auto* step = dynamic_cast<Task*>(task.Get());
    // WorkTimer is the task's step progress, or −1 without a task. Passing 0.6 lights a non-troll
    // fire, and the start sound plays only on that first change.
    WorkTimer = step != nullptr ? StepProgress(*step) : -1.0f;
    if (!trollFire && WorkTimer > 0.6f)
    {
        if (!lit)
            PlayHere("fire_start", x);
        lit = true;
    }
}

void Fire::OnWorkDone(Handle<>)
{
    WorkTimer = -1.0f;
    // After the job the map is refreshed with the new footprint.
    footprintState = 1;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
    // A troll fire takes two jobs. The first switches to the "trol_fire" row and sets druidJob.
    // The second drops the meteor from a height of 768, and Update then lowers it and lights the
    // fire.
    if (trollFire && trollStage)
    {
        trollLink = false;
        meteor = true;
        meteorHeight = 768.0f;
        if (meteorEffect.Get() != nullptr)
            meteorEffect->Start(0.0f);
        hittable = glowOnHover = NormalSelectable = false;
        return;
    }
    if (trollFire)
    {
        trollStage = true;
        druidJob = true;
        InfoKey = PoolString("trol fire info");
        Info = Row("trol_fire");
        return;
    }
    lit = true;
    CreditLighting();
    RequestHints();
}

void Fire::CreditLighting()
{
    // Experience is added on every lighting, but the goal gets progress only once, because its
    // link is cleared after crediting.
    AddExperience("action_light_my_fire");
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
    {
        goal->AddProgressFrom(1, Handle<>::FromIndex(ownHandle));
        goalLink = Handle<>();
    }
    if (Quiet())
        PlayHere("work_finish", x);
}

void Fire::RequestHints()
{
    const Player* player = gGame != nullptr ? gGame->currentPlayer.Get() : nullptr;
    Level* level = CurrentLevel();
    // Hints are only handed out when the current player has tips switched on.
    if (player == nullptr || !player->ShowTips || level == nullptr)
        return;
    // The hint range is 0.6 of this placement's range; with a range of 200, another fire is
    // flagged if any of its four corners lies within 120 of this fire's centre. The flag is
    // assigned and not only set, so an earlier request of an out-of-range fire is cleared.
    const float range = 0.6f * (placementRecord != nullptr ? placementRecord->range : 0.0f);
    const FloatPoint centre = Centre();
    const auto near = [&](float px, float py) { return std::hypot(px - centre.x, py - centre.y) < range; };
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        auto* other = dynamic_cast<Fire*>(level->ObjectAt(i));
        if (other == nullptr || other->burning || !other->hintAllowed)
            continue;
        const float left = other->x, top = other->y, right = other->x + other->width,
                    bottom = other->y + other->height;
        other->hintRequest = near(left, top) || near(right, top) || near(right, bottom) || near(left, bottom);
    }
}

void Fire::UpdateQuake(float dt)
{
    Level* level = CurrentLevel();
    // The quake only runs on levels numbered 22 and 45, and only for lit fires whose placement is
    // tagged "shake".
    if (level == nullptr || (level->levelNumber != 22 && level->levelNumber != 45))
        return;
    if (lit && TagIs(placementRecord, "shake"))
    {
        if (quakePending)
        {
            const float length = BurnLength();
            // Due means burnTime has fallen at least five seconds below the full length: with a
            // length of 30 and burnTime at 24.5 the gap is 5.5, so the quake is due.
            const bool due = std::fabs(burnTime - length) >= kQuakeAfter;
            // The clock stands (timing off, or no limit) or runs down to 0 short of the five seconds:
            // no quake can come, so the level keeps its input.
            const bool timingOff = MetadataNative::gMetadata.Level.FireTimingDisabled;
            const bool coming = due || (!timingOff && burnTime >= 0.0f && std::fabs(length) >= kQuakeAfter);
            if (coming)
            {
                // Before the input is held, the first open shop dialog found is closed, unless
                // input is already restricted.
                if (!level->inputRestricted)
                    for (int32_t i = 0; i < level->objects.Count(); ++i)
                        if (Handle<ShopDialog> shop = CastToShopDialog(level->objects.ItemAt(i));
                            shop.Get() != nullptr)
                        {
                            shop->Close();
                            break;
                        }
                // The hold is keyed by this object's handle, and ReleaseInput below uses the same
                // key.
                level->HoldInput(ownHandle);
                const bool allHome = AllWorkersAtHome();
                if (due)
                {
                    // With every worker home, the real quake starts for 1.8 to 2.5 seconds and the
                    // pending flag clears. Otherwise the level's quakeFlag is set, and a single
                    // warning quake of 2.0 to 3.1 seconds runs, guarded by warningQuake.
                    if (allHome)
                    {
                        level->quakeFlag = false;
                        if (!level->quakeActive)
                            level->StartEarthquake(RandomFloat(1.8f, 2.5f));
                        quakePending = false;
                        quakeHold = std::clamp(quakeHold - dt, 0.0f, 1.0f);
                    }
                    else
                    {
                        level->quakeFlag = true;
                        if (!level->quakeActive && !warningQuake)
                        {
                            warningQuake = true;
                            level->StartEarthquake(RandomFloat(2.0f, 3.1f));
                        }
                    }
                }
            }
        }
        else if (quakeHold > 0.0f)
            quakeHold = std::clamp(quakeHold - dt, 0.0f, 1.0f);
    }
    // A fire gone out can no longer bring its quake: its hold ends with the shake under way, if any.
    if ((quakeHold == 0.0f || !lit) && !level->quakeActive)
        level->ReleaseInput(ownHandle);
}

void Fire::Update(float dt)
{
    MapObject::Update(dt);
    const Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
    const FloatPoint centre = Centre();

    // The arrow appears 50 units above the placement and only once, because hintAllowed is cleared
    // afterwards.
    if (hintRequest && hintAllowed && !trollFire)
    {
        if (hintArrow.Get() != nullptr && placementRecord != nullptr)
            hintArrow->Show(1.0f, FloatPoint(float(placementRecord->x), float(placementRecord->y) - 50.0f));
        hintAllowed = false;
    }

    if (trollFire && meteor && meteorEffect.Get() != nullptr)
    {
        for (const Handle<ParticlesObject>* effect : {&meteorEffect, &afterMeteorEffect})
            if (effect->Get() != nullptr)
            {
                (*effect)->SetDrawOrderRelative(self, 2000.0f);
                (*effect)->offsetX = centre.x;
                (*effect)->offsetY = centre.y;
            }
        // The meteor falls at 500 units per second, so from 768 it takes about 1.5 seconds. When
        // it lands, the lit check means the after-effect, the sound and the crediting happen only
        // once.
        if (meteorHeight > 0.0f)
            meteorHeight -= 500.0f * dt;
        else if (meteorEffect->started && !lit)
        {
            meteorEffect->Stop(false);
            if (afterMeteorEffect.Get() != nullptr)
                afterMeteorEffect->Start(0.0f);
            PlayHere("troll_rune_meteorit", x);
            meteorHeight = 0.0f;
            lit = true;
            CreditLighting();
        }
        meteorEffect->offsetY = centre.y - meteorHeight;
        meteorEffect->Update(dt);
    }

    if (!inPlay)
    {
        // An out-of-play fire takes its snow objects off the current screen on every frame.
        if (GameScreen* screen = CurrentScreen())
        {
            TakeOff(*screen, snowObject);
            TakeOff(*screen, snowPlace);
        }
    }
    else
    {
        UpdateQuake(dt);
        // Only placements with a burning timer count down here, and the fire lights when the timer
        // runs out.
        if (placementRecord != nullptr && placementRecord->timerBurning > 0)
        {
            if (ignitionTimer > 0.0f)
                ignitionTimer -= dt;
            else if (!lit)
                lit = true;
        }
        // The burn clock floors at exactly 0, which the extinguish check below relies on, and it
        // stands still while fire timing is disabled.
        if (burnTime >= 0.0f && !MetadataNative::gMetadata.Level.FireTimingDisabled)
            burnTime = std::max(burnTime - dt, 0.0f);
        // An unlinked troll fire keeps whatever selectable flag it has; every other fire is
        // selectable only while unlit.
        if (!(trollFire && !trollLink))
            NormalSelectable = !lit;
        // Burning needs the flame above 0.75, which takes 1.5 seconds from 0 at 0.5 per second.
        burning = lit && flameLevel > 0.75f;
        const int32_t variant = Variant();
        // Variants other than 0, big and troll are never selectable and never go out. The rest go
        // out when the clock hits 0, except when InfoKey is "big fire info".
        if (variant != 0 && variant != kBigKind && variant != kTrollKind)
            NormalSelectable = false;
        else if (lit && burnTime == 0.0f && !SameText(InfoKey, "big fire info"))
        {
            lit = false;
            footprintState = 0;
            if (LevelMap* map = CurrentLevelMap())
                map->Refresh(true, false);
        }
        // Both effects follow the fire's centre and are drawn relative to the fire with an order
        // offset of 5000.
        for (const Handle<ParticlesObject>* effect : {&fireEffect, &coalEffect})
            if (effect->Get() != nullptr)
            {
                (*effect)->offsetX = centre.x;
                (*effect)->offsetY = centre.y;
                (*effect)->layer = 0;
                (*effect)->SetDrawOrderRelative(self, 5000.0f);
            }
        if (fireEffect.Get() != nullptr)
        {
            if (lit)
                fireEffect->Start(0.0f);
            else
                fireEffect->Stop(false);
        }
        if (lit && coalEffect.Get() != nullptr)
            coalEffect->Stop(false);
        flickerClock += dt;
        // The flame grows at 0.5 per second, reaching full in 2 seconds; the snow melts at 0.25
        // per second over 4 seconds and returns at the same rate once the fire is out.
        flameLevel = std::clamp(flameLevel + (lit ? 0.5f : -0.5f) * dt, 0.0f, 1.0f);
        snowLevel = std::clamp(snowLevel + (lit ? -0.25f : 0.25f) * dt, 0.0f, 1.0f);
        if (placementRecord != nullptr && placementRecord->snow)
            SetAlpha(snowObject, snowLevel);
        else
        {
            // Placements without snow hide both the snow and the snow place.
            SetAlpha(snowObject, 0.0f);
            SetAlpha(snowPlace, 0.0f);
        }
    }

    if (placementRecord != nullptr && placementRecord->decor)
    {
        // This runs after everything else, so decor placements are never selectable and always use
        // footprint state 2.
        NormalSelectable = false;
        footprintState = 2;
    }
}

void Fire::Draw(RenderQueue& queue)
{
    // Out-of-play and decor fires draw nothing, and a fire with a placement is drawn at the
    // placement's position.
    if (!inPlay || (placementRecord != nullptr && placementRecord->decor))
        return;
    const FloatPoint at = placementRecord != nullptr
                              ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                              : FloatPoint(x, y);
    // With the place no longer bare, a troll fire draws its rune under the wood. A bare place is
    // drawn for every fire except an unlinked troll fire.
    if (!barePlace)
    {
        if (trollFire && barePlaceImage.Get() != nullptr)
            barePlaceImage->Draw(queue, at, kWhite);
        if (fireWoodImage.Get() != nullptr)
            fireWoodImage->Draw(queue, at, kWhite);
    }
    else if (!(trollFire && !trollLink) && barePlaceImage.Get() != nullptr)
        barePlaceImage->Draw(queue, at, kWhite);
    // The meteor flies over the world, never into the night's light map.
    if (queue.RenderTargetImage() == nullptr)
        for (const Handle<ParticlesObject>* effect : {&meteorEffect, &afterMeteorEffect})
            if (effect->Get() != nullptr)
                (*effect)->DrawParticles(queue);
}

void Fire::DrawShadow(RenderQueue& queue)
{
    if (!inPlay || flameLevel <= 0.0f || lightImage.Get() == nullptr)
        return;
    // The flicker swings between 0.2 and 1.0. The size is 2·range + (0.8e + 0.2)·flicker·100, so a
    // range of 100 at full flame and full flicker gives 300.
    const float flicker = std::sin(3.0f * flickerClock) * 0.4f + 0.6f;
    const float e = Ease(flameLevel);
    const float range = placementRecord != nullptr ? placementRecord->range : 0.0f;
    const float size = 2.0f * range + (e * 0.8f + 0.2f) * flicker * 100.0f;
    // The alpha is 1 once flameLevel is above one third; below that, 0.1 gives Ease(0.3) ≈ 0.206.
    const float a = 3.0f * flameLevel > 1.0f ? 1.0f : Ease(3.0f * flameLevel);
    FloatPoint centre{0.0f, 0.0f};
    // The glow centres on the fire effect's offset plus that effect's own placement position;
    // without an effect it stays at (0,0).
    if (ParticlesObject* flames = fireEffect.Get())
    {
        centre = {flames->offsetX, flames->offsetY};
        if (flames->placementRecord != nullptr)
        {
            centre.x += float(flames->placementRecord->x);
            centre.y += float(flames->placementRecord->y);
        }
    }
    const Color colour{{32, 32, 0, uint8_t(int32_t(a * 255.0f) & 255)}};
    lightImage->DrawScaled(queue, FloatRect{centre.x - size / 2.0f, centre.y - size / 2.0f, size, size}, 0.0f,
                           FloatPoint(0.5f, 0.5f), colour);
}
} // namespace Game

Handle<Game::Fire> CreateFire(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    // Builds a fire from its kind record and its placement; Init reads both.
    return CreateObject<Game::Fire>(editorRecord, placement);
}

Handle<Game::Fire> CastToFire(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::Fire>(slot, object);
}

Handle<Game::ParticlesObject> MakeMeteorParticles(Game::GameObjectEditor* settings)
{
    return MakeParticlesObject("data\\particles\\meteo2.pyro", settings, 0);
}

Handle<Game::AnimationObject> MakeBigFireSnow()
{
    // Both snow helpers return an empty handle when the snow animation is missing.
    return Game::SnowObject(Game::kBigLook.snow);
}

Handle<Game::AnimationObject> MakeFireSnow()
{
    return Game::SnowObject(Game::kPlainLook.snow);
}
