/*
 * Builds and runs one corner block of the burning gate. Init loads the corner's pictures, makes a
 * dust emitter and seven flame emitters from settings names, and holds the level's input. Update
 * drives the rise: after two seconds the crack fades in, a quake runs, and drop shrinks while the
 * flames glow faintly. At stage 0 the block becomes clickable, swaps its seven emitters for fire
 * and releases the input. The work callbacks then run the jobs: the first puts part of the fire
 * out and takes the stage back by one, and later jobs refresh the stage info.
 */
#include "game/obstacles/Canine.h"

#include "core/Color.h"
#include "core/PoolString.h"
#include "core/Random.h"
#include "game/app/Game.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/Avalanche.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/AnimationResource.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

#include <string>

namespace Game
{
namespace
{
// The flame handles are untyped; this gives null for an empty handle or a non-particle object, so
// callers just skip those.
ParticlesObject* GateEmitter(const Handle<>& handle)
{
    return dynamic_cast<ParticlesObject*>(handle.Get());
}

void RefreshGateGrid()
{
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

// Null when there is no game or the active screen is not a GameScreen.
GameScreen* CurrentScreen()
{
    return gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
}

// Removes the object only when the screen really holds it; a missing screen, empty handle or
// absent object does nothing.
void RemoveFrom(GameScreen* screen, const Handle<>& object)
{
    if (screen == nullptr || object.Get() == nullptr)
        return;
    const int32_t at = screen->objects.IndexOf(object);
    if (at >= 0)
        screen->RemoveObjectAt(at);
}
} // namespace

Canine::Canine(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Canine::Init(ObjectEditor* editorRecord)
{
    opened = false;
    fade = 0.0f;
    // Without a record the variant is 4, which names no corner. The picture and rise setup is
    // skipped here, and Update returns early for it.
    variant = editorRecord != nullptr ? uint32_t(editorRecord->variant) : 4u;
    firstJob = true;
    blocking = true;
    if (variant <= 3)
    {
        // For variant 2 this gives "...canine_bottom_left", whose ground adds "_ground" and whose
        // crack adds "_ground_fissure".
        const std::string base = std::string(kPictureFolder) + kCorners[variant];
        mainPicture = ImageOrBlank(base.c_str());
        groundPicture = ImageOrBlank((base + kGround).c_str());
        const std::string fissure = base + kFissure;
        fissurePicture = ImageOrBlank(fissure.c_str());
        // A missing picture would throw in the decal's constructor: no decal then.
        if (GetAnimation(PoolString(fissure.c_str()).ToLower()).Get() != nullptr)
            fissureDecal = CreateAnimationObject(PoolString(fissure.c_str()));
        for (const char* stagePicture : kStages)
            AddStage((base + stagePicture).c_str());
        // The block starts one full first-stage picture lower and rises by that height. With no
        // picture or no frames, drop is 0 and the block skips the rise.
        const Animation* first = StageImage(0);
        const AnimationResource* resource = first != nullptr ? first->resource.Get() : nullptr;
        drop = resource != nullptr && resource->FrameCount() > 0 ? resource->box.height : 0.0f;
        jitter = 0.0f;
        introTimer = 0.0f;
    }
    UpdateStageInfo();
    // Built after UpdateStageInfo, since SettingsName appends InfoKey, which stage 0 sets. The
    // seven flames start as dust emitters; the rise replaces them with fire.
    dust = MakeParticlesObject(kDustEffect, GetGameObjectEditor(SettingsName(0)), 1);
    for (int32_t k = 1; k <= kFlames; ++k)
        flames[k - 1] = MakeParticlesObject(kDustEffect, GetGameObjectEditor(SettingsName(k)), 1);
    if (auto* decal = dynamic_cast<GameObject*>(fissureDecal.Get()))
        decal->layer = -1;
    // A block that never rises would never give the lock back.
    if (variant <= 3)
        if (Level* level = CurrentLevel())
            level->HoldInput(ownHandle);
}

PoolString Canine::SettingsName(int32_t flame) const
{
    // Variant 3 gives "Objects\PartialStructure\Particles_3" + InfoKey for the dust, and
    // "...Particles2" + "3" + InfoKey for flame 2.
    const PoolString prefix(flame == 0
                                ? "Objects\\PartialStructure\\Particles_"
                                : ("Objects\\PartialStructure\\Particles" + std::to_string(flame)).c_str());
    return PoolString::Concat(PoolString::Concat(prefix, PoolString::FromInt(int32_t(variant), 0)), InfoKey);
}

void Canine::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    // The flames join the current game screen, while the decal joins the screen this block is
    // attached to.
    if (GameScreen* current = CurrentScreen())
        for (const Handle<>& flame : flames)
            if (flame.Get() != nullptr)
                current->AddObject(Handle<GameObject>(flame.Slot(), true));
    if (auto* owner = dynamic_cast<GameScreen*>(screen.Get());
        owner != nullptr && fissureDecal.Get() != nullptr)
        owner->AddObject(Handle<GameObject>(fissureDecal.Slot(), true));
}

void Canine::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    GameScreen* current = CurrentScreen();
    for (const Handle<>& flame : flames)
        RemoveFrom(current, flame);
    RemoveFrom(dynamic_cast<GameScreen*>(screen.Get()), fissureDecal);
}

void Canine::Update(float dt)
{
    PartialStructure::Update(dt);
    PlaceFlames();
    // The decal follows the placement record every frame.
    if (auto* decal = dynamic_cast<GameObject*>(fissureDecal.Get());
        decal != nullptr && placementRecord != nullptr)
    {
        decal->x = float(placementRecord->x);
        decal->y = float(placementRecord->y);
    }
    if (opened || variant > 3)
        return;
    introTimer += dt;
    // For the first two seconds the block only waits.
    if (introTimer <= 2.0f)
        return;
    Level* level = CurrentLevel();
    // Held again on each frame of the rise, until the release at the end.
    if (level != nullptr)
        level->HoldInput(ownHandle);
    // The fade climbs for about a second and then snaps to exactly 1, which the test below waits
    // for.
    if (fade < 1.0f)
        fade += dt;
    else
        fade = 1.0f;
    // Rising phase: a quake is kept running while the fade is incomplete. Once the fade is
    // complete, drop falls by 60 per second, so a 120-high picture rises in two seconds, and
    // jitter shakes the pictures by up to one unit each frame.
    if (drop > 0.0f)
    {
        if (level != nullptr && !level->quakeActive)
            level->StartEarthquake(RandomFloat(1.0f, 2.1f));
        if (fade != 1.0f)
            return;
        for (const Handle<>& handle : flames)
            if (ParticlesObject* flame = GateEmitter(handle))
            {
                flame->alphaFactor = 0.05f;
                flame->Start(0.0f);
            }
        drop -= 60.0f * dt;
        jitter = RandomFloat(-1.0f, 1.0f);
        return;
    }
    // The switch to fire happens once, and only while the stage is 0.
    if (stage != 0 || opened)
        return;
    jitter = 0.0f;
    drop = 0.0f;
    hittable = glowOnHover = NormalSelectable = true;
    opened = true;
    // The dust emitters are stopped and replaced by fire emitters with the same settings names.
    for (const Handle<>& handle : flames)
        if (ParticlesObject* flame = GateEmitter(handle))
            flame->Stop(true);
    for (int32_t k = 1; k <= kFlames; ++k)
        flames[k - 1] = MakeParticlesObject(kFireEffect, GetGameObjectEditor(SettingsName(k)), 1);
    // Placed before they start: started at the level's corner, their first sparks would fly there.
    PlaceFlames();
    for (const Handle<>& handle : flames)
        if (ParticlesObject* flame = GateEmitter(handle))
        {
            flame->alphaFactor = 1.0f;
            flame->Start(0.0f);
        }
    // Pairs with the HoldInput calls in Init and during the rise.
    if (level != nullptr)
        level->ReleaseInput(ownHandle);
}

void Canine::PlaceFlames()
{
    const Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
    for (int32_t k = 0; k < kFlames; ++k)
        if (ParticlesObject* flame = GateEmitter(flames[k]))
        {
            // The seventh keeps its own draw order.
            if (k < 6)
                flame->SetDrawOrderRelative(self, 1.0f);
            // The middle of the block's bounds.
            flame->offsetX = x + 0.5f * width;
            flame->offsetY = y + 0.5f * height;
        }
}

void Canine::DrawAt(RenderQueue& queue, const Handle<>& picture, FloatPoint at, float factor) const
{
    if (auto* animation = dynamic_cast<Animation*>(picture.Get()))
        animation->Draw(queue, at, Color::WithAlpha(kWhite, factor));
}

void Canine::Draw(RenderQueue& queue)
{
    if (ParticlesObject* emitter = Dust(); emitter != nullptr && emitter->placementRecord != nullptr)
        emitter->placementRecord->size = 0.8f;
    if (placementRecord == nullptr)
        return;
    const FloatPoint rest{float(placementRecord->x), float(placementRecord->y)};
    // The rising pictures sit jitter to the side and drop below the placement point.
    const FloatPoint risen{rest.x + jitter, rest.y + drop};
    // The crack and the ground draw plainly, also in the highlight pass.
    const auto plain = [&](const Handle<>& picture, float factor)
    {
        // Pending draws are flushed under the old preset before switching. The picture is then
        // drawn with no preset and the tint's alpha set to the factor, after which both are
        // restored.
        const BlendPreset* preset = queue.SelectedPreset();
        const Color colour = queue.tint;
        if (preset != nullptr)
            queue.Flush();
        queue.SetBlendPreset(nullptr);
        queue.tint = Color::WithAlpha(colour, factor);
        DrawAt(queue, picture, rest, 1.0f);
        queue.tint = colour;
        queue.SetBlendPreset(preset);
    };
    if (fissurePicture.Get() != nullptr && !opened)
        plain(fissurePicture, fade);
    DrawAt(queue, mainPicture, risen, 1.0f);
    // The current stage draws fully and the next fades in by stageProgress. For example, at stage
    // 1 of 3 with progress 0.4, center2 is full and center3 is at 0.4. Outside the range, the last
    // stage is drawn.
    const int32_t n = stages.Count();
    if (stage >= 0 && stage < n)
    {
        DrawAt(queue, stages.ItemAt(stage), risen, 1.0f);
        if (stage + 1 < n)
            DrawAt(queue, stages.ItemAt(stage + 1), risen, stageProgress);
    }
    else if (n >= 1)
        DrawAt(queue, stages.ItemAt(n - 1), risen, 1.0f);
    if (groundPicture.Get() != nullptr && !opened)
        plain(groundPicture, 1.0f);
}

void Canine::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void Canine::OnWorkStart(Handle<>)
{
    glowOnHover = false;
    NormalSelectable = false;
    // The dust is always stopped first and restarted only for later jobs.
    if (ParticlesObject* emitter = Dust())
    {
        emitter->Stop(false);
        // The fire job raises no dust.
        if (!firstJob)
            emitter->Start(0.0f);
    }
}

void Canine::OnWorkProgress(Handle<> task)
{
    Avalanche::OnWorkProgress(*this, task);
}

void Canine::OnWorkDone(Handle<> task)
{
    PartialStructure::OnWorkDone(task);
    if (!firstJob)
    {
        UpdateStageInfo();
        return;
    }
    // Putting the fire out is no stage.
    stage -= 1;
    firstJob = false;
    // Variant 1 stops flames 6 and 7; the others stop flames 5 to 7. Indices are k - 1, and the
    // remaining flames keep burning.
    for (int32_t k = variant == 1 ? 6 : 5; k <= kFlames; ++k)
        if (ParticlesObject* flame = GateEmitter(flames[k - 1]))
            flame->Stop(false);
    // From now on the block shows the first stage's row.
    Info = gGame != nullptr ? gGame->objects.FindRow(kFirstRows[TopRow() ? 0 : 1]) : nullptr;
}

void Canine::UpdateStageInfo()
{
    switch (stage)
    {
    // Stage 0 sets a footprint state, so the level grid is refreshed. The block takes no clicks
    // until Update opens it.
    case 0:
        footprintState = 0;
        RefreshGateGrid();
        hittable = glowOnHover = NormalSelectable = false;
        InfoKey = PoolString(kInfoKey);
        Info = gGame != nullptr ? gGame->objects.FindRow(kFireRows[TopRow() ? 0 : 1]) : nullptr;
        goalLink = LevelGoalItem(kGoalType);
        break;
    case 1:
        Info = gGame != nullptr ? gGame->objects.FindRow(kSecondRows[TopRow() ? 0 : 1]) : nullptr;
        break;
    // Stage 2 changes the footprint state again, which also needs a grid refresh.
    case 2:
        footprintState = 1;
        RefreshGateGrid();
        hittable = glowOnHover = NormalSelectable = false;
        break;
    default:
        break;
    }
}
} // namespace Game

Handle<Game::Canine> CreateCanine(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Canine>(editorRecord);
}
