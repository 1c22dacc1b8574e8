/*
 * Runs totems that a druid's cast activates; activation opens the secret paths named after the
 * totem's tag and reveals hidden things around it. Init reads one row of kLooks by editor variant,
 * or kOther for any other variant. It loads the images, the settings record and the goal, disables
 * the tag's splines and, for variants 4 to 7, makes before and after particles in place of the
 * light pillar. The wisps and particles are screen objects of their own: Attach and Detach add and
 * remove them along with the totem, and Update keeps them on its position and draw order. glow and
 * lightFade, stepped in Update, drive the active overlay, the pillar and the lights drawn in
 * DrawShadow.
 */
#include "game/quests/Totem.h"

#include "engine/sound/SoundLib.h"
#include "game/ambience/Wisps.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/SettingsViews.h"
#include "game/objects/CheckedCast.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/DynamicObstacle.h"
#include "game/presentation/Animation.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/quests/CaveDoor.h"
#include "game/quests/HiddenObjects.h"
#include "game/quests/SecretPathApearringEffect.h"
#include "game/quests/TreasureChest.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game
{
namespace
{
const Color kBlue{{0, 0, 255, 255}};
const Color kRed{{255, 0, 0, 255}};
const Color kYellow{{255, 255, 0, 255}};
const Color kGreen{{0, 255, 0, 255}};

// One variant's looks and rules. The numbered totems' pictures run opposite to their names.
struct TotemLooks
{
    const char* totem;
    const char* shadow;
    const char* active;
    const char* snow;
    const char* moss;
    const char* stone;
    const char* sand;
    Color light;
    int32_t settings; // 0 water, 1 fire, 2 air, 3 nature
    const char* infoKey;
    const char* row;
    int32_t goal;
    const char* afterParticles;
};

// Indexed by the editor variant 0 to 7; only rows 4 to 7 name after-particles, which Init reads
// only for those variants.
const TotemLooks kLooks[] = {
    {"water_totem", "water_shadow", "water_totem_active", "water_snow", "water_moss", "water_stone", "water_sand",
     kBlue, 0, "innactive water totem info", "totem", 55, nullptr},
    {"fire_totem", "fire_shadow", "fire_totem_active", "fire_snow", "fire_moss", "fire_stone", "fire_sand", kRed, 1,
     "innactive fire totem info", "totem", 55, nullptr},
    {"air_totem", "air_shadow", "air_totem_active", "air_snow", "air_moss", "air_stone", "water_sand", kYellow, 2,
     "innactive air totem info", "totem", 55, nullptr},
    {"nature_totem", "nature_shadow", "nature_totem_active", "nature_snow", "nature_moss", "nature_stone",
     "fire_sand", kGreen, 3, "innactive nature totem info", "totem", 55, nullptr},
    {"totem_4", "totem_4_shadow", "totem_4_tr", "totem_4_snow", "nature_moss", "nature_stone", "fire_sand", kGreen, 3,
     "innactive_totem_1_info", "totem_1", 122, "data\\particles\\new_totem_after_green.pyro"},
    {"totem_3", "totem_3_shadow", "totem_3_tr", "totem_3_snow", "nature_moss", "nature_stone", "fire_sand", kYellow,
     3, "innactive_totem_1_info", "totem_1", 122, "data\\particles\\new_totem_after_yellow.pyro"},
    {"totem_2", "totem_2_shadow", "totem_2_tr", "totem_2_snow", "nature_moss", "nature_stone", "fire_sand", kRed, 3,
     "innactive_totem_1_info", "totem_1", 122, "data\\particles\\new_totem_after_red.pyro"},
    {"totem_1", "totem_1_shadow", "totem_1_tr", "totem_1_snow", "nature_moss", "nature_stone", "fire_sand", kBlue, 3,
     "innactive_totem_1_info", "totem_1", 122, "data\\particles\\new_totem_after_blue.pyro"},
};

// A variant outside the table: the nature set with no light and the study goal.
const TotemLooks kOther = {"nature_totem", "nature_shadow", "nature_totem_active", "nature_snow", "nature_moss",
                           "nature_stone", "water_sand", Color{}, 3, "innactive nature totem info", "totem", 122,
                           nullptr};

Handle<Animation> TotemImage(const char* name)
{
    // Every name is looked up under the totems image folder.
    return ImageOrBlank((std::string("data\\images\\objects\\totems\\") + name).c_str());
}

MetadataNative::TotemSettings& SettingsRecord(int32_t which)
{
    // Any index other than 0 to 2 maps to the nature record.
    MetadataNative::OtherSettings& other = MetadataNative::gMetadata.Objects.OtherSettings;
    switch (which)
    {
    case 0:
        return other.Water_totem;
    case 1:
        return other.Fire_totem;
    case 2:
        return other.Air_totem;
    default:
        return other.Nature_totem;
    }
}

bool HasFrames(const Animation* image)
{
    // True only for a non-null image with a resource of at least one frame; UpdateBounds relies on
    // this before reading a box.
    return image != nullptr && image->resource.Get() != nullptr && image->resource->FrameCount() > 0;
}

// The tag's numbered splines (tag_0, tag_1, ...); none when the level has no map or no "_0".
PoolArray<Handle<>> TagSplines(const GameObjectEditor* placement)
{
    PoolArray<Handle<>> splines;
    LevelMap* map = CurrentLevelMap();
    if (placement != nullptr && map != nullptr)
        map->CollectNumberedSplines(placement->tag, splines);
    return splines;
}

void EnableTagSplines(const GameObjectEditor* placement, bool enabled)
{
    LevelMap* map = CurrentLevelMap();
    if (map == nullptr)
        return;
    // The names are those the collection found: the tag, "_" and the running number.
    const int32_t count = TagSplines(placement).Count();
    // With no placement record the collection is empty, so the loop never reads the tag; otherwise
    // the names run tag_0 to tag_(count-1).
    for (int32_t n = 0; n < count; ++n)
    {
        PoolString name = PoolString::Concat(placement->tag, PoolString("_"));
        name.Append(PoolString::FromInt(n, 0));
        map->SetSplineEnabled(name, enabled ? 1 : 0);
    }
}

// An object's anchor: its placed position plus its hot spot (none without an editor record).
FloatPoint AnchorOf(const GameObject& object)
{
    // The hot spot is added in both cases; only the base position differs.
    const FloatPoint hotSpot = object.GetHotSpot();
    if (object.placementRecord == nullptr)
        return FloatPoint(object.x + hotSpot.x, object.y + hotSpot.y);
    return FloatPoint(float(object.placementRecord->x) + hotSpot.x, float(object.placementRecord->y) + hotSpot.y);
}

void AddToScreen(const Handle<>& screen, GameObject* object)
{
    // Adds the object by its own handle index; a null object or a screen that is not a GameScreen
    // is skipped.
    auto* target = dynamic_cast<GameScreen*>(screen.Get());
    if (target != nullptr && object != nullptr)
        target->AddObject(Handle<GameObject>::FromIndex(object->ownHandle));
}

void RemoveFromScreen(const Handle<>& screen, GameObject* object)
{
    auto* target = dynamic_cast<GameScreen*>(screen.Get());
    if (target == nullptr || object == nullptr)
        return;
    // Removed only when the screen actually holds it.
    const int32_t at = target->objects.IndexOf(Handle<>::FromIndex(object->ownHandle));
    if (at >= 0)
        target->RemoveObjectAt(at);
}
} // namespace

Totem::Totem(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Totem::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    druidJob = true;
    const int32_t variant = editor != nullptr ? editor->variant : -1;
    // A negative variant, or one of 8 or more, falls back to kOther.
    const bool known = variant >= 0 && variant < int32_t(std::size(kLooks));
    const TotemLooks& looks = known ? kLooks[variant] : kOther;
    totemImage = TotemImage(looks.totem);
    shadowImage = TotemImage(looks.shadow);
    activeImage = TotemImage(looks.active);
    snowImage = TotemImage(looks.snow);
    mossImage = TotemImage(looks.moss);
    stoneImage = TotemImage(looks.stone);
    sandImage = TotemImage(looks.sand);
    lightColour = looks.light;
    settings = CreateMetadataTotemSettings(&SettingsRecord(looks.settings));
    InfoKey = PoolString(looks.infoKey);
    Info = gGame != nullptr ? gGame->objects.FindRow(looks.row) : nullptr;
    goalLink = LevelGoalItem(looks.goal);

    glow = 0.0f;
    lightFade = 0.0f;
    NormalSelectable = true;
    placementRecord = placement;
    editorRecord = editor;
    // The placement record is pointed back at this editor record.
    if (placement != nullptr)
        placement->prototype = editor;
    // The secret paths stay closed until the totem is activated.
    EnableTagSplines(placement, false);
    lightPillar = ImageOrBlank("data\\images\\objects\\totems\\white_light");

    // Numbered totems (variants 4 to 7) swap the light pillar for before and after particles and
    // get a different wisps kind.
    const bool numbered = variant >= 4 && variant <= 7;
    if (numbered)
    {
        const std::string digit = std::to_string(variant);
        beforeParticles = MakeParticlesObject(
            "data\\particles\\new_totem_before.pyro",
            GetGameObjectEditor(PoolString(("Objects\\PartialStructure\\Particles\\BeforeSpetialTotem" + digit).c_str())),
            1);
        lightPillar = Handle<Animation>();
        wisps = CreateWisps(1);
    }
    else
        wisps = CreateWisps(0);
    // An order-0 totem starts with its wisps lit, which holds its glow at 0 in Update until
    // OnStepStart clears the flag.
    if (Order() == 0)
        wisps->lit = true;
    if (numbered)
    {
        // to_string gives "4" to "7", so variant 5 looks up AfterSpetialTotem5.
        const std::string digit = std::to_string(variant);
        afterParticles = MakeParticlesObject(
            looks.afterParticles,
            GetGameObjectEditor(PoolString(("Objects\\PartialStructure\\Particles\\AfterSpetialTotem" + digit).c_str())),
            1);
    }
}

int32_t Totem::Order() const
{
    return placementRecord != nullptr ? placementRecord->order : -1;
}

FloatPoint Totem::Anchor() const
{
    return AnchorOf(*this);
}

void Totem::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    AddToScreen(screen, wisps.Get());
    AddToScreen(screen, beforeParticles.Get());
    AddToScreen(screen, afterParticles.Get());
}

