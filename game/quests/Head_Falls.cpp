/*
 * The rock skull of levels 6 and 7: a skull and a jaw picture, a shadow, three streams and three
 * waterfall pairs, all added to and removed from the screen along with it. Init loads these and
 * reads the timings from the skull's metadata record. Once altarStarted is set, Update runs three
 * timers: the waterfall delay, after which the streams stop and every waterfall switches to its
 * ending; the patch delay and fade; and the jaw delay and move. Draw places the jaw from those
 * timers and fades the patch in. The free helpers here are also used by the sand skull to create
 * scene effects and put them on the owner's screen.
 */
#include "game/quests/Head_Falls.h"

#include "core/Random.h"
#include "game/app/Game.h"
#include "game/level/ObjectJob.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/SettingsViews.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game
{
namespace
{
// Three waterfalls, each made of a running effect and an ending effect.
constexpr int32_t kPairs = 3;

// A fresh view of the skull's record for every read: designers may change it while it runs.
Handle<Metadata::CraniumSettings> Settings()
{
    return CreateMetadataCraniumSettings(&MetadataNative::gMetadata.Objects.OtherSettings.CraniumSettings);
}

// One value of the record, through a view of its own.
template <class T> T Read(T MetadataNative::CraniumSettings::*field)
{
    // Each call builds a new view, so values read later in Update pick up edits made after Init.
    return Settings()->native->*field;
}

// An index outside the list throws an int; an item that is not a particle effect yields null.
ParticlesObject* EffectAt(const PoolArray<Handle<>>& effects, int32_t index)
{
    if (index < 0 || index >= effects.Count())
        throw 0;
    return dynamic_cast<ParticlesObject*>(effects.ItemAt(index).Get());
}

// Advanced by a random 0 to 3 seconds, so that effects of one kind are out of step.
void Scatter(ParticlesObject& effect)
{
    effect.Update(RandomFloat(0.0f, 3.0f));
}

Handle<ParticlesObject> MakeWaterfallParticles(GameObjectEditor* editor)
{
    return CreateSceneParticles("data\\particles\\waterfall_6_7lvlonly.pyro", editor);
}

Handle<ParticlesObject> MakeWaterfallEndParticles(GameObjectEditor* editor)
{
    return CreateSceneParticles("data\\particles\\waterfall_6_7lvlonly_end.pyro", editor);
}

// Two-stage timer: the delay runs first, then the run time, which ends clamped.
void Advance(float& delayTimer, float delay, float& runTimer, float runTime, float dt)
{
    // Example with delay 1, run time 2 and dt 0.5: two calls bring the delay timer to 1, then the
    // run timer goes 0.5, 1.0, 1.5, 2.0; from 1.8 it would pass to 2.3 and be clamped to 2.0 on
    // the next call.
    if (delayTimer >= delay)
        runTimer = runTimer >= runTime ? runTime : runTimer + dt;
    else
        delayTimer += dt;
}

void DrawImage(Animation* image, RenderQueue& queue, FloatPoint at, Color colour)
{
    if (image != nullptr)
        image->Draw(queue, at, colour);
}
} // namespace

Handle<ParticlesObject> CreateSceneParticles(const char* fileName, GameObjectEditor* editor)
{
    return CreateParticlesObjectFor(fileName, editor);
}

void AddToOwnersScreen(const Handle<>& screen, const Handle<>& object)
{
    // Only a game screen takes the object, and only a game object is added, through its own handle
    // index.
    auto* owner = dynamic_cast<GameScreen*>(screen.Get());
    auto* added = dynamic_cast<GameObject*>(object.Get());
    if (owner != nullptr && added != nullptr)
        owner->AddObject(Handle<GameObject>::FromIndex(added->ownHandle));
}

void RemoveFromOwnersScreen(const Handle<>& screen, const Handle<>& object)
{
    auto* owner = dynamic_cast<GameScreen*>(screen.Get());
    if (owner == nullptr || object.Get() == nullptr)
        return;
    // Removal is by index in the screen's list; an object the screen does not hold is ignored.
    const int32_t index = owner->objects.IndexOf(object);
    if (index >= 0)
        owner->RemoveObjectAt(index);
}

Head_Falls::Head_Falls()
{
    Init();
}

void Head_Falls::Init()
{
    Info = gGame != nullptr ? gGame->objects.FindRow("head falls") : nullptr;
    InfoKey = PoolString("head falls info");
    skullImage = ImageOrBlank("data\\images\\levels\\level_06\\cranium_1");
    jawImage = ImageOrBlank("data\\images\\levels\\level_06\\cranium_2");
    // The shadow's own placement is fixed at (-170, 0), not taken from the skull's record.
    shadowPlacement.x = -170;
    shadowPlacement.y = 0;
    shadow = MakeShadowObject("data\\images\\levels\\level_06\\shadow_cranium", shadowPlacement);
    patchImage = ImageOrBlank("data\\images\\levels\\level_06\\patches_07l_01");
    // Each stream uses a file and an editor record numbered 0 to 2, is pushed out of step and
    // starts at once.
    for (int32_t i = 0; i < 3; ++i)
    {
        const std::string n = std::to_string(i);
        Handle<ParticlesObject> stream = CreateSceneParticles(
            ("data\\particles\\water_6_7_lvl_only" + n + ".pyro").c_str(),
            GetGameObjectEditor(PoolString(("Objects\\water_6_7_lvl_only" + n).c_str())));
        streams.Append(stream);
        Scatter(*stream.Get());
        stream->Start(0.0f);
    }
    // Only the running effect of each pair starts here; the ending is started by Update after the
    // waterfall delay.
    for (int32_t k = 0; k < kPairs; ++k)
    {
        GameObjectEditor* editor =
            GetGameObjectEditor(PoolString(("Objects\\Paticles_Head_Fall" + std::to_string(k)).c_str()));
        Handle<ParticlesObject> running = MakeWaterfallParticles(editor);
        waterfalls.Append(running);
        Scatter(*running.Get());
        running->Start(0.0f);
        Handle<ParticlesObject> ending = MakeWaterfallEndParticles(editor);
        waterfalls.Append(ending);
        Scatter(*ending.Get());
        ending->hittable = false;
        ending->glowOnHover = false;
    }
    // Never clicked, never highlighted: the map object's update copies the cleared flag on.
    hittable = false;
    glowOnHover = false;
    NormalSelectable = false;
    blocking = true;
    // These five values are read once; only the jaw's offset and shake are read again in Update.
    waterfallDelay = Read(&MetadataNative::CraniumSettings::dealy_change_type_waterfall);
    patchDelay = Read(&MetadataNative::CraniumSettings::delay_visible_patches);
    patchFadeTime = Read(&MetadataNative::CraniumSettings::time_visible_patches);
    jawDelay = Read(&MetadataNative::CraniumSettings::delay_moovive_jaw);
    jawMoveTime = Read(&MetadataNative::CraniumSettings::time_moovie_jaw);
    jawOffset = Read(&MetadataNative::CraniumSettings::PositionOffset);
    jawShake = Read(&MetadataNative::CraniumSettings::Shake);
    // All timers start at 0 and advance only once the altar has started.
    waterfallTimer = patchDelayTimer = patchFadeTimer = jawDelayTimer = jawMoveTimer = 0.0f;
    altarStarted = false;
}

void Head_Falls::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    // Waterfalls, then streams, then the shadow; Detach removes the same three groups.
    for (int32_t i = 0; i < waterfalls.Count(); ++i)
        AddToOwnersScreen(screen, waterfalls.ItemAt(i));
    for (int32_t i = 0; i < streams.Count(); ++i)
        AddToOwnersScreen(screen, streams.ItemAt(i));
    AddToOwnersScreen(screen, shadow);
}

