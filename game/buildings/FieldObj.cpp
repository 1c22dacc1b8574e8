/*
 * Runs a harvestable field. Until the enabled road obstacles centred on it are gone, it stays
 * overgrown and cannot be selected; it also cannot be worked while a tree-out with its placement
 * tag is held. Once goal 139 is complete, it credits goal 131 a single time. CollectObstacles
 * gathers those obstacles and builds the grass stalks. Update recomputes readiness each frame,
 * fades the overgrowth and counts down the rest. StartAction queues a gather job whose progress
 * and done callbacks set WorkTimer and restart the 40 s rest. Draw layers the overgrowth, the
 * field, every stalk shadow and then the stalks.
 */
#include "game/buildings/FieldObj.h"

#include "core/Random.h"
#include "game/app/Game.h"
#include "game/buildings/Grass.h"
#include "game/hud/GoalItem.h"
#include "game/level/GlobalTask.h"
#include "game/level/Level.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/metadata/Metadata.h"
#include "game/obstacles/RoadObstacle.h"
#include "game/obstacles/TreeOUT.h"
#include "game/presentation/RenderQueue.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"
#include "game/units/Human.h"

#include <algorithm>

namespace Game
{
namespace
{
// Seconds the field rests after patches are set up or a harvest ends; cut stalks get a regrow
// delay in the last 3 s of it, 37 to 40 s.
constexpr float kRest = 40.0f;

const MetadataNative::Field& Settings()
{
    return MetadataNative::gMetadata.Objects.Buildings.Factories.Field;
}

// Either record null gives false, so a tree-out without a placement record never links to a field.
// Otherwise the lengths are compared before the pool-string comparison.
bool SameTag(const GameObjectEditor* a, const GameObjectEditor* b)
{
    return a != nullptr && b != nullptr && a->tag.Length() == b->tag.Length() &&
           PoolString::Compare(a->tag, b->tag) == 0;
}
} // namespace

FieldObj::FieldObj(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

// Leaves the field unselectable with WorkTimer at -1 (no job) and full overgrowth; Update decides
// selectability each frame from then on.
void FieldObj::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    editorRecord = editor;
    placementRecord = placement;
    if (placement != nullptr)
        placement->prototype = editor;
    // Both images fall back to a blank picture, and Draw still checks the handles before use.
    patchesImage = ImageOrBlank("data\\images\\Tribes\\patches");
    fieldImage = ImageOrBlank("data\\images\\Tribes\\field");
    Info = gGame != nullptr ? gGame->objects.FindRow("field") : nullptr;
    InfoKey = PoolString("field info");
    goalLink = LevelGoalItem(131);
    hittable = NormalSelectable = false;
    WorkTimer = -1.0f;
    overgrowth = 1.0f;
    restTimer = 0.0f;
    ready = unlocked = false;
}

// Builds one stalk per garden point, offset from the placement record's position when there is
// one, else from x and y. Four indices are drawn with replacement, and only stalks at those
// indices stay uncut. For example, n = 10 and kept {2, 7, 7, 10} leave stalks 2 and 7 uncut and
// the other 8 cut.
void FieldObj::SetupPatches()
{
    patches.Clear();
    const auto& garden = Settings().Garden;
    const int32_t n = garden.Count();
    // Both bounds are drawn, so an index may be n and name no point.
    int32_t kept[4];
    for (int32_t& k : kept)
        k = RandomInt(0, n);
    const float baseX = placementRecord != nullptr ? float(placementRecord->x) : x;
    const float baseY = placementRecord != nullptr ? float(placementRecord->y) : y;
    for (int32_t i = 0; i < n; ++i)
    {
        Handle<Grass> stalk = CreateGrass(1, 1);
        stalk->baseX = baseX + garden.At(i)->Position.x;
        stalk->baseY = baseY + garden.At(i)->Position.y;
        stalk->cut = !(i == kept[0] || i == kept[1] || i == kept[2] || i == kept[3]);
        patches.Append(stalk);
    }
}

// Rebuilds the stalks and starts the rest, then rescans the whole level for the field's road
// obstacles and tree-outs. A missing level leaves both lists empty.
void FieldObj::CollectObstacles()
{
    SetupPatches();
    restTimer = kRest;
    for (int32_t i = 0; i < patches.Count(); ++i)
        if (auto* stalk = dynamic_cast<Grass*>(patches.ItemAt(i).Get()); stalk != nullptr && stalk->cut)
            stalk->regrowDelay = RandomFloat(restTimer - 3.0f, restTimer);
    roadObstacles.Clear();
    treeOuts.Clear();
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        GameObject* object = level->ObjectAt(i);
        if (auto* obstacle = dynamic_cast<RoadObstacle*>(object))
        {
            // Left and top edges belong to the field, right and bottom ones do not.
            const float cx = obstacle->x + obstacle->width * 0.5f;
            const float cy = obstacle->y + obstacle->height * 0.5f;
            if (cx >= x && cx < x + width && cy >= y && cy < y + height)
                roadObstacles.Append(level->objects.ItemAt(i));
        }
        else if (auto* treeOut = dynamic_cast<TreeOUT*>(object); treeOut != nullptr &&
                                                               SameTag(treeOut->placementRecord, placementRecord))
            treeOuts.Append(level->objects.ItemAt(i));
    }
}

// The first callback slot stays empty. The progress and done callbacks are bound to this field's
// handle rather than to its address.
void FieldObj::StartAction()
{
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    QueueGatherJob(*this, Info, &MakeMoveTask,
                   {Callback(), MakeCallback<FieldObj, &FieldObj::OnWorkProgress>(self),
                    MakeCallback<FieldObj, &FieldObj::OnWorkDone>(self)});
}

