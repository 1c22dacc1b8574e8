/*
 * Rebuilds a bridge through stages 0 to 3, one stage image each, on a staged-structure base.
 * UpdateStageInfo sets the info row for stages 0 to 2 and the footprint at stages 0 and 1. It
 * lowers the layer at stage 2, and at stage 3 it credits the goal and turns clicks off. Init
 * creates three extra dust emitters and Attach places them on the screen. Update keeps them on the
 * bridge's centre, and OnWorkStart starts them according to the stage being worked. OnWorkDone
 * stops them after the base finishes the stage.
 */
#include "game/obstacles/Big_Bridge.h"

#include "core/PoolString.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/presentation/ParticlesObject.h"
#include "game/units/ActiveObject.h"

#include <string>

namespace Game
{
namespace
{
constexpr int32_t kGoalType = 134;
constexpr const char* kBigBridgeDust = "data\\particles\\build_dust.pyro";

struct BigBridgeStage
{
    const char* infoKey;
    const char* row;
};
// Indexed directly by stage 0 to 2; stage 3 keeps the stage-2 entry.
constexpr BigBridgeStage kBigBridgeStages[] = {{"Big bridge info_1", "big_bridge_1"},
                                               {"Big bridge info_2", "big_bridge_2"},
                                               {"Big bridge info_3", "big_bridge_3"}};

ParticlesObject* BigBridgeEmitter(const Handle<>& handle)
{
    return dynamic_cast<ParticlesObject*>(handle.Get());
}

void RefreshBigBridgeGrid()
{
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}
} // namespace

Big_Bridge::Big_Bridge()
{
    Init();
}

void Big_Bridge::Init()
{
    workPointCounter = 0;
    lastJobUnits = 0;
    for (const char* image : {"data\\images\\big_bridge\\bridge_1", "data\\images\\big_bridge\\bridge_2",
                              "data\\images\\big_bridge\\bridge_3", "data\\images\\big_bridge\\bridge_4"})
        AddStage(image);
    Handle<>* emitters[] = {&emitter1, &emitter2, &emitter3};
    // k runs 1 to 3, so the settings names end in Particles1 to Particles3, each feeding
    // emitters[k - 1].
    for (int32_t k = 1; k <= 3; ++k)
    {
        const std::string name = "Objects\\PartialStructure\\Big_Bridge\\Particles" + std::to_string(k);
        // InfoKey is appended as it stands here, before UpdateStageInfo below assigns the stage's
        // key.
        GameObjectEditor* settings =
            GetGameObjectEditor(PoolString::Concat(PoolString(name.c_str()), InfoKey));
        *emitters[k - 1] = MakeParticlesObject(kBigBridgeDust, settings, 1);
    }
    hittable = glowOnHover = NormalSelectable = true;
    UpdateStageInfo();
    CreateBuildDust();
}

void Big_Bridge::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    // Emitters go onto a GameScreen's object list after the base attach; empty handles and other
    // screen types are skipped.
    if (auto* owner = dynamic_cast<GameScreen*>(screen.Get()))
        for (const Handle<>* emitter : {&emitter1, &emitter2, &emitter3})
            if (emitter->Get() != nullptr)
                owner->AddObject(Handle<GameObject>(emitter->Slot(), true));
}

void Big_Bridge::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    auto* owner = dynamic_cast<GameScreen*>(screen.Get());
    if (owner == nullptr)
        return;
    for (const Handle<>* emitter : {&emitter1, &emitter2, &emitter3})
    {
        // The index lookup gives -1 for an emitter not on the list, which is then left alone.
        const int32_t at = emitter->Get() != nullptr ? owner->objects.IndexOf(*emitter) : -1;
        if (at >= 0)
            owner->RemoveObjectAt(at);
    }
}

void Big_Bridge::Update(float dt)
{
    const Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
    const float cx = x + width / 2.0f;
    const float cy = y + height / 2.0f;
    // All four emitters are centred on the bridge and ordered 1000 above it before the base update
    // runs.
    if (ParticlesObject* emitter = Dust())
    {
        emitter->offsetX = cx;
        emitter->offsetY = cy;
        emitter->SetDrawOrderRelative(self, 1000.0f);
    }
    for (const Handle<>* handle : {&emitter1, &emitter2, &emitter3})
        if (ParticlesObject* emitter = BigBridgeEmitter(*handle))
        {
            emitter->SetDrawOrderRelative(self, 1000.0f);
            emitter->offsetX = cx;
            emitter->offsetY = cy;
        }
    PartialStructure::Update(dt);
}

void Big_Bridge::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void Big_Bridge::FinishAction()
{
    MapObject::FinishAction();
    // Example: a counter at 5 with a last order of 2 units drops to 3, handing those work points
    // back.
    workPointCounter -= lastJobUnits;
}

void Big_Bridge::UpdateStageInfo()
{
    // Stages outside 0 to 3 change nothing.
    if (stage < 0 || stage > 3)
        return;
    if (stage < 3)
    {
        InfoKey = PoolString(kBigBridgeStages[stage].infoKey);
        Info = gGame != nullptr ? gGame->objects.FindRow(kBigBridgeStages[stage].row) : nullptr;
    }
    switch (stage)
    {
    case 0:
        footprintState = 0;
        RefreshBigBridgeGrid();
        // The goal item is looked up at stage 0 and credited at stage 3.
        goalLink = LevelGoalItem(kGoalType);
        break;
    case 1:
        footprintState = 1;
        RefreshBigBridgeGrid();
        break;
    case 2:
        // Below the objects of layer 0 from now on.
        layer = -1;
        break;
    default:
        if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
        {
            Level* level = CurrentLevel();
            // Progress is credited from the main building's handle, or an empty one with no level;
            // the link is cleared afterwards so the goal counts once.
            goal->AddProgressFrom(1, level != nullptr ? level->mainBuilding : Handle<>());
        }
        goalLink = Handle<>();
        hittable = glowOnHover = NormalSelectable = false;
        break;
    }
}

void Big_Bridge::OnWorkStart(Handle<>)
{
    glowOnHover = false;
    NormalSelectable = false;
    // The build dust is stopped first; only stage 0 starts it again, alongside all three extra
    // emitters.
    if (ParticlesObject* emitter = Dust())
        emitter->Stop(false);
    // Unused slots stay null and are skipped; stage 1 starts emitters 1 and 3, stage 2 emitters 2
    // and 3, and stage 3 none.
    const Handle<>* started[4] = {};
    switch (stage)
    {
    case 0:
        started[0] = &dust;
        started[1] = &emitter1;
        started[2] = &emitter2;
        started[3] = &emitter3;
        break;
    case 1:
        started[0] = &emitter1;
        started[1] = &emitter3;
        break;
    case 2:
        started[0] = &emitter2;
        started[1] = &emitter3;
        break;
    default:
        break;
    }
    for (const Handle<>* handle : started)
        if (handle != nullptr)
            if (ParticlesObject* emitter = BigBridgeEmitter(*handle))
                emitter->Start(0.0f);
}

void Big_Bridge::OnWorkDone(Handle<> task)
{
    // The base finishes the stage before the emitters stop and UpdateStageInfo reads the stage the
    // base leaves.
    PartialStructure::OnWorkDone(task);
    for (const Handle<>* handle : {&emitter1, &emitter2, &emitter3})
        if (ParticlesObject* emitter = BigBridgeEmitter(*handle))
            emitter->Stop(false);
    UpdateStageInfo();
}
} // namespace Game

Handle<Game::Big_Bridge> CreateBig_Bridge()
{
    return CreateObject<Game::Big_Bridge>();
}
