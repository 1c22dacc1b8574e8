/*
 * Runs the repair of a rope bridge. Init loads the four pictures of the prototype variant from
 * kLooks and a dust effect named from the look's label. StartAction orders a job, CallOnWorkStart
 * turns clicks off and starts the dust, and OnWorkDone moves one stage on, switches to the next
 * stage's prototype and refreshes the walk map. After the third job the goal is credited, clicks
 * stay off and the bridge stops blocking. Update watches level 22's "shake" bridges and removes
 * one for good at a quake whose level flag is clear; Draw cross-fades the current stage's pictures
 * by stageProgress.
 */
#include "game/obstacles/RopeBridge.h"

#include "core/Color.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/obstacles/Pontoon.h"
#include "game/obstacles/StonePillar.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/types/KindEditors.h"
#include "game/units/ActiveObject.h"

#include <string>

namespace Game
{
namespace
{
constexpr const char* kDustEffect = "data\\particles\\build_dust.pyro";
constexpr const char* kFolder = "data\\images\\objects\\bridges\\ropebridge\\";

void RefreshLevelMap()
{
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

// Alpha from a factor, wrapping outside 0..1 as the drawing always has.
Color White(float factor)
{
    // The alpha byte is the factor times 255, truncated and masked to 8 bits: 1.0 gives 255, 0.5
    // gives 127, and -1.0 gives -255 & 255 = 1.
    return Color{{255, 255, 255, uint8_t(int32_t(factor * 255.0f) & 255)}};
}

ObjectEditor* RopeBridgePrototype(const PoolString& name)
{
    return RopeBridgeEditor::GetOrCreate(name);
}

bool ShakeBridgeOfLevel22(const GameObjectEditor* placement)
{
    // True only on level 22 for a placement whose tag is exactly "shake"; a true result also means
    // the current level is not null.
    const Level* level = CurrentLevel();
    return level != nullptr && level->levelNumber == 22 && placement != nullptr &&
           std::string(placement->tag.CStr(), size_t(placement->tag.Length())) == "shake";
}
} // namespace

// Variants 3 and 4 reuse the 30 and 150 folders, mirrored. The label builds the dust editor's name
// and the names of the stage prototypes.
const RopeBridge::Look RopeBridge::kLooks[kLookCount] = {
    {0, "Objects\\RopeBridge_0", "0", "0", false, "0"},
    {1, "Objects\\RopeBridge_30", "30", "30", false, "30"},
    {2, "Objects\\RopeBridge_150", "150", "30", false, "150"},
    {3, "Objects\\RopeBridge_210", "30", "30", true, "210"},
    {4, "Objects\\RopeBridge_60", "150", "30", true, "60"},
};

const RopeBridge::Look* RopeBridge::FindLook(int32_t variant)
{
    // Gives null for any variant not in the table, including the -1 passed when there is no editor
    // record.
    for (const Look& look : kLooks)
        if (look.variant == variant)
            return &look;
    return nullptr;
}

RopeBridge::RopeBridge(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void RopeBridge::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    // A null placement keeps the placement record the object already had.
    if (placement != nullptr)
        placementRecord = placement;
    InfoKey = PoolString("rope bridge info");
    Info = gGame != nullptr ? gGame->objects.FindRow("rope bridge") : nullptr;
    const Look* look = FindLook(editor != nullptr ? editor->variant : -1);
    if (look != nullptr)
    {
        const std::string folder = std::string(kFolder) + look->folder + "\\";
        const uint8_t mirror = look->mirrored ? 1 : 0;
        brokenImage = ImageOrBlank((folder + "broken").c_str(), mirror);
        firstImage = ImageOrBlank((folder + "first").c_str(), mirror);
        secondImage = ImageOrBlank((folder + "second").c_str(), mirror);
        repairedImage = ImageOrBlank((std::string(kFolder) + look->repairedFolder + "\\repaired").c_str(), mirror);
        angleLabel = PoolString(look->label);
    }
    stageProgress = 0.0f;
    stage = 0;
    footprintState = 0;
    RefreshLevelMap();
    // The dust editor's name comes from the label: label 30 gives
    // Objects\RopeBridge_30\BuildDustSmall.
    const std::string dustName = std::string("Objects\\RopeBridge_") + angleLabel.CStr() + "\\BuildDustSmall";
    dust = MakeParticlesObject(kDustEffect, GetGameObjectEditor(PoolString(dustName.c_str())), 1);
    blocking = true;
    goalLink = LevelGoalItem(5);
    TutorialDoneWhenEmpty = true;
    visible = true;
    quakeGuard = true;
    // Only level 22's shake bridges get the second emitter used during quakes.
    if (ShakeBridgeOfLevel22(placementRecord))
        quakeDust = MakeParticlesObject(kDustEffect, GetGameObjectEditor(PoolString("Objects\\RopeBridge_lvl_22")), 1);
    brokenByQuake = false;
    // The dust draws one layer above the bridge; OnWorkDone sets this again after each job.
    if (dust.Get() != nullptr)
        dust->layer = layer + 1;
    if (look == nullptr)
    {
        // No prototype carries such a variant: nothing to show, nothing to order.
        hittable = glowOnHover = false;
        NormalSelectable = false;
        goalLink = Handle<>();
    }
}

void RopeBridge::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

int32_t RopeBridge::CallOnWorkStart(__BaseClass__* target, Handle<>)
{
    // This work start is shared by RopeBridge and StonePillar; any other target is left untouched.
    // It returns 0 in every case. Clicks are turned off on the target before its dust starts.
    ParticlesObject* emitter = nullptr;
    if (auto* rope = dynamic_cast<RopeBridge*>(target))
        emitter = rope->dust.Get();
    else if (auto* pillar = dynamic_cast<StonePillar*>(target))
        emitter = pillar->dust.Get();
    else
        return 0;
    auto* object = static_cast<MapObject*>(dynamic_cast<GameObject*>(target));
    object->hittable = object->glowOnHover = false;
    object->NormalSelectable = false;
    if (emitter != nullptr)
        emitter->Start(0.0f);
    return 0;
}

void RopeBridge::OnWorkDone(Handle<>)
{
    // A collapsed bridge stays gone: a job that ends late mends nothing.
    if (brokenByQuake)
        return;
    // Each finished job raises stage by one and turns clicks back on for the next job; WorkTimer
    // -1 and stageProgress 0 reset the job's state.
    ++stage;
    hittable = glowOnHover = true;
    NormalSelectable = true;
    WorkTimer = -1.0f;
    stageProgress = 0.0f;
    if (dust.Get() != nullptr)
        dust->Stop(false);
    AdvanceStagePrototype(*this, dust, stage, "Objects\\RopeBridge_", angleLabel, &RopeBridgePrototype);
    // The third job completes the bridge. The goal is credited once and its link dropped, clicks
    // stay off, the ready sound plays only when the ambience is quiet, and the bridge stops
    // blocking.
    if (stage >= 3)
    {
        if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
            goal->AddProgressFrom(1, SelfHandle(*this));
        goalLink = Handle<>();
        hittable = glowOnHover = false;
        NormalSelectable = false;
        auto* ambience =
            gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
        if (ambience != nullptr && ambience->IsQuiet())
            if (SoundResource* sound = GetSound(PoolString("bridge_ready")).Get())
                sound->PlayAt(x, false);
        blocking = false;
    }
    // footprintState rises with every job, so the walk map opens one step per stage, from 0 up to
    // 3.
    ++footprintState;
    if (dust.Get() != nullptr)
        dust->layer = layer + 1;
    RefreshLevelMap();
}

void RopeBridge::Update(float dt)
{
    MapObject::Update(dt);
    if (ShakeBridgeOfLevel22(placementRecord))
    {
        Level* level = CurrentLevel();
        if (level->quakeActive)
        {
            // Only a quake with the level's flag clear clears the guard; a flagged quake only
            // raises the dust.
            if (!level->quakeFlag)
                quakeGuard = false;
            if (quakeDust.Get() != nullptr)
            {
                quakeDust->Start(0.0f);
                quakeDust->offsetX = x + width / 2.0f;
                quakeDust->offsetY = y + height / 2.0f;
                quakeDust->SetDrawOrderRelative(Handle<GameObject>::FromIndex(ownHandle), 1.0f);
            }
        }
        else if (quakeDust.Get() != nullptr && quakeDust->started)
            quakeDust->Stop(false);
        if (!quakeGuard && !brokenByQuake)
        {
            // Gone for good, whatever its stage: not drawn, blocking, unclickable; a job on it
            // is withdrawn as a right press would.
            brokenByQuake = true;
            WithdrawObstacleJob(*this);
            visible = false;
            blocking = true;
            stage = 0;
            footprintState = 0;
            RefreshLevelMap();
            hittable = glowOnHover = false;
            NormalSelectable = false;
        }
    }
    if (dust.Get() != nullptr)
    {
        // The build dust follows the bridge's centre every frame.
        dust->offsetX = x + width / 2.0f;
        dust->offsetY = y + height / 2.0f;
    }
}

void RopeBridge::UpdateBounds()
{
    // Every stage keeps the repaired picture's rectangle.
    SetBoundsFromImage(*this, repairedImage.Get());
}

void RopeBridge::Draw(RenderQueue& queue)
{
    // Nothing is drawn once a quake has taken the bridge, or when there is no placement.
    if (!visible || placementRecord == nullptr)
        return;
    const FloatPoint at{float(placementRecord->x), float(placementRecord->y)};
    const auto draw = [&](const Handle<Animation>& image, float factor)
    {
        if (image.Get() != nullptr)
            image->Draw(queue, at, White(factor));
    };
    // Each stage cross-fades its picture into the next by stageProgress. At stage 1 with p 0.25,
    // the first picture draws at alpha 191 and the second at 63; stage 3 and above show the
    // repaired picture alone.
    const float p = stageProgress;
    switch (stage)
    {
    case 0:
        draw(brokenImage, 1.0f - p);
        draw(firstImage, p);
        break;
    case 1:
        draw(firstImage, 1.0f - p);
        draw(secondImage, p);
        break;
    case 2:
        draw(secondImage, 1.0f - p);
        draw(repairedImage, p);
        break;
    default:
        draw(repairedImage, 1.0f);
        break;
    }
}
} // namespace Game

Handle<Game::RopeBridge> CreateRopeBridge(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    // Creates a RopeBridge game object for the prototype and placement.
    return CreateObject<Game::RopeBridge>(editorRecord, placement);
}
