/*
 * Runs the altar's life. Init picks the images, info row and effects by variant, StartAction
 * queues a druid cast, and the cast's three hooks drive activation from 0 through the cast's
 * progress to 1. OnCastDone then fires the variant's payoff. Variant 0 starts the dead wave, wakes
 * every Head_Falls and Head_Falls2 in the level, and restarts the second effect whenever the first
 * is down to one item or none. Variant 1 builds five ice images and the ice shards from the freeze
 * metadata, and holds each casting druid at the altar with a stop task. Once its cast ends, the
 * ice grows around the first druid in the level's object list. Update advances four sway phases,
 * which Draw turns into shears of the images.
 */
#include "game/quests/Altar.h"

#include "core/Matrix.h"
#include "core/Random.h"
#include "game/ambience/DecorationObject.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/GlobalTask.h"
#include "game/level/Level.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/SettingsViews.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/quests/Head_Falls.h"
#include "game/quests/Head_Falls2.h"
#include "game/quests/List_in_Altar.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"
#include "game/units/Druid.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game
{
namespace
{
// The freeze always has exactly this many ice images. SetUpFreeze appends this many entries to
// each ice array before it writes by index.
constexpr int32_t kIceImages = 5;
// The stop task's time is very large, so it never runs out during play.
constexpr float kFreezeStopTime = 100000.0f;

// Checked indexing into a pool array. An index below 0 or at or past Count() throws an int instead
// of reading outside the array.
template <class T> T& At(PoolArray<T>& list, int32_t index)
{
    if (index < 0 || index >= list.Count())
        throw 0;
    return list.ItemAt(index);
}

Handle<ParticlesObject> MakeDeadWaveParticles(GameObjectEditor* editor)
{
    return MakeParticlesObject("data\\particles\\altar_activ_7lvl_Deadwave.pyro", editor, 0);
}

// An owner-drawn effect with the settings record of the name.
Handle<ParticlesObject> EffectWithSettings(const char* fileName, const char* editor)
{
    return CreateParticlesObjectFor(fileName, GetGameObjectEditor(PoolString(editor)));
}

// The druid that cast the freeze stays at the altar for good.
Handle<Task> MakeFreezeStopTask(const Handle<>& target)
{
    Handle<Task> stop = MakeNamedTaskFlagged(Handle<>(), PoolString("freeze_Stop"), kFreezeStopTime, 0);
    stop->target = target;
    return stop;
}

// Plays the named sound at horizontal position x when the table has it, and does nothing when the
// lookup comes back empty.
void PlayAt(const char* name, float x)
{
    ResourceTableRef<SoundResource> sound = GetSound(PoolString(name));
    if (sound.Get() != nullptr)
        sound->PlayAt(x, false);
}

// False when the handle holds no GoalItem, so a missing goal never makes the altar clickable.
bool GoalActive(const Handle<>& goal)
{
    auto* item = dynamic_cast<GoalItem*>(goal.Get());
    return item != nullptr && item->IsActive();
}

// Restarts the effect from time 0. A null effect is skipped, because variant -1 has no effects at
// all.
void StartEffect(const Handle<ParticlesObject>& effect)
{
    if (effect.Get() != nullptr)
        effect->Start(0.0f);
}
} // namespace

Altar::Altar(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Altar::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    // With no editor record the variant is -1. That matches neither branch below, so the images
    // and effects stay empty, and Attach, Detach and Update stop before they reach the effects.
    variant = editor != nullptr ? editor->variant : -1;
    ObjectsInfo* rows = gGame != nullptr ? &gGame->objects : nullptr;
    if (variant == 0)
    {
        goalLink = LevelGoalItem(82);
        mainImage = ImageOrBlank("data\\images\\objects\\totems\\altar");
        InfoKey = PoolString("altar info");
        Info = rows != nullptr ? rows->FindRow("Altar") : nullptr;
        firstEffect =
            MakeDeadWaveParticles(GetGameObjectEditor(PoolString("Objects\\altar_activ_7lvl_Deadwave")));
        secondEffect =
            EffectWithSettings("data\\particles\\altar_activ_7lvl.pyro", "Objects\\altar_activ_7lvl");
    }
    else if (variant == 1)
    {
        goalLink = LevelGoalItem(126);
        baseImage = ImageOrBlank("data\\images\\objects\\totems\\altar2_0");
        mainImage = ImageOrBlank("data\\images\\objects\\totems\\altar2");
        // The base image's box takes the main image's height, but only when both resources loaded.
        if (baseImage->resource.Get() != nullptr && mainImage->resource.Get() != nullptr)
            baseImage->resource->box.height = mainImage->resource->box.height;
        InfoKey = PoolString("altar2 info");
        Info = rows != nullptr ? rows->FindRow("Altar 2") : nullptr;
        firstEffect = EffectWithSettings("data\\particles\\altar2_activ_start.pyro",
                                               "Objects\\altar2_activ_start");
        secondEffect =
            EffectWithSettings("data\\particles\\altar2_activ_End.pyro", "Objects\\altar2_activ_End");
        SetUpFreeze();
    }
    NormalSelectable = true;
    druidJob = true;
    placementRecord = placement;
    editorRecord = editor;
    // The placement record gets the editor record as its prototype.
    if (placement != nullptr)
        placement->prototype = editor;
    activation = 0.0f;
    swaySpeed = 1.0f;
    // Each altar starts its sway at random phases, so altars on the same level do not move in
    // step.
    baseSpeedPhase = RandomFloat(0.0f, 10.0f);
    baseDriftPhase = RandomFloat(0.0f, 7.0f);
    topSpeedPhase = RandomFloat(0.0f, 10.0f);
    topDriftPhase = RandomFloat(0.0f, 7.0f);
}

void Altar::SetUpFreeze()
{
    for (int32_t k = 0; k < kIceImages; ++k)
    {
        // Ice images are named freeze_1 to freeze_5. Each gets zeroed delay, growth, angle, life
        // and position slots, so the indexed writes below stay within range.
        iceImages.Append(
            ImageOrBlank(("data\\images\\levels\\level_19\\freeze_" + std::to_string(k + 1)).c_str()));
        iceDelays.Append(0.0f);
        iceGrowth.Append(0.0f);
        iceAngles.Append(0.0f);
        iceLives.Append(0.0f);
        icePositions.Append(FloatPoint{0.0f, 0.0f});
    }
    const MetadataNative::Freeze& f = MetadataNative::gMetadata.Objects.Freeze;
    const FloatPoint positions[kIceImages] = {f.Position_0, f.Position_1, f.Position_2, f.Position_3,
                                              f.Position_4};
    const float angles[kIceImages] = {f.Angle_0, f.Angle_1, f.Angle_2, f.Angle_3, f.Angle_4};
    const float lives[kIceImages] = {f.Live_0, f.Live_1, f.Live_2, f.Live_3, f.Live_4};
    const float delays[kIceImages] = {f.Delay_0, f.Delay_1, f.Delay_2, f.Delay_3, f.Delay_4};
    for (int32_t k = 0; k < kIceImages; ++k)
    {
        At(icePositions, k) = positions[k];
        // 180 degrees is added to each angle from the metadata. DrawIceImages adds another π after
        // converting to radians.
        At(iceAngles, k) = angles[k] + 180.0f;
        At(iceLives, k) = lives[k];
        At(iceDelays, k) = delays[k];
    }
    // The shards come from the metadata's list and are independent of the five images above.
    BuildListItems();
    // The ice stays idle until OnCastDone of variant 1 sets freezeActive.
    freezeActive = false;
    freezeCentre = {0.0f, 0.0f};
}

void Altar::BuildListItems()
{
    // The list is cleared first, so a second call rebuilds the shards instead of adding
    // duplicates.
    iceShards.Clear();
    Handle<Metadata::Freeze> view = CreateMetadataFreeze(&MetadataNative::gMetadata.Objects.Freeze);
    const int32_t count = view->native->dop_list.Count();
    for (int32_t i = 0; i < count; ++i)
    {
        Handle<Metadata::Lists> item = view->GetLists(i);
        const MetadataNative::Lists& shard = *item->native;
        // One List_in_Altar is made per entry of dop_list, from that entry's position, life and
        // two angles.
        iceShards.Append(MakeListInAltar(shard.Position, shard.Live, shard.Angle_0, shard.Angle_1));
    }
}

void Altar::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    if (firstEffect.Get() == nullptr)
        return;
    // Only altars with effects put them on the screen. Both effects exist whenever the first does,
    // because Init sets them in pairs.
    AddToOwnersScreen(screen, firstEffect);
    AddToOwnersScreen(screen, secondEffect);
}

