/*
 * Moves particle effects along paths built from template splines. Launch starts the carried
 * particles, copies the template into a new spline and refills its points from a start point, the
 * template's points and two points beside any target. It then sets the speed from the sound's
 * length and puts the effect on the level screen. Update advances the distance by speed and time
 * and calls Finish once the position equals the last point. The subclasses pick their template
 * from the game's shared splines; the star effect also replaces the launched path with its own and
 * accelerates as it falls.
 */
#include "game/presentation/SplineEffect.h"

#include "game/app/Game.h"
#include "game/app/VideoMode.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/ResourceTables.h"

namespace Game
{
namespace
{
// The effect and its particles both get this draw layer.
constexpr int32_t kEffectLayer = 110;
constexpr float kLaunchSpeed = 800.0f;

// Null when the handle's object is not a T, so every caller must test the result.
template <class T> T* As(const Handle<>& handle)
{
    return dynamic_cast<T*>(handle.Get());
}

// Truncates toward zero: (12.7, -3.4) gives (12, -3).
IntPoint Truncated(float x, float y)
{
    return IntPoint{int32_t(x), int32_t(y)};
}

// The spline is solved again after every point, so adding n points costs n solves.
void AddPoint(Spline& spline, const IntPoint& point)
{
    spline.AppendPoint(point);
    spline.Solve();
}

// The game's shared spline at the index; a list too short for it throws the int 0.
Handle<> GameSpline(int32_t index)
{
    // Without a game there is no spline list, so this throws the int 0 just as an out-of-range
    // index does.
    if (gGame == nullptr)
        throw 0;
    return gGame->splines.At(index);
}

// A null reference plays nothing.
void PlayOnce(const SoundRef& sound)
{
    if (sound)
        sound->Play(false);
}

SoundRef Sound(const char* name)
{
    return SoundRef(GetSound(PoolString(name)).Get());
}
} // namespace

// Launch is virtual, so an override in the effect's class runs.
void SplineEffect::CallLaunch(SplineEffect* effect, Handle<> from, Handle<> to, Handle<> particles,
                              Handle<> templateSpline, SoundRef sound)
{
    effect->Launch(from, to, particles, templateSpline, sound);
}

void SplineEffect::Launch(Handle<> from, Handle<> to, Handle<> particlesObject, Handle<> templateSpline,
                          SoundRef launchSound)
{
    // A handle that does not cast to particles throws before the particles are started or the path
    // is built.
    particles = CastToParticlesObject(particlesObject.Slot(), particlesObject.Get());
    if (particles.Get() == nullptr)
        throw 0;
    particles->Start(0.0f);

    Spline* path = As<Spline>(templateSpline);
    // Every path is built on a template.
    if (path == nullptr)
        throw 0;
    FloatPoint start;
    // The from object's centre, less the effect's width and height as they stand before the
    // particles' size is copied below.
    if (const GameObject* source = As<GameObject>(from))
        start = FloatPoint(source->x + source->width * 0.5f - width, source->y + source->height * 0.5f - height);
    else
    {
        const IntPoint& first = path->points.At(0);
        start = FloatPoint(float(first.x), float(first.y));
    }
    x = particles->x;
    y = particles->y;
    // The effect takes the particles' size.
    width = particles->width;
    height = particles->height;
    x = start.x;
    y = start.y;

    // Copying the template keeps its settings; Clear, the default constructor's body, then empties
    // the copy so only the points added here remain.
    spline = CreateSplineCopy(Handle<Spline>(templateSpline.Slot(), true));
    spline->Clear();
    AddPoint(*spline.Get(), Truncated(start.x, start.y));
    const GameObject* target = As<GameObject>(to);
    // The template's last point is dropped when there is a target. Example: a 5-point template
    // gives start + 4 + 2 target points = 7 points; with no target it gives start + 5 = 6.
    const int32_t count = path->points.Count() - (target != nullptr ? 1 : 0);
    for (int32_t i = 0; i < count; ++i)
        AddPoint(*spline.Get(), path->points.At(i));
    if (target != nullptr)
    {
        // Half the target's height, not its width, to the left of its corner.
        AddPoint(*spline.Get(), IntPoint{int32_t(target->x) - int32_t(target->height) / 2, int32_t(target->y)});
        // The target's right edge at half its height. Example: a target at (100, 50) of size 40 ×
        // 20 gives (90, 50) above and (140, 60) here.
        AddPoint(*spline.Get(), Truncated(target->x + target->width, target->y + target->height * 0.5f));
    }

    speed = kLaunchSpeed;
    distance = 0.0f;
    sound = launchSound;
    PlayOnce(sound);
    // The path's sampled length, taken up to its last point.
    const float length = spline->LengthToPoint(spline->points.Count() - 1);
    // Example: a 3-second sound over a 600-unit path gives a speed of 600 / (3 − 1) = 300.
    const float seconds = sound ? sound->GetLength() : 0.0f;
    // The flight lasts the sound less a second, or one second.
    if (sound && sound->engineSound != nullptr && seconds > 1.0f)
        speed = length / (seconds - 1.0f);
    else
        speed = length;

    layer = kEffectLayer;
    particles->layer = kEffectLayer;
    // The effect is added only when the level screen is a GameScreen; otherwise it is never put on
    // a screen.
    if (gGame != nullptr)
        if (GameScreen* screen = As<GameScreen>(gGame->levelScreen))
            screen->AddObject(Handle<GameObject>::FromIndex(ownHandle));
}

void SplineEffect::Update(float dt)
{
    distance += speed * dt;
    // Past the path's length GetPosition returns the last point itself, which is what makes the
    // exact comparison below hold.
    const FloatPoint position = spline->GetPosition(distance);
    x = position.x;
    y = position.y;
    particles->offsetX = position.x;
    particles->offsetY = position.y;
    const int32_t count = spline->points.Count();
    // An empty path throws the int 0.
    if (count == 0)
        throw 0;
    const IntPoint& last = spline->points.ItemAt(count - 1);
    if (position.x == float(last.x) && position.y == float(last.y) && particles->started)
        Finish();
}

void SplineEffect::Finish()
{
    particles->Stop(false);
    // The callback runs only when both a target and a function are set.
    if (completionTarget.Get() != nullptr && completionCallback != nullptr)
        completionCallback(completionTarget.Get(), 1);
}

GoalCompletedEffect::GoalCompletedEffect(Handle<> from, Handle<> to)
{
    Init(from, to);
}

void GoalCompletedEffect::Init(Handle<> from, Handle<> to)
{
    const Handle<ParticlesObject> carried =
        CreateGoalCompletedParticles(GetGameObjectEditor(PoolString("Objects\\GoalCompleted\\Particles")));
    const GameObject* source = As<GameObject>(from);
    // Without a from object the centre is 0, which selects spline 1.
    const float centre = source != nullptr ? source->y + source->height * 0.5f - height : 0.0f;
    // The upper band takes spline 1, the middle one spline 2, the lower one (and anything below
    // the screen, which would otherwise have no template at all) spline 0.
    const int32_t index = centre < 256.0f ? 1 : centre < 512.0f ? 2 : 0;
    // A game spline list too short for the index throws the int 0.
    const Handle<> path = GameSpline(index);
    CallLaunch(this, from, to, carried, path, Sound("task_completed"));
}

void GoalCompletedEffect::Finish()
{
    // The base stops the particles and tells the owner before the arrival sound plays.
    SplineEffect::Finish();
    PlayOnce(Sound("task_completed_up"));
}

StarLostEffect::StarLostEffect(FloatPoint position)
{
    Init(position);
}

void StarLostEffect::Init(FloatPoint position)
{
    image = MakeAnimation("data\\images\\gui\\menu_achieve\\time_star1");
    const Handle<ParticlesObject> carried =
        CreateGoalCompletedParticles(GetGameObjectEditor(PoolString("Objects\\GoalCompleted\\Particles")));
    const SoundRef lost = Sound("star_lost");
    // The trail is spline 5, so fewer than 6 game splines throws the int 0.
    if (gGame == nullptr || gGame->splines.Count() < 6)
        throw 0;
    const Handle<> trail = GameSpline(5);
    // Empty from and to handles make Launch start at the trail's first point and add no target
    // points.
    CallLaunch(this, Handle<>(), Handle<>(), carried, trail, lost);

    // The path starts at the star and goes on 500 below the trail's end.
    spline = CreateSplineCopy(Handle<Spline>(trail.Slot(), true));
    // This replaces the path Launch built. The speed Launch derived from that path's length is
    // also overwritten below.
    spline->Clear();
    // The point is stored without the wide-screen offset, and Update adds it back.
    AddPoint(*spline.Get(), IntPoint{int32_t(position.x) - WideScreenOffset, int32_t(position.y)});
    const Spline* template5 = As<Spline>(trail);
    for (int32_t i = 0; i < template5->points.Count(); ++i)
        AddPoint(*spline.Get(), template5->points.ItemAt(i));
    const IntPoint end = template5->points.At(template5->points.Count() - 1);
    AddPoint(*spline.Get(), IntPoint{end.x, end.y + 500});
    PlayOnce(sound);

    // Speed grows by 100 units per second each second: 400 at launch, 600 after two seconds.
    speed = 400.0f;
    acceleration = 100.0f;
    scale = 1.0f;
    // The particles sit one layer below the star.
    particles->layer = 710;
    layer = 711;
    visible = 1;
}

void StarLostEffect::Update(float dt)
{
    distance += speed * dt;
    const FloatPoint position = spline->GetPosition(distance);
    x = position.x + float(WideScreenOffset);
    y = position.y;
    // The particles follow the same point of the image (51.4 % across, 54.4 % down) that Draw uses
    // as its pivot.
    particles->offsetX = x + width * 0.514f;
    particles->offsetY = y + height * 0.544f;
    // This effect finishes by height, not by reaching the path's last point.
    if (y > 818.0f && particles->started)
        Finish();
    // The speed is raised after the move, so each frame moves at the previous frame's speed.
    speed += acceleration * dt;
}

void StarLostEffect::Draw(RenderQueue& queue)
{
    if (!visible || image.Get() == nullptr || !image->resource)
        return;
    const float w = image->resource->realWidth * scale;
    const float h = image->resource->realHeight * scale;
    // Every colour byte is 255, which gives opaque white.
    Color white;
    for (uint8_t& b : white.bytes)
        b = 255;
    // The rectangle is the scaled image size, shifted from the object's position by half the
    // difference between the object's size and that scaled size.
    image->DrawScaled(queue, FloatRect{x - (width - w) * 0.5f, y - (height - h) * 0.5f, w, h}, 0.0f,
                      FloatPoint(0.514f, 0.544f), white);
}
} // namespace Game

Handle<Game::ParticlesObject> CreateGoalCompletedParticles(Game::GameObjectEditor* placement)
{
    return CreateObject<Game::ParticlesObject>("data\\particles\\goal_completed.pyro", placement, uint8_t{1});
}

Handle<Game::ParticlesObject> CreateSecretPathParticles(Game::GameObjectEditor* placement)
{
    return CreateObject<Game::ParticlesObject>("data\\particles\\secret_path_sparks.pyro", placement, uint8_t{1});
}

// The new spline is built by the Spline constructor that takes another spline's handle.
Handle<Game::Spline> CreateSplineCopy(Handle<Game::Spline> spline)
{
    return CreateObject<Game::Spline>(spline);
}
