/*
 * Drives a druid standing by the troll. Two eight-direction looks, free and frozen, are built by
 * MakeTrollLook and cross-faded by ice, which runs from 0 for free to 1 for frozen. Setting
 * freezing, as the troll's FreezeRandomDruid does, makes Update raise ice by dt until it reaches
 * 1; only then does the druid become hittable and selectable. StartAction queues a cast job. Its
 * progress callback lowers ice as the work advances, and its end callback makes the druid
 * unselectable again.
 */
#include "game/units/TrolDruid.h"

#include "core/Callback.h"
#include "game/app/Game.h"
#include "game/level/GlobalTask.h"
#include "game/level/ObjectJob.h"
#include "game/objects/CheckedCast.h"
#include "game/presentation/Animation.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/ResourceTables.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/units/YetiMapObject.h"

#include <string>

namespace Game
{
namespace
{
// Only the west side is drawn: the east directions are mirrors.
constexpr TrollLookEntry kFree[8] = {{"stand2\\n", 0},  {"stand2\\nw", 1}, {"stand2\\w", 1},
                                     {"stand2\\sw", 1}, {"stand2\\s", 0},  {"stand2\\sw", 0},
                                     {"stand2\\w", 0},  {"stand2\\nw", 0}};
// Differs from kFree only in the nw and w pictures, which have frozen versions; the mirror flags
// are the same.
constexpr TrollLookEntry kFrozen[8] = {{"stand2\\n", 0},   {"stand2\\nw_f", 1}, {"stand2\\w_f", 1},
                                       {"stand2\\sw", 1},  {"stand2\\s", 0},    {"stand2\\sw", 0},
                                       {"stand2\\w_f", 0}, {"stand2\\nw_f", 0}};

Animation* Entry(const Handle<OrientedAnimation>& look, int32_t direction)
{
    // A bad direction or an empty look gives null, so the advance and draw helpers below do
    // nothing.
    if (look.Get() == nullptr || direction < 0 || direction >= look->directions.Count())
        return nullptr;
    return look->Direction(direction);
}

void AdvanceEntry(const Handle<OrientedAnimation>& look, int32_t direction, float dt)
{
    if (Animation* a = Entry(look, direction))
        a->Advance(dt);
}

void DrawEntry(RenderQueue& queue, const Handle<OrientedAnimation>& look, int32_t direction, FloatPoint at,
               float alpha)
{
    Animation* a = Entry(look, direction);
    // An entry with no resource is skipped.
    if (a == nullptr || !a->resource)
        return;
    a->UpdateFrame();
    a->Draw(queue, at, Color::WithAlpha(Color{{255, 255, 255, 255}}, alpha));
}
} // namespace

// Each entry's image is appended to the folder, for example "Data\\Images\\druid\\" plus
// "stand2\\nw", and the entry's mirror flag is passed on; table index d fills direction d.
Handle<OrientedAnimation> MakeTrollLook(const char* folder, const TrollLookEntry (&entries)[8])
{
    Handle<OrientedAnimation> look = CreateOrientedAnimation();
    look->InitDirections();
    for (int32_t d = 0; d < 8; ++d)
    {
        const std::string name = std::string(folder) + entries[d].image;
        look->directions.At(d) = ImageOrBlank(name.c_str(), entries[d].mirrored);
    }
    return look;
}

TrolDruid::TrolDruid(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void TrolDruid::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    editorRecord = editor;
    placementRecord = placement;
    // The placement gets this editor record as its prototype.
    if (placement != nullptr)
        placement->prototype = editor;
    standAnim = MakeTrollLook("Data\\Images\\druid\\", kFree);
    frozenAnim = MakeTrollLook("Data\\Images\\druid\\", kFrozen);
    direction = 0;
    ice = 0.0f;
    freezing = false;
    Info = gGame != nullptr ? gGame->objects.FindRow("trol_druid") : nullptr;
    InfoKey = PoolString("trol druid info");
    druidJob = true;
    // A new druid cannot be clicked; Update makes it clickable once it is frozen solid.
    hittable = glowOnHover = NormalSelectable = false;
    // Size and x come from direction 0 of the free look; y is not set here.
    if (const Animation* first = Entry(standAnim, 0); first != nullptr && first->resource)
    {
        const FloatRect& box = first->resource->box;
        x = box.x;
        width = box.width;
        height = box.height;
    }
}

void TrolDruid::Update(float dt)
{
    AdvanceEntry(standAnim, direction, dt);
    AdvanceEntry(frozenAnim, direction, dt);
    // Example: with dt 0.016, ice reaches 1.008 after 63 frames, is clamped to 1, and freezing
    // stops. The second check also ends at once a freeze that starts with ice already at 1.
    if (freezing)
    {
        if (ice < 1.0f)
            ice += dt;
        if (!(ice < 1.0f))
        {
            ice = 1.0f;
            freezing = false;
            hittable = glowOnHover = NormalSelectable = true;
        }
    }
    MapObject::Update(dt);
}

void TrolDruid::Draw(RenderQueue& queue)
{
    const FloatPoint at{x - 35.0f, y - 50.0f};
    // Both looks are drawn at the same point, so ice 0.25 shows the free druid at alpha 0.75 with
    // the frozen one at 0.25.
    DrawEntry(queue, standAnim, direction, at, 1.0f - ice);
    DrawEntry(queue, frozenAnim, direction, at, ice);
}

void TrolDruid::StartAction()
{
    const Handle<> self = SelfHandle(*this);
    // All three callbacks target this druid's own handle.
    Handle<GlobalTask> job =
        BuildTrollCastJob(*this, Info, MakeCallback<TrolDruid, &TrolDruid::OnIceBreakStart>(self),
                          MakeCallback<TrolDruid, &TrolDruid::OnIceBreakProgress>(self),
                          MakeCallback<TrolDruid, &TrolDruid::OnIceBreakDone>(self));
    QueueObjectJob(job);
}

void TrolDruid::OnIceBreakStart(Handle<>)
{
    PlayTrollSound("Ice_Break", x);
}

// The druid thaws as the cast runs: progress 0.4 gives ice 0.6, and WorkTimer shows the same
// progress.
void TrolDruid::OnIceBreakProgress(Handle<> task)
{
    const float p = StepProgressOf(task);
    WorkTimer = p;
    ice = 1.0f - p;
}

void TrolDruid::OnIceBreakDone(Handle<>)
{
    // Ice is left at the value the last progress call wrote.
    hittable = glowOnHover = NormalSelectable = false;
    WorkTimer = -1.0f;
    freezing = false;
}
} // namespace Game

Handle<Game::TrolDruid> CreateTrolDruid(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::TrolDruid>(editorRecord, placement);
}

// Returns a TrolDruid handle for the slot and object through CheckedCast.
Handle<Game::TrolDruid> CastToTrolDruid(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::TrolDruid>(slot, object);
}