void Altar::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    if (firstEffect.Get() == nullptr)
        return;
    RemoveFromOwnersScreen(screen, firstEffect);
    RemoveFromOwnersScreen(screen, secondEffect);
}

void Altar::UpdateBounds()
{
    SetBoundsFromImage(*this, mainImage.Get());
}

void Altar::StartAction()
{
    // A nonzero activation means a cast has already begun or finished, so no second cast is
    // queued.
    if (activation != 0.0f)
    {
        OnActivate();
        return;
    }
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    cycle.shape = WorkShape::DruidCast;
    cycle.castCycles = 1.0f;
    cycle.hooks.onStart = MakeCallback<Altar, &Altar::OnCastStart>(self);
    cycle.hooks.onProgress = MakeCallback<Altar, &Altar::OnCastProgress>(self);
    cycle.hooks.onEnd = MakeCallback<Altar, &Altar::OnCastDone>(self);
    // A null job from BuildWorkCycle takes the same OnActivate path as an altar that is already
    // active.
    Handle<GlobalTask> job = BuildWorkCycle(*this, Info, cycle);
    if (job.Get() == nullptr)
    {
        OnActivate();
        return;
    }
    // In variant 1, every unit's step list also gets the long freeze stop that targets this altar.
    // That keeps each casting druid at the altar after the cast.
    if (variant == 1)
        for (int32_t unit = 0; unit < job->workTasks.Count(); ++unit)
            if (Task* steps = UnitSteps(*job.Get(), unit))
                steps->subTasks.Append(MakeFreezeStopTask(self));
    QueueObjectJob(job);
}