void Head_Falls::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    for (int32_t i = 0; i < waterfalls.Count(); ++i)
        RemoveFromOwnersScreen(screen, waterfalls.ItemAt(i));
    for (int32_t i = 0; i < streams.Count(); ++i)
        RemoveFromOwnersScreen(screen, streams.ItemAt(i));
    RemoveFromOwnersScreen(screen, shadow);
}

void Head_Falls::UpdateBounds()
{
    if (placementRecord == nullptr)
        return;
    bool any = false;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    // The bounds are the union of the boxes of those pictures that have frames, moved to the
    // placement; example: skull (0, 0, 100, 50) and jaw (10, 40, 80, 30) give width 100 and height
    // 70.
    for (const Animation* image : {skullImage.Get(), jawImage.Get()})
    {
        const AnimationResource* r = image != nullptr ? image->resource.Get() : nullptr;
        if (r == nullptr || r->FrameCount() == 0)
            continue;
        const FloatRect& b = r->box;
        left = any ? std::min(left, b.x) : b.x;
        top = any ? std::min(top, b.y) : b.y;
        right = any ? std::max(right, b.x + b.width) : b.x + b.width;
        bottom = any ? std::max(bottom, b.y + b.height) : b.y + b.height;
        any = true;
    }
    // With neither picture loaded, the bounds are left as they were.
    if (!any)
        return;
    x = float(placementRecord->x) + left;
    y = float(placementRecord->y) + top;
    width = right - left;
    height = bottom - top;
}