void Totem::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    RemoveFromScreen(screen, wisps.Get());
    RemoveFromScreen(screen, beforeParticles.Get());
    RemoveFromScreen(screen, afterParticles.Get());
}

void Totem::UpdateBounds()
{
    // Without a placement record or a framed totem image the bounds are left as they were.
    if (placementRecord == nullptr || !HasFrames(totemImage.Get()))
        return;
    const FloatRect a = totemImage->resource->box;
    FloatRect box = a;
    if (HasFrames(shadowImage.Get()))
    {
        const FloatRect b = shadowImage->resource->box;
        box.x = std::min(a.x, b.x);
        box.y = std::min(a.y, b.y);
        // The union of the two boxes: a totem box (-20, -80, 40, 80) and a shadow box (-30, -10,
        // 70, 20) give x -30, y -80, width max(20, 40) + 30 = 70, height max(0, 10) + 80 = 90.
        box.width = std::max(a.x + a.width, b.x + b.width) - box.x;
        box.height = std::max(a.y + a.height, b.y + b.height) - box.y;
    }
    x = float(placementRecord->x) + box.x;
    y = float(placementRecord->y) + box.y;
    width = box.width;
    height = box.height;
}

void Totem::Update(float dt)
{
    MapObject::Update(dt);
    // Only the first totem of a sequence lights up, once its own cast has started.
    const bool rising = wisps.Get() != nullptr && !wisps->lit && Order() == 0;
    // At 0.2 per second, glow climbs from 0 to 1 in 5 seconds and falls back just as fast once the
    // condition stops holding.
    glow = std::clamp(rising ? glow + 0.2f * dt : glow - 0.2f * dt, 0.0f, 1.0f);
    if (Wisps* swarm = wisps.Get())
    {
        swarm->width = width;
        swarm->height = height;
        if (placementRecord != nullptr)
        {
            swarm->x = float(placementRecord->x);
            swarm->y = float(placementRecord->y);
        }
        if (editorRecord != nullptr)
        {
            swarm->ownRecord.hotSpotX = editorRecord->hotSpotX;
            swarm->ownRecord.hotSpotY = editorRecord->hotSpotY;
        }
        // Wisps sit at draw-order offset 0 against the totem and the particles at 1.0, so the
        // particles go after the wisps.
        swarm->SetDrawOrderRelative(Handle<GameObject>::FromIndex(ownHandle), 0.0f);
        swarm->mask = totemImage;
        if (settings.Get() != nullptr && settings->native != nullptr)
        {
            // driftEnd takes the settings' first point and driftStart the second.
            swarm->driftEnd = settings->native->FirstPoint;
            swarm->driftStart = settings->native->SecondPoint;
        }
    }
    for (ParticlesObject* particles : {beforeParticles.Get(), afterParticles.Get()})
    {
        if (particles == nullptr)
            continue;
        particles->SetDrawOrderRelative(Handle<GameObject>::FromIndex(ownHandle), 1.0f);
        particles->offsetX = x + width * 0.5f;
        particles->offsetY = y + height * 0.5f;
    }
    // lightFade rises by 1 per second only while glow is exactly 1 and otherwise falls, so the
    // lights appear only after glow has fully risen.
    lightFade = std::clamp(glow == 1.0f ? lightFade + dt : lightFade - dt, 0.0f, 1.0f);
}