void Altar::OnCastStart(Handle<>)
{
    // The altar stops being offered for selection as soon as the cast begins.
    NormalSelectable = false;
    // The sway speeds up to between 5 and 7.4. Update later decays it back towards 1 once
    // activation passes 0.4.
    swaySpeed = RandomFloat(2.5f, 3.7f) * 2.0f;
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    // Every DecorationObject in the level is flagged with altarChange.
    for (int32_t i = 0; i < level->objects.Count(); ++i)
        if (auto* decoration = dynamic_cast<DecorationObject*>(level->ObjectAt(i)))
            decoration->altarChange = true;
}

void Altar::OnCastProgress(Handle<> task)
{
    // Activation and WorkTimer both follow the step's progress. Update and UpdateFreeze read
    // activation.
    const float progress = StepProgressOf(task);
    activation = progress;
    WorkTimer = progress;
}

void Altar::OnCastDone(Handle<>)
{
    // A WorkTimer of -1 marks that no work is under way any more. Activation pinned at 1 makes
    // Update's variant 0 branch watch for the dead wave to die down.
    WorkTimer = -1.0f;
    activation = 1.0f;
    const Handle<> self = SelfHandle(*this);
    if (variant == 0)
    {
        StartEffect(firstEffect);
        SkillUpHeadFalls();
        if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
            goal->AddProgressFrom(1, self);
    }
    else if (variant == 1)
    {
        StartEffect(firstEffect);
        if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
            goal->AddProgressFrom(1, self);
        // The ice starts growing on the next UpdateFreeze.
        freezeActive = true;
        // The ice centre is the position of the first druid in the level's object list. With no
        // druid it stays at the origin set in SetUpFreeze.
        if (Level* level = CurrentLevel())
            for (int32_t i = 0; i < level->objects.Count(); ++i)
                if (auto* druid = dynamic_cast<Druid*>(level->ObjectAt(i)))
                {
                    freezeCentre = {druid->x, druid->y};
                    break;
                }
    }
    // Both sounds play at the altar for either variant.
    PlayAt("waterfall_jaw_closed", x);
    PlayAt("totem_activated", x);
}

void Altar::SkillUpHeadFalls()
{
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        GameObject* object = level->ObjectAt(i);
        // A Head_Falls plays its sound at the altar's x, but a Head_Falls2 plays it at its own x.
        // Each one found plays the sound once.
        if (auto* skull = dynamic_cast<Head_Falls*>(object))
        {
            skull->altarStarted = true;
            PlayAt("up_skill", x);
        }
        else if (auto* sand = dynamic_cast<Head_Falls2*>(object))
        {
            sand->altarStarted = true;
            PlayAt("up_skill", sand->x);
        }
    }
}