void Head_Falls::Update(float dt)
{
    if (altarStarted)
    {
        // Until the delay has passed the timer counts up; after that, the steps below repeat on
        // every update.
        if (waterfallTimer >= waterfallDelay)
        {
            // The streams stop once; the first one's started flag tells whether they have.
            if (streams.Count() > 0 && EffectAt(streams, 0) != nullptr && EffectAt(streams, 0)->started)
                for (int32_t i = 0; i < streams.Count(); ++i)
                    if (ParticlesObject* stream = EffectAt(streams, i))
                        stream->Stop(false);
            // For each of the three pairs, running effect 2k stops and ending 2k + 1 starts.
            for (int32_t k = 0; k < kPairs; ++k)
            {
                if (ParticlesObject* running = EffectAt(waterfalls, 2 * k))
                    running->Stop(false);
                if (ParticlesObject* ending = EffectAt(waterfalls, 2 * k + 1))
                    ending->Start(0.0f);
            }
        }
        else
            waterfallTimer += dt;
        Advance(patchDelayTimer, patchDelay, patchFadeTimer, patchFadeTime, dt);
        Advance(jawDelayTimer, jawDelay, jawMoveTimer, jawMoveTime, dt);
        // The offset is read again only after the start; the shake is read on every update.
        jawOffset = Read(&MetadataNative::CraniumSettings::PositionOffset);
    }
    jawShake = Read(&MetadataNative::CraniumSettings::Shake);
    MapObject::Update(dt);
    // All effects are centred on the bounds and ordered just after the skull.
    const float cx = x + width * 0.5f;
    const float cy = y + height * 0.5f;
    const Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
    for (const PoolArray<Handle<>>* effects : {&streams, &waterfalls})
        for (int32_t i = 0; i < effects->Count(); ++i)
            if (ParticlesObject* effect = EffectAt(*effects, i))
            {
                effect->SetDrawOrderRelative(self, 1.0f);
                effect->offsetX = cx;
                effect->offsetY = cy;
            }
}

void Head_Falls::Draw(RenderQueue& queue)
{
    const FloatPoint p0 = placementRecord != nullptr
                              ? FloatPoint{float(placementRecord->x), float(placementRecord->y)}
                              : FloatPoint{x, y};
    FloatPoint jawAt = p0;
    // The jaw jitters as soon as its delay timer has begun: during the delay the move timer is 0,
    // so u is 0 and only the jitter shows.
    if (jawDelayTimer > 0.0f)
    {
        // A move time of 0 lands here at once, because the timer is never below 0, so the division
        // below is never reached.
        if (jawMoveTimer >= jawMoveTime)
            jawAt = {p0.x + jawOffset.x, p0.y + jawOffset.y};
        else
        {
            // Example: offset (40, 20) with the timer at half the move time puts the jaw at (20,
            // 10) from the placement, plus a random jitter within the shake's absolute size on
            // each axis.
            const float u = jawMoveTimer / jawMoveTime;
            const float sx = std::fabs(jawShake.x);
            const float sy = std::fabs(jawShake.y);
            const float rx = RandomFloat(-sx, sx);
            const float ry = RandomFloat(-sy, sy);
            jawAt = {p0.x + jawOffset.x * u + rx, p0.y + jawOffset.y * u + ry};
        }
    }
    // Drawn in the order jaw, waterfalls, skull, patch, streams, so the skull covers the jaw and
    // the streams lie over everything.
    DrawImage(jawImage.Get(), queue, jawAt, kWhite);
    for (int32_t i = 0; i < waterfalls.Count(); ++i)
        if (ParticlesObject* effect = EffectAt(waterfalls, i))
            effect->DrawParticles(queue);
    DrawImage(skullImage.Get(), queue, p0, kWhite);
    // Only a started skull shows its patch; a fade time of 0 or less shows it whole at once.
    const bool faded = (BlinkA >= 0.0f && BlinkB <= 0.0f) || (BlinkA <= 0.0f && BlinkB >= 0.0f);
    // When a render preset is selected, the patch shows only if that blink test passes.
    if (altarStarted && patchDelayTimer >= patchDelay && (queue.SelectedPreset() == nullptr || faded))
    {
        // The timer may pass the fade time by a step before it is clamped: the alpha must not wrap.
        const float shown = patchFadeTime > 0.0f ? std::min(patchFadeTimer / patchFadeTime, 1.0f) : 1.0f;
        // The patch is drawn at a fixed (-171, 0), not at the placement.
        DrawImage(patchImage.Get(), queue, {-171.0f, 0.0f}, Color::WithAlpha(kWhite, shown));
    }
    for (int32_t i = 0; i < streams.Count(); ++i)
        if (ParticlesObject* effect = EffectAt(streams, i))
            effect->DrawParticles(queue);
}
} // namespace Game

Handle<Game::Head_Falls> CreateHead_Falls()
{
    return CreateObject<Game::Head_Falls>();
}
