/*
 * Drives a falling stone. It waits above its road with an absent footprint. Once landed, it falls
 * from one frame height above y 0 under gravity, bounces once upward at a tenth of its speed, then
 * rests at the object's y, blocks the road and becomes orderable. A finished job resets every
 * motion field, restores the absent footprint, refreshes the map and sets a 30-unit cooldown. The
 * fall dust and slap effects follow the stone's centre, and the shadow fades in as the stone nears
 * its rest.
 */
#include "game/obstacles/StoneFall.h"

#include "core/Color.h"
#include "core/PoolString.h"
#include "core/Random.h"
#include "engine/app/Log.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/types/Editor.h"
#include "game/units/Human.h"

#include <algorithm>
#include <numbers>

namespace Game
{
namespace
{
constexpr const char* kStoneImages[StoneFall::kVariants][2] = {
    {"data\\images\\objects\\RoadObstacles\\stone\\stone_fall_0",
     "data\\images\\objects\\RoadObstacles\\stone\\stone_fall_0_shadow"},
    {"data\\images\\objects\\RoadObstacles\\stone\\stone_fall_1",
     "data\\images\\objects\\RoadObstacles\\stone\\stone_fall_1_shadow"},
    {"data\\images\\objects\\RoadObstacles\\stone\\stone_fall_2",
     "data\\images\\objects\\RoadObstacles\\stone\\stone_fall_2_shadow"},
};

// Returns null unless the handle holds an Animation whose resource has at least one frame, so
// callers can read its box without further checks.
const AnimationResource* FrameOf(const Handle<>& picture)
{
    auto* animation = dynamic_cast<Animation*>(picture.Get());
    const AnimationResource* resource = animation != nullptr ? animation->resource.Get() : nullptr;
    return resource != nullptr && resource->FrameCount() > 0 ? resource : nullptr;
}

ParticlesObject* Effect(const Handle<>& handle)
{
    return dynamic_cast<ParticlesObject*>(handle.Get());
}
} // namespace

StoneFall::StoneFall(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void StoneFall::Init(ObjectEditor* prototype, GameObjectEditor* placement)
{
    Info = gGame != nullptr ? gGame->objects.FindRow("stone fall") : nullptr;
    InfoKey = PoolString("stone fall info");
    // A missing prototype gives -1. Like any variant outside 0..2, this leaves the stone inert,
    // and Draw then skips it.
    const int32_t variant = prototype != nullptr ? prototype->variant : -1;
    if (variant >= 0 && variant < kVariants)
    {
        stoneImage = ImageOrBlank(kStoneImages[variant][0]);
        shadowImage = ImageOrBlank(kStoneImages[variant][1]);
    }
    else
    {
        appLog("stone fall %s: variant %d has no stone, it stays inert",
               prototype != nullptr ? prototype->name.CStr() : "", variant);
        inert = true;
    }
    fallDust = MakeParticlesObject("data\\particles\\stone_fall.pyro",
                                   GetGameObjectEditor(PoolString("Objects\\StoneFall\\Particles")), 1);
    slap = MakeParticlesObject("data\\particles\\stone_slap.pyro",
                               GetGameObjectEditor(PoolString("Objects\\StoneFall\\SlapParticles")), 1);
    if (ParticlesObject* effect = Effect(slap))
        effect->layer = 5;
    // The stone's top starts one frame height above 0, so its bottom edge sits at y 0. With no
    // picture the height is 0, and so is the start.
    fallY = bounceBase = -FrameHeight();
    speed = 0.0f;
    angle = 0.0f;
    bounceCount = 0;
    arrivalDelay = 0.0f;
    alpha = 1.0f;
    layer = 6;
    active = false;
    fallX = placement != nullptr ? float(placement->x) : 0.0f;
    // The stone waits away: its road stays open until it is chosen.
    footprintState = absentFootprint;
    goalLink = LevelGoalItem(9);
    TutorialDoneWhenEmpty = true;
}

float StoneFall::FrameHeight() const
{
    const AnimationResource* frame = FrameOf(stoneImage);
    return frame != nullptr ? frame->box.height : 0.0f;
}

void StoneFall::Attach(Handle<> screen)
{
    DynamicObstacle::Attach(screen);
}

void StoneFall::Detach(Handle<> screen)
{
    DynamicObstacle::Detach(screen);
}

void StoneFall::UpdateBounds()
{
    SetBoundsFromImage(*this, dynamic_cast<Animation*>(stoneImage.Get()));
}

void StoneFall::MarkLanded()
{
    landed = true;
    speed = kFallSpeed;
    bounceCount = 0;
    // Spin lies between -pi/2 and pi/2 per unit of dt. Update adds it to the angle only while the
    // stone moves.
    spin = RandomFloat(0.0f, 1.0f) * std::numbers::pi_v<float> - std::numbers::pi_v<float> / 2.0f;
}

void StoneFall::Update(float dt)
{
    DynamicObstacle::Update(dt);
    if (landed)
    {
        if (speed != 0.0f)
        {
            // arrivalDelay is the time since this fall or bounce began. The top is bounceBase +
            // gravity·t²/2 + speed·t, with downwards positive.
            arrivalDelay += dt;
            const float t = arrivalDelay;
            const float next = bounceBase + kGravity * t * t * 0.5f + t * speed;
            // While above the resting y the stone keeps moving. On reaching or passing y it snaps
            // to it.
            if (next < y)
                fallY = next;
            else
            {
                fallY = y;
                // On the second touch the stone stops for good, drops to layer 0 and starts
                // blocking.
                if (bounceCount >= 1)
                {
                    speed = 0.0f;
                    layer = 0;
                    blocking = true;
                }
                else
                {
                    if (bounceCount == 0)
                        if (SoundResource* sound = GetSound(PoolString("stone_fall")).Get())
                            sound->PlayAt(x, false);
                    // On the bounce the speed flips to a tenth upward, so 1000 becomes -100. With
                    // gravity 2000, at t = 0.1 the terms 1000·t² and 100·t are both 10, so the
                    // stone is back at y after rising 2.5 px.
                    speed *= kBounce;
                    ++bounceCount;
                    bounceBase = fallY;
                    arrivalDelay = 0.0f;
                    if (ParticlesObject* dust = Effect(fallDust))
                        dust->Stop(false);
                    if (ParticlesObject* effect = Effect(slap))
                        effect->Start(0.0f);
                }
            }
            angle += spin * dt;
        }
        // Selectable only when at rest, fully opaque (not fading under work) and active.
        if (speed == 0.0f && alpha == 1.0f && active)
            NormalSelectable = true;
    }
    // Both effects track the stone's centre at fallX and fallY, not at the object's x.
    for (const Handle<>* handle : {&fallDust, &slap})
        if (ParticlesObject* effect = Effect(*handle))
        {
            effect->offsetX = fallX + width * 0.5f;
            effect->offsetY = fallY + height * 0.5f;
        }
}

void StoneFall::Draw(RenderQueue& queue)
{
    const AnimationResource* frame = FrameOf(stoneImage);
    if (inert || frame == nullptr)
        return;
    // a is the height above rest divided by 50 px and clamped. At 25 px a is 0.5 and the shadow's
    // factor is 0.25; at 50 px or more the shadow vanishes.
    const float a = std::clamp((y - fallY) / 50.0f, 0.0f, 1.0f);
    if (auto* shadow = dynamic_cast<Animation*>(shadowImage.Get()))
        shadow->Draw(queue, {x, y}, Color::WithAlpha(kWhite, (1.0f - a) * (1.0f - a) * alpha));
    // The stone is drawn at its falling top and turned by angle about its centre.
    if (auto* stone = dynamic_cast<Animation*>(stoneImage.Get()))
        stone->DrawScaled(queue, FloatRect{x, fallY, frame->box.width, frame->box.height}, angle,
                          {0.5f, 0.5f}, Color::WithAlpha(kWhite, alpha));
}

void StoneFall::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void StoneFall::OnWorkStart(Handle<> task)
{
    DynamicObstacle::OnWorkStart(task);
}

void StoneFall::OnWorkProgress(Handle<> task)
{
    DynamicObstacle::OnWorkProgress(task);
    // The stone fades out as WorkTimer grows.
    alpha = 1.0f - WorkTimer;
}

void StoneFall::OnWorkDone(Handle<> task)
{
    ++removalCount;
    // -1 is the idle value the work checks compare against.
    WorkTimer = -1.0f;
    hittable = glowOnHover = NormalSelectable = false;
    active = landed = false;
    blocking = false;
    alpha = 1.0f;
    speed = 0.0f;
    angle = 0.0f;
    bounceCount = 0;
    arrivalDelay = 0.0f;
    cooldown = kCooldown;
    // The stone goes back above for the next drop. The map refresh reopens the road now that the
    // footprint is absent.
    fallY = bounceBase = -FrameHeight();
    footprintState = absentFootprint;
    fallX = placementRecord != nullptr ? float(placementRecord->x) : 0.0f;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
    // The gain is shown only by a Human worker, and only when an info row exists.
    if (auto* worker = dynamic_cast<Human*>(WorkerOfStep(task).Get()); worker != nullptr && Info != nullptr)
        worker->ShowResourceGain(*Info, Handle<>::FromIndex(ownHandle), true);
    auto* ambience =
        gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
    // The finish sound plays only while the ambience is quiet.
    if (ambience != nullptr && ambience->IsQuiet())
        if (SoundResource* sound = GetSound(PoolString("work_finish")).Get())
            sound->PlayAt(x, false);
}
} // namespace Game

Handle<Game::StoneFall> CreateStoneFall(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::StoneFall>(editorRecord, placement);
}
