/*
 * Builds a star that follows a spline to its slot, carrying a fire particle effect. The path is
 * rebuilt from the source's corner, the shared template spline's points and the slot's corner.
 * Update speeds the star up, spins it and grows it over the length of the fly sound. Finish calls
 * the arrival callback with the star's handle, hides the star and plays the end sound.
 */
#include "game/hud/LevelCompletedStar.h"

#include "core/Maths.h"
#include "game/app/Game.h"
#include "game/gui/ControlDraw.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/ResourceTables.h"

namespace Game
{
namespace
{
// Indexes of the game's shared splines: the star path when there is a source, the easy star path
// when there is none.
constexpr int32_t kStarPath = 3;
constexpr int32_t kEasyStarPath = 4;

SoundRef Sound(const char* name)
{
    return SoundRef(GetSound(PoolString(name)).Get());
}

void PlayOnce(const SoundRef& sound)
{
    if (sound)
        sound->Play(false);
}

void AddPoint(Spline& spline, const IntPoint& point)
{
    spline.AppendPoint(point);
    spline.Solve();
}

// The game's shared spline at the index; a list too short for it throws the int 0.
Handle<> GameSpline(int32_t index)
{
    if (gGame == nullptr)
        throw 0;
    return gGame->splines.At(index);
}
} // namespace

LevelCompletedStar::LevelCompletedStar(Handle<> from, Handle<> to)
{
    Init(from, to);
}

LevelCompletedStar::LevelCompletedStar(Handle<> to)
{
    InitToSlot(to);
}

void LevelCompletedStar::Init(Handle<> from, Handle<> to)
{
    Build(from, to);
}

void LevelCompletedStar::InitToSlot(Handle<> to)
{
    Build(Handle<>(), to);
}

void LevelCompletedStar::Build(Handle<> from, Handle<> to)
{
    image = MakeAnimation("data\\images\\gui\\dialog_window\\star");
    const Handle<ParticlesObject> carried = MakeParticlesObject(
        "data\\particles\\fire_gate.pyro", GetGameObjectEditor(PoolString("Objects\\GoalCompleted\\Particles")), 1);
    flySound = Sound("star_fly");
    width = FrameW(image);
    height = FrameH(image);

    const GameObject* source = dynamic_cast<GameObject*>(from.Get());
    const GameObject* target = dynamic_cast<GameObject*>(to.Get());
    const Handle<> path = GameSpline(source != nullptr ? kStarPath : kEasyStarPath);
    const auto* templateSpline = dynamic_cast<Spline*>(path.Get());
    // An empty template has no first point to start from: the star then starts at its slot.
    const bool empty = templateSpline == nullptr || templateSpline->points.Count() == 0;
    // Without a source and with an empty template, the launch starts at the slot; otherwise it is
    // given from.
    CallLaunch(this, source == nullptr && empty ? to : from, to, carried, path, flySound);

    // The copy is emptied and rebuilt as the source corner, then the template points, then the
    // slot corner. Each added point re-solves the spline.
    spline = CreateSplineCopy(Handle<Spline>(path.Slot(), true));
    spline->Clear();
    if (source != nullptr)
        AddPoint(*spline.Get(), IntPoint{int32_t(source->x), int32_t(source->y)});
    if (!empty)
        for (int32_t i = 0; i < templateSpline->points.Count(); ++i)
            AddPoint(*spline.Get(), templateSpline->points.ItemAt(i));
    if (target != nullptr)
        AddPoint(*spline.Get(), IntPoint{int32_t(target->x), int32_t(target->y)});
    // Nowhere to go: the star arrives where it stands.
    if (spline->points.Count() == 0)
        AddPoint(*spline.Get(), IntPoint{int32_t(x), int32_t(y)});

    distance = 0.0f;
    speed = 800.0f;
    PlayOnce(flySound);
    // The final speed is 500, growing by acceleration each second.
    speed = 500.0f;
    acceleration = 250.0f;
    const float starWidth = FrameW(image);
    const float iconWidth = FrameW(MakeAnimation("data\\images\\gui\\menu_achieve\\time_star1"));
    // The star starts at the size of the time star icon: a 40 px icon and an 80 px star give scale
    // 0.5.
    scale = starWidth > 0.0f ? iconWidth / starWidth : 1.0f;
    particles->layer = 710;
    layer = 711;
    spin = 0.0f;
    visible = 1;
    PlayOnce(Sound("star_start"));
}

void LevelCompletedStar::Update(float dt)
{
    SplineEffect::Update(dt);
    speed += acceleration * dt;
    // Adds 16π per second, eight full turns per second if spin is in radians.
    spin += dt * kPi * 16.0f;
    const float length = flySound ? flySound->GetLength() : 0.0f;
    // A sound of exactly one second leaves no time to grow: full size at once.
    if (length == 1.0f)
        scale = 1.0f;
    else
        scale += dt / (length - 1.0f);
    scale = scale < 0.0f ? 0.0f : (scale > 1.0f ? 1.0f : scale);
}

void LevelCompletedStar::Draw(RenderQueue& queue)
{
    if (!visible || image.Get() == nullptr)
        return;
    const float w = FrameW(image) * scale;
    const float h = FrameH(image) * scale;
    // The scaled image stays centred on the full frame: a width of 80 at scale 0.5 draws 40 px
    // wide, 20 px in.
    image->DrawScaled(queue, FloatRect{x - (width - w) * 0.5f, y - (height - h) * 0.5f, w, h}, spin,
                      FloatPoint(0.514f, 0.544f), kWhite);
}

void LevelCompletedStar::Finish()
{
    SplineEffect::Finish();
    // The target gets the star's own handle; LevelCompletedStarSlot::OnStarArrived has the
    // matching signature.
    if (arrivalTarget.Get() != nullptr && arrivalCallback != nullptr)
        arrivalCallback(arrivalTarget.Get(), Handle<>::FromIndex(ownHandle));
    // Hidden from then on, so Draw returns early.
    visible = 0;
    PlayOnce(Sound("star_end"));
}
} // namespace Game

Handle<Game::LevelCompletedStar> CreateLevelCompletedStar(const Handle<>& from, const Handle<>& to)
{
    return CreateObject<Game::LevelCompletedStar>(from, to);
}

Handle<Game::LevelCompletedStar> CreateLevelCompletedStarToSlot(const Handle<>& to)
{
    return CreateObject<Game::LevelCompletedStar>(to);
}