void Totem::Draw(RenderQueue& queue)
{
    const FloatPoint at = placementRecord != nullptr
                              ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                              : FloatPoint(x, y);
    if (shadowImage.Get() != nullptr)
        shadowImage->Draw(queue, at, kWhite);
    if (totemImage.Get() != nullptr)
        totemImage->Draw(queue, at, kWhite);
    // The overlays are left out while a blend preset is selected.
    if (queue.SelectedPreset() == nullptr && placementRecord != nullptr)
    {
        // The placement flags pick the overlays: decor shows the stone image and stone shows the
        // sand image.
        const std::pair<bool, Animation*> overlays[] = {{placementRecord->snow, snowImage.Get()},
                                                       {placementRecord->moss, mossImage.Get()},
                                                       {placementRecord->decor, stoneImage.Get()},
                                                       {placementRecord->stone, sandImage.Get()}};
        for (const auto& [on, image] : overlays)
            if (on && image != nullptr)
                image->Draw(queue, at, kWhite);
    }
    if (activeImage.Get() != nullptr)
        activeImage->Draw(queue, at, Color::WithAlpha(kWhite, glow));
    // The light pillar is drawn additively, tinted by the variant's light colour at 30 percent of
    // glow.
    queue.SetBlendPreset(&BlendAdditive);
    if (lightPillar.Get() != nullptr)
    {
        FloatPoint pillar = at;
        if (settings.Get() != nullptr && settings->native != nullptr)
        {
            pillar.x += float(settings->native->LightPillarOffset.x);
            pillar.y += float(settings->native->LightPillarOffset.y);
        }
        lightPillar->Draw(queue, pillar, Color::WithAlpha(lightColour, glow * 0.3f));
    }
    // A selected preset is flushed and cleared, so the additive blend does not carry over to later
    // draws.
    if (queue.SelectedPreset() != nullptr)
    {
        queue.Flush();
        queue.SetBlendPreset(nullptr);
    }
}

