/*
 * Runs a road obstacle that, once landed, grows through up to three stages of snow or stone. Each
 * stage has a fade-in of growth from 0 to 1 in dt, then a countdown of the info row's updateTime
 * before the next fade-in. Each new stage swaps in its own prototype, info key, footprint and
 * worker points, then refreshes the map. A finished job puts the obstacle back to stage -1 with an
 * absent footprint and a 30-unit cooldown. The look table picks rows, pictures, particle effects
 * and prototypes by the prototype's variant, and the big stage's row serves as Info at every
 * stage.
 */
#include "game/obstacles/SuperRoadSnow.h"

#include "core/Color.h"
#include "engine/app/Log.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/gui/ProgressBar.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/objects/CheckedCast.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/types/KindEditors.h"
#include "game/units/Human.h"

#include <algorithm>

namespace Game
{
namespace
{
constexpr const char* kSnowPrepare = "data\\particles\\super_road_snow_prepare.pyro";
constexpr const char* kStonePrepare = "data\\particles\\super_road_stone_prepare.pyro";
constexpr const char* kStoneJumplings = "data\\particles\\super_road_stone_jumplings.pyro";
} // namespace

// Snow has one spawn effect; stone has three (spawn, jumplings and slap). effectCount tells how
// many of the three slots Init reads.
const SuperRoadSnow::Look SuperRoadSnow::kLooks[2] = {
    {kSnowVariant,
     {"road snow small", "road snow", "road snow big"},
     "road snow info",
     {"data\\images\\objects\\RoadObstacles\\Snow\\snow_0_dynamic",
      "data\\images\\objects\\RoadObstacles\\Snow\\snow_1_dynamic",
      "data\\images\\objects\\RoadObstacles\\Snow\\snow_2_dynamic"},
     {{"data\\particles\\super_road_snow_spawn.pyro", "Objects\\super_road_snow_spawn"}, {}, {}},
     1,
     {kSnowPrepare, "Objects\\super_road_snow_prepare"},
     {"Objects\\RoadSnowSmall", "Objects\\RoadSnow", "Objects\\RoadSnowBig"},
     false},
    {kStoneVariant,
     {"road stone small", "road stone", "road stone big"},
     "road stone info",
     {"data\\images\\objects\\RoadObstacles\\Stone\\stone_10_dynamic",
      "data\\images\\objects\\RoadObstacles\\Stone\\stone_11_dynamic",
      "data\\images\\objects\\RoadObstacles\\Stone\\stone_12_dynamic"},
     {{"data\\particles\\super_road_stone_spawn.pyro", "Objects\\super_road_stone_spawn"},
      {kStoneJumplings, "Objects\\super_road_stone_jumplings"},
      {"data\\particles\\super_road_stone_slap.pyro", "Objects\\super_road_stone_slap"}},
     3,
     {kStonePrepare, "Objects\\super_road_stone_prepare"},
     {"Objects\\dynamic_superRoadStone_stage_1", "Objects\\dynamic_superRoadStone_stage_2",
      "Objects\\dynamic_superRoadStone_stage_3"},
     true},
};

SuperRoadSnow::SuperRoadSnow(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void SuperRoadSnow::Init(ObjectEditor* prototype)
{
    const int32_t variant = prototype != nullptr ? prototype->variant : -1;
    const Look* look = nullptr;
    // The last matching entry wins. An unknown variant leaves look null and the object inert, with
    // empty stage arrays.
    for (const Look& candidate : kLooks)
        if (candidate.variant == variant)
            look = &candidate;
    if (look != nullptr)
    {
        for (int32_t stage = 0; stage < kStages; ++stage)
        {
            const ObjectInfo* row = gGame != nullptr ? gGame->objects.FindRow(look->rows[stage]) : nullptr;
            // A missing row is kept as a default ObjectInfo, so the four per-stage arrays stay
            // index-aligned with the stages. Every stage gets the look's single info key.
            infos.Append(row != nullptr ? *row : ObjectInfo());
            infoKeys.Append(PoolString(look->infoKey));
            stageImages.Append(ImageOrBlank(look->images[stage]));
            stagePrototypes.Append(RoadSnowEditor::GetOrCreate(PoolString(look->prototypes[stage])));
        }
        for (int32_t i = 0; i < look->effectCount; ++i)
        {
            const Effect& effect = look->effects[i];
            GameObjectEditor* settings = GetGameObjectEditor(PoolString(effect.settings));
            // The pointer comparison matches because the look stores this very constant, so
            // jumplings get their own factory.
            effects.Append(effect.file == kStoneJumplings ? MakeStoneJumplingsParticles(settings, 1)
                                                          : MakeParticlesObject(effect.file, settings, 1));
        }
        GameObjectEditor* warningSettings = GetGameObjectEditor(PoolString(look->warning.settings));
        warningEffect = look->stone ? MakeStonePrepareParticles(warningSettings, 1)
                                    : MakeSnowPrepareParticles(warningSettings, 1);
        stone = look->stone;
        // The balance row stays the big one at every stage: cost, units, time and pay.
        const bool bigRow = gGame != nullptr && gGame->objects.FindRow(look->rows[kStages - 1]) != nullptr;
        // Info points into infos at the third copy. It is null when the big row is missing, even
        // if the smaller rows exist.
        Info = bigRow ? &infos.ItemAt(kStages - 1) : nullptr;
        InfoKey = infoKeys.ItemAt(0);
    }
    else
    {
        appLog("super road snow %s: variant %d has no look, it stays inert",
               prototype != nullptr ? prototype->name.CStr() : "", variant);
        inert = true;
        Info = nullptr;
    }
    // Both the warning effect and the stage effects go to layer -10000, far below the obstacle's
    // 11.
    if (auto* warning = dynamic_cast<ParticlesObject*>(warningEffect.Get()))
        warning->layer = -10000;
    for (int32_t i = 0; i < effects.Count(); ++i)
        if (auto* effect = dynamic_cast<ParticlesObject*>(effects.ItemAt(i).Get()))
            effect->layer = -10000;
    layer = 11;
    // -1 means nothing has grown yet: Draw shows only the fading stage-0 picture, and UpdateBounds
    // falls back to stage 0.
    growthStage = -1;
    growth = 0.0f;
    growing = false;
    growthTimeLeft = Info != nullptr ? Info->updateTime : 0.0f;
    // Footprint 0 is absent, and stage n later uses n + 1, set in AdvanceStage.
    presentFootprint = 1;
    absentFootprint = 0;
    footprintState = 0;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
    goalLink = LevelGoalItem(119);
}

void SuperRoadSnow::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
}

void SuperRoadSnow::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
}