void Altar::Update(float dt)
{
    if (variant == 1)
    {
        // Variant 1 is clickable only before any cast and while its goal is active.
        const bool offered = activation == 0.0f && GoalActive(goalLink);
        hittable = NormalSelectable = offered;
        UpdateFreeze(dt);
    }
    else if (variant == 0)
    {
        Level* level = CurrentLevel();
        // Only on level number 18 does variant 0 decide its own clickability. On other levels the
        // flags keep whatever values they had.
        if (level != nullptr && level->levelNumber == 18)
            hittable = NormalSelectable = GoalActive(goalLink) && activation == 0.0f;
        // The dead wave's glow comes back whenever the wave has died down.
        if (activation == 1.0f && firstEffect.Get() != nullptr && firstEffect->items.Count() <= 1)
            StartEffect(secondEffect);
    }
    // Both speed phases move at swaySpeed. The drift phases move at a random rate between 0.1 and
    // 1 per second, which varies every frame.
    baseSpeedPhase += swaySpeed * dt;
    baseDriftPhase += RandomFloat(0.1f, 1.0f) * dt;
    topSpeedPhase += swaySpeed * dt;
    topDriftPhase += RandomFloat(0.1f, 1.0f) * dt;
    // Past 0.4 activation, each update takes swaySpeed/100 × activation off the speed, with a
    // floor of 1. For example, a speed of 7 at activation 1 becomes 6.93.
    if (activation > 0.4f)
        swaySpeed = std::max(1.0f, swaySpeed - (swaySpeed / 100.0f) * activation);
    MapObject::Update(dt);
    if (firstEffect.Get() == nullptr)
        return;
    // Each effect is kept centred on the altar's bounds and is ordered to draw just after the
    // altar.
    const Handle<GameObject> me = Handle<GameObject>::FromIndex(ownHandle);
    for (const Handle<ParticlesObject>* effect : {&firstEffect, &secondEffect})
        if (effect->Get() != nullptr)
        {
            (*effect)->SetDrawOrderRelative(me, 1.0f);
            (*effect)->offsetX = x + width * 0.5f;
            (*effect)->offsetY = y + height * 0.5f;
        }
}

void Altar::UpdateFreeze(float dt)
{
    // Shards are switched on once the freeze is active, but they are updated every frame either
    // way.
    for (int32_t i = 0; i < iceShards.Count(); ++i)
        if (auto* shard = dynamic_cast<List_in_Altar*>(iceShards.ItemAt(i).Get()))
        {
            if (freezeActive)
                shard->active = true;
            shard->Update(dt);
        }
    if (!freezeActive)
        return;
    // An image counts its delay down only while no earlier image is still growing.
    bool allFull = true;
    for (int32_t k = 0; k < iceImages.Count(); ++k)
    {
        float& delay = At(iceDelays, k);
        float& growth = At(iceGrowth, k);
        const float live = At(iceLives, k);
        // An image grows only once its delay has run out. Its growth is clamped to the range 0 to
        // its life.
        if (delay <= 0.0f)
            growth = std::min(std::max(growth + dt, 0.0f), live);
        // The first image still short of its life clears allFull, and that image's delay is not
        // decremented this frame. Every other image counts its delay down.
        if (growth < live && allFull)
            allFull = false;
        else
            delay -= dt;
    }
    // allFull stays true only when every image has reached its life. From then on the second
    // effect is restarted on every update.
    if (allFull)
        StartEffect(secondEffect);
}