void Totem::DrawShadow(RenderQueue& queue)
{
    const FloatPoint at = placementRecord != nullptr
                              ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                              : FloatPoint(x, y);
    Metadata::TotemSettings* view = settings.Get();
    // The lights are drawn only once glow is exactly 1, with alpha from lightFade: 0.5 gives 127.
    if (view != nullptr && view->native != nullptr && glow == 1.0f)
    {
        const int32_t count = view->native->LightSources.Count();
        for (int32_t i = 0; i < count; ++i)
        {
            Handle<Metadata::LightSource> source = view->GetLightSource(i);
            if (source.Get() == nullptr || source->native == nullptr)
                continue;
            // The light's playing animation, made from its record on first use.
            while (lightAnimations.Count() <= i)
                lightAnimations.Append(Handle<Animation>());
            Handle<Animation>& light = lightAnimations.ItemAt(i);
            if (light.Get() == nullptr)
                light = CreateAnimationFromRecord(&source->native->Light);
            else
                light->Refresh();
            const MetadataNative::MetaColor& c = source->native->Color;
            Color colour{{uint8_t(c.R), uint8_t(c.G), uint8_t(c.B), uint8_t(int32_t(lightFade * 255.0f))}};
            light->Draw(queue, at, colour);
        }
    }
    if (lightPillar.Get() != nullptr)
    {
        FloatPoint pillar = at;
        if (view != nullptr && view->native != nullptr)
        {
            pillar.x += float(view->native->LightPillarOffset.x);
            pillar.y += float(view->native->LightPillarOffset.y);
        }
        // The pillar's shadow is black, with alpha following glow.
        lightPillar->Draw(queue, pillar, Color::WithAlpha(Color{{0, 0, 0, 255}}, glow));
    }
}