void SuperRoadSnow::MarkLanded()
{
    // Landing starts the first fade-in at once, with no countdown before stage 0.
    landed = true;
    growing = true;
}

void SuperRoadSnow::UpdateBounds()
{
    if (stageImages.Count() == 0)
        return;
    // Before stage 0 appears, the bounds come from the stage-0 picture.
    const int32_t shown = growthStage >= 0 && growthStage < stageImages.Count() ? growthStage : 0;
    SetBoundsFromImage(*this, dynamic_cast<Animation*>(stageImages.ItemAt(shown).Get()));
}

void SuperRoadSnow::AdvanceStage()
{
    // Growth stops at stage 2, or earlier when fewer prototypes were loaded. An inert object has
    // none and never advances.
    if (growthStage >= 2 || growthStage + 1 >= stagePrototypes.Count())
        return;
    growth = 0.0f;
    growing = false;
    ++growthStage;
    InfoKey = infoKeys.ItemAt(growthStage);
    editorRecord = stagePrototypes.ItemAt(growthStage);
    growthTimeLeft = Info != nullptr ? Info->updateTime : 0.0f;
    // The footprint grows with the stage: 1, 2, then 3.
    footprintState = growthStage + 1;
    // The last stage has no countdown, so the progress bar reads full there.
    if (growthStage == 2)
        growthTimeLeft = 0.0f;
    // The busy flags are rebuilt with one 0 per worker point of the new prototype, so the list
    // matches it.
    WorkPointBusy.Clear();
    if (editorRecord != nullptr)
        for (int32_t i = 0; i < editorRecord->workerPoints.Count(); ++i)
            WorkPointBusy.Append(0);
    glowOnHover = true;
    NormalSelectable = true;
    UpdateBounds();
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

void SuperRoadSnow::Update(float dt)
{
    DynamicObstacle::Update(dt);
    for (int32_t i = 0; i < effects.Count(); ++i)
        if (auto* effect = dynamic_cast<ParticlesObject*>(effects.ItemAt(i).Get()))
        {
            effect->offsetX = x + width * 0.5f;
            effect->offsetY = y + height * 0.5f;
        }
    // Growth runs only while nobody works the obstacle (WorkTimer at -1) and after it has landed.
    if (WorkTimer == -1.0f && landed)
    {
        if (growing)
        {
            if (growth < 1.0f)
            {
                // growth reaches 1 once the dt steps add up to 1; the next Update then advances
                // the stage.
                growth = std::clamp(growth + dt, 0.0f, 1.0f);
                // No clicks while a stage fades in.
                hittable = glowOnHover = NormalSelectable = false;
            }
            else
                AdvanceStage();
        }
        else if (growthStage < stageImages.Count() - 1)
        {
            // Below the last stage the timer counts down. At 0 the next fade starts, open windows
            // close, and clicks stay off until AdvanceStage turns them on.
            if (growthTimeLeft > 0.0f)
                growthTimeLeft -= dt;
            else
            {
                growing = true;
                HideWindows();
                glowOnHover = false;
                NormalSelectable = false;
            }
        }
    }
    if (auto* bar = dynamic_cast<ProgressBar*>(InfoProgressBar.Get());
        bar != nullptr && InfoWindow.Get() != nullptr)
    {
        const float total = Info != nullptr ? Info->updateTime : 0.0f;
        // The bar shows the elapsed share: updateTime 20 with 5 left gives 0.75. A zero total
        // shows 0.
        bar->SetValue(total == 0.0f ? 0.0f : std::clamp(1.0f - growthTimeLeft / total, 0.0f, 1.0f));
    }
}

void SuperRoadSnow::Draw(RenderQueue& queue)
{
    if (placementRecord == nullptr)
        return;
    const FloatPoint at{float(placementRecord->x), float(placementRecord->y)};
    if (growthStage >= 0 && growthStage < stageImages.Count())
        if (auto* image = dynamic_cast<Animation*>(stageImages.ItemAt(growthStage).Get()))
            image->Draw(queue, at, Color::WithAlpha(kWhite, WorkTimer >= 0.0f ? 1.0f - WorkTimer : 1.0f));
    const int32_t next = growthStage + 1;
    if (next >= 0 && next < stageImages.Count())
        if (auto* image = dynamic_cast<Animation*>(stageImages.ItemAt(next).Get()))
            image->Draw(queue, at, Color::WithAlpha(kWhite, growth * growth * growth * growth));
}

void SuperRoadSnow::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void SuperRoadSnow::OnWorkStart(Handle<> task)
{
    DynamicObstacle::OnWorkStart(task);
}

void SuperRoadSnow::OnWorkProgress(Handle<> task)
{
    DynamicObstacle::OnWorkProgress(task);
}

void SuperRoadSnow::OnWorkDone(Handle<> task)
{
    // The obstacle resets to the waiting state: no footprint or blocking, stage -1 with the first
    // key, a full countdown and a 30-unit cooldown. It then shows the worker's gain and plays the
    // finish sound if the ambience is quiet.
    ++removalCount;
    footprintState = absentFootprint;
    WorkTimer = -1.0f;
    active = landed = false;
    blocking = false;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
    growthStage = -1;
    InfoKey = infoKeys.Count() > 0 ? infoKeys.ItemAt(0) : PoolString();
    growthTimeLeft = Info != nullptr ? Info->updateTime : 0.0f;
    growth = 0.0f;
    arrivalDelay = 0.0f;
    cooldown = 30.0f;
    if (auto* worker = dynamic_cast<Human*>(WorkerOfStep(task).Get()); worker != nullptr && Info != nullptr)
        worker->ShowResourceGain(*Info, Handle<>::FromIndex(ownHandle), true);
    auto* ambience =
        gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
    if (ambience != nullptr && ambience->IsQuiet())
        if (SoundResource* sound = GetSound(PoolString("work_finish")).Get())
            sound->PlayAt(x, false);
}
} // namespace Game

Handle<Game::SuperRoadSnow> CreateSuperRoadSnow(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::SuperRoadSnow>(editorRecord);
}

Handle<Game::SuperRoadSnow> CastToSuperRoadSnow(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::SuperRoadSnow>(slot, object);
}

Handle<Game::ParticlesObject> MakeSnowPrepareParticles(Game::GameObjectEditor* settings, uint8_t selfDrawing)
{
    return MakeParticlesObject(Game::kSnowPrepare, settings, selfDrawing);
}

Handle<Game::ParticlesObject> MakeStonePrepareParticles(Game::GameObjectEditor* settings, uint8_t selfDrawing)
{
    return MakeParticlesObject(Game::kStonePrepare, settings, selfDrawing);
}

Handle<Game::ParticlesObject> MakeStoneJumplingsParticles(Game::GameObjectEditor* settings,
                                                          uint8_t selfDrawing)
{
    return MakeParticlesObject(Game::kStoneJumplings, settings, selfDrawing);
}