// Steps that are not Task objects leave WorkTimer unchanged.
void FieldObj::OnWorkProgress(Handle<> task)
{
    if (auto* step = dynamic_cast<Task*>(task.Get()))
        WorkTimer = StepProgress(*step);
}

// Resets WorkTimer to the no-job value of -1 and restarts the rest, drawing fresh regrow delays
// for the cut stalks. Only a Human worker shows the resource gain, and only when the field row
// exists.
void FieldObj::OnWorkDone(Handle<> task)
{
    WorkTimer = -1.0f;
    restTimer = kRest;
    for (int32_t i = 0; i < patches.Count(); ++i)
        if (auto* stalk = dynamic_cast<Grass*>(patches.ItemAt(i).Get()); stalk != nullptr && stalk->cut)
            stalk->regrowDelay = RandomFloat(restTimer - 3.0f, restTimer);
    const Handle<> worker = WorkerOfStep(task);
    if (auto* unit = dynamic_cast<Human*>(worker.Get()); unit != nullptr && Info != nullptr)
        unit->ShowResourceGain(*Info, Handle<>::FromIndex(ownHandle), true);
}

// ready starts true every frame and each blocking check can clear it. The road-obstacle and goal
// checks run only until the one-time unlock; after that, only the tree-outs decide.
void FieldObj::Update(float dt)
{
    ready = true;
    if (!unlocked)
    {
        for (int32_t i = 0; i < roadObstacles.Count() && ready; ++i)
            if (auto* obstacle = dynamic_cast<RoadObstacle*>(roadObstacles.ItemAt(i).Get()); obstacle != nullptr &&
                                                                                           obstacle->enabled)
                ready = false;
        // Credit waits for goal 139 even when the road is clear. Clearing goalLink and setting
        // unlocked keep goal 131 from being credited twice.
        if (ready)
        {
            auto* story = dynamic_cast<GoalItem*>(LevelGoalItem(139).Get());
            if (story != nullptr && story->IsComplete())
            {
                if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
                    goal->AddProgressFrom(1, Handle<>::FromIndex(ownHandle));
                goalLink = Handle<>();
                unlocked = true;
            }
        }
    }
    // If any linked tree-out is held, the field is not ready this frame; otherwise the field marks
    // all of them held.
    if (ready)
    {
        bool held = false;
        for (int32_t i = 0; i < treeOuts.Count(); ++i)
            if (auto* treeOut = dynamic_cast<TreeOUT*>(treeOuts.ItemAt(i).Get()); treeOut != nullptr && treeOut->held)
                held = true;
        if (held)
            ready = false;
        else
            for (int32_t i = 0; i < treeOuts.Count(); ++i)
                if (auto* treeOut = dynamic_cast<TreeOUT*>(treeOuts.ItemAt(i).Get()))
                    treeOut->held = true;
    }
    // While the field is ready it glows on hover, but clicks and selection wait for the rest to
    // reach zero.
    glowOnHover = hittable = NormalSelectable = ready;
    if (ready)
    {
        // Overgrowth drops by one third per second. From 1.0, a frame with dt = 0.5 leaves 0.833,
        // and 3 s of readiness clears it.
        overgrowth = std::clamp(overgrowth - dt / 3.0f, 0.0f, 1.0f);
        restTimer = std::max(0.0f, restTimer - dt);
        hittable = NormalSelectable = restTimer == 0.0f;
    }
    MapObject::Update(dt);
    // Rebuilds the stalks whenever their count no longer matches the garden list in the metadata.
    if (patches.Count() != Settings().Garden.Count())
        SetupPatches();
    // Stalks grow only once overgrowth is at most 0.6, which is 1.2 s of readiness after full
    // overgrowth.
    if (overgrowth <= 0.6f)
        for (int32_t i = 0; i < patches.Count(); ++i)
            if (auto* stalk = dynamic_cast<Grass*>(patches.ItemAt(i).Get()))
                stalk->Grow(dt, WorkTimer);
}

void FieldObj::UpdateBounds()
{
    SetBoundsFromImage(*this, fieldImage.Get());
}

// Draws at the placement record's position when there is one, matching SetupPatches.
void FieldObj::Draw(RenderQueue& queue)
{
    const FloatPoint at = placementRecord != nullptr ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                                                     : FloatPoint(x, y);
    if (patchesImage.Get() != nullptr)
    {
        const FloatPoint offset = Settings().Offset_z;
        patchesImage->UpdateFrame();
        // The overgrowth sets the patches' alpha; 0.5 gives 127 after truncation.
        patchesImage->Draw(queue, FloatPoint{at.x + offset.x, at.y + offset.y},
                           Color{{255, 255, 255, uint8_t(std::clamp(overgrowth, 0.0f, 1.0f) * 255.0f)}});
    }
    if (fieldImage.Get() != nullptr)
    {
        fieldImage->UpdateFrame();
        fieldImage->Draw(queue, at, Color{{255, 255, 255, 255}});
    }
    // All shadows are drawn before any stalk so that no shadow lies over a neighbouring stalk.
    for (int32_t i = 0; i < patches.Count(); ++i)
        if (auto* stalk = dynamic_cast<Grass*>(patches.ItemAt(i).Get()))
            stalk->DrawShadow(queue);
    for (int32_t i = 0; i < patches.Count(); ++i)
        if (auto* stalk = dynamic_cast<Grass*>(patches.ItemAt(i).Get()))
            stalk->Draw(queue);
}
} // namespace Game

Handle<Game::FieldObj> CreateFieldObj(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::FieldObj>(editorRecord, placement);
}