void Totem::StartAction()
{
    // A lit totem has nothing more to order.
    if (glow != 0.0f)
    {
        OnActivate();
        return;
    }
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    // A druid cast of one cycle; the start and end come back to this totem, while progress goes to
    // the obstacle's shared hook.
    cycle.shape = WorkShape::DruidCast;
    cycle.stepName = "cast";
    cycle.druid = true;
    cycle.speedBonusFlag = 0;
    cycle.castCycles = 1.0f;
    cycle.hooks.onStart = MakeCallback<Totem, &Totem::OnStepStart>(self);
    cycle.hooks.onProgress = MakeHook(self, &DynamicObstacle::CallOnWorkProgress);
    cycle.hooks.onEnd = MakeCallback<Totem, &Totem::OnStepDone>(self);
    QueueWorkCycle(*this, Info, cycle);
}

void Totem::LaunchPathEffects()
{
    PoolArray<Handle<>> splines = TagSplines(placementRecord);
    const Handle<> self = SelfHandle(*this);
    // Each effect adds itself to the screen and runs on its own.
    for (int32_t i = 0; i < splines.Count(); ++i)
        CreateSecretPathApearringEffect(self, splines.ItemAt(i));
}

void Totem::OnStepStart(Handle<>)
{
    // The totem can no longer be selected, and castOn marks it as cast on for the next-order check
    // below.
    NormalSelectable = false;
    castOn = true;
    LaunchPathEffects();
    // Woken out of order, a next totem may already have been cast on: it keeps its wisps off.
    if (Level* level = CurrentLevel())
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* next = dynamic_cast<Totem*>(level->ObjectAt(i)); next != nullptr && !next->castOn &&
                                                                       next->Order() == Order() + 1 &&
                                                                       next->wisps.Get() != nullptr)
                next->wisps->lit = true;
    // Clearing its own flag lets an order-0 totem's glow rise in Update.
    if (wisps.Get() != nullptr)
        wisps->lit = false;
    // The before particles run for the length of the cast and are stopped in OnStepDone.
    if (beforeParticles.Get() != nullptr)
        beforeParticles->Start(0.0f);
}

void Totem::OnStepDone(Handle<>)
{
    WorkTimer = -1.0f;
    RevealNearby();
    AddExperience("action_activate_totem");
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
    {
        // The goal is credited only once; the link is cleared afterwards.
        goal->AddProgressFrom(1, SelfHandle(*this));
        goalLink = Handle<>();
    }
    // "innactive water totem info" becomes "water totem info"; a key without a blank stays.
    const int32_t space = InfoKey.FindSpace();
    // With no blank, FindSpace's result plus one erases nothing, as with "innactive_totem_1_info".
    InfoKey.Erase(0, space + 1);
    // Activation opens the tag's secret paths that Init closed.
    EnableTagSplines(placementRecord, true);
    if (SoundResource* sound = GetSound(PoolString("totem_activated")).Get())
        sound->PlayAt(x, false);
    if (beforeParticles.Get() != nullptr)
        beforeParticles->Stop(false);
    if (afterParticles.Get() != nullptr)
        afterParticles->Start(0.0f);
}

void Totem::RevealNearby()
{
    float time = 0.0f;
    // Each reveal lasts as long as the secret-path sound; without that sound the time is 0.
    if (SoundResource* sound = GetSound(PoolString("secret_path_found")).Get(); sound != nullptr && sound->engineSound)
        time = float(sndGetLength(sound->engineSound));
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    const FloatPoint own = Anchor();
    // Without a placement record the range is 0, so only objects on the very same anchor qualify.
    const float range = placementRecord != nullptr ? placementRecord->range : 0.0f;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        GameObject* object = level->ObjectAt(i);
        if (object == nullptr)
            continue;
        const FloatPoint other = AnchorOf(*object);
        const float dx = other.x - own.x;
        const float dy = other.y - own.y;
        // Anchors are compared by straight distance, and the range itself counts: range 200 with
        // dx 120 and dy 160 gives 200, which is still revealed.
        if (std::sqrt(dx * dx + dy * dy) > range)
            continue;
        // Hidden objects are checked first, then chests, then cave doors; only cave doors open
        // instead of being revealed.
        if (auto* hidden = dynamic_cast<HiddenObject*>(object))
            hidden->Reveal(time);
        else if (auto* chest = dynamic_cast<TreasureChest*>(object))
            chest->Reveal(time);
        else if (auto* door = dynamic_cast<CaveDoor*>(object))
            door->Open();
    }
}
} // namespace Game

Handle<Game::Totem> CreateTotem(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Totem>(editorRecord, placement);
}

Handle<Game::Totem> CastToTotem(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::Totem>(slot, object);
}