void Altar::DrawSheared(RenderQueue& queue, Animation* image, FloatPoint at, float a, float b)
{
    if (image == nullptr)
        return;
    // This shear matrix moves x by b·y and y by a·x. Draw passes sines divided by 20, so a and b
    // stay within ±0.05.
    const Transform2D shear{{{1.0f, b, 0.0f}, {a, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}, 0};
    const Transform2D saved = queue.transform2D;
    // The shear is applied about the altar's bottom-right corner, and the queue's transform is
    // restored afterwards so later draws are not sheared.
    queue.transform2D =
        Transform2D::Multiply(Transform2D::AroundPoint(shear, {x + width, y + height}), saved);
    image->Draw(queue, at, kWhite);
    queue.transform2D = saved;
}

void Altar::DrawIceImages(RenderQueue& queue)
{
    if (!freezeActive)
        return;
    for (int32_t k = 0; k < iceImages.Count(); ++k)
    {
        // Images still counting down their delay are not drawn.
        if (At(iceDelays, k) > 0.0f)
            continue;
        const float growth = At(iceGrowth, k);
        // f is the grown fraction, from 0 to 1. For example, a growth of 0.5 with a life of 2
        // gives f = 0.25.
        const float f = growth > 0.0f ? growth / At(iceLives, k) : 0.0f;
        float jx = 0.0f, jy = 0.0f, turn = 0.0f;
        // Images that are still growing jitter by up to 1 pixel and 5 degrees every frame. Fully
        // grown images hold still.
        if (f < 1.0f)
        {
            jx = RandomFloat(-1.0f, 1.0f);
            jy = RandomFloat(-1.0f, 1.0f);
            turn = RandomFloat(-5.0f, 5.0f);
        }
        auto* image = dynamic_cast<Animation*>(At(iceImages, k).Get());
        AnimationResource* resource = image != nullptr ? image->resource.Get() : nullptr;
        if (resource == nullptr)
            continue;
        const float w = resource->box.width;
        // Only the height scales with f. The texture rectangle is cut by the same f below, so the
        // image is revealed rather than squashed.
        const float h = f * resource->box.height;
        // Nothing of the image shows yet: it would only give a centre at infinity.
        if (!(h > 0.0f))
            continue;
        // 0.01745 converts the degrees to radians, and then π is added.
        const float theta = (At(iceAngles, k) + turn) * 0.01745f + 3.1415927f;
        const FloatPoint p = At(icePositions, k);
        // The cos term shrinks as the image grows. With cos θ = 1, a height of 10 shifts the
        // centre by 10 pixels, and a height of 100 shifts it by 1.
        const float cx = p.x + freezeCentre.x + 70.0f + jx + 100.0f * std::cos(theta) / h;
        const float cy = p.y + freezeCentre.y + 70.0f + jy;
        FloatRect texture;
        ImageTableRef sheet = resource->GetFrameTexture(texture);
        texture.height *= f;
        queue.DrawQuad(sheet.Get(), {cx - w * 0.5f, cy - h * 0.5f, w, h}, texture, theta, {0.5f, 0.5f},
                       kWhite);
    }
}

void Altar::Draw(RenderQueue& queue)
{
    if (variant == 1)
    {
        // Variant 1 draws its shards first, then the base and main images, then the ice on top of
        // them.
        for (int32_t i = 0; i < iceShards.Count(); ++i)
            if (auto* shard = dynamic_cast<List_in_Altar*>(iceShards.ItemAt(i).Get()))
                shard->Draw(queue);
        const float px = placementRecord != nullptr ? float(placementRecord->x) : 0.0f;
        const float py = placementRecord != nullptr ? float(placementRecord->y) : 0.0f;
        const AnimationResource* base = baseImage.Get() != nullptr ? baseImage->resource.Get() : nullptr;
        const float baseWidth = base != nullptr ? base->box.width : 0.0f;
        const float sbd = std::sin(baseDriftPhase), sbs = std::sin(baseSpeedPhase);
        const float std_ = std::sin(topDriftPhase), sts = std::sin(topSpeedPhase);
        // The base is drawn its own width to the left of the placement point. It bobs by up to 11
        // pixels with the base speed phase.
        DrawSheared(queue, baseImage.Get(), {px - baseWidth + sbd, py + 11.0f * sbs}, sbd / 20.0f,
                    sbs / 20.0f);
        // The main image combines both phase sets, so its motion follows the base's and adds its
        // own.
        DrawSheared(queue, mainImage.Get(),
                    {px + 6.0f * std_ - 2.5f * sbd - 15.0f, py + 0.42f * 11.0f * sbs + 6.0f * sts + 5.0f},
                    std_ / 20.0f, sts / 20.0f);
        DrawIceImages(queue);
    }
    else if (mainImage.Get() != nullptr && placementRecord != nullptr)
        mainImage->Draw(queue, {float(placementRecord->x), float(placementRecord->y)}, kWhite);
    // The effects are drawn last for every variant that has them.
    for (const Handle<ParticlesObject>* effect : {&firstEffect, &secondEffect})
        if (effect->Get() != nullptr)
            (*effect)->DrawParticles(queue);
}
} // namespace Game

// Builds the altar through CreateObject with the given editor and placement records.
Handle<Game::Altar> CreateAltar(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Altar>(editorRecord, placement);
}
