/*
 * The moving figure of a hyena, whose image set and worker editor record come from its kind. While
 * it walks a task, or is held, ActiveObject runs the move animation built from the walk folder.
 * Otherwise it shows the stand or the action image of one of eight directions. SetDirection loads
 * these only when direction changes, and reloadPending makes the first Update check again. An
 * action plays once and then falls back to standing. Its own Draw is empty: its hyena paints it
 * through DrawBody.
 */
#include "game/units/HyienaActiveObject.h"

#include "game/level/Task.h"
#include "game/presentation/Animation.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/types/KindEditors.h"
#include "game/units/AnimationSets.h"

#include <string>

namespace Game
{
namespace
{
struct Look
{
    const char* setName;
    const char* animalRecord;
};
constexpr Look kLooks[2] = {{"Hyiena", "Objects\\ActiveObjectHyiena"}, {"Brown", "Objects\\ActiveObjectBrown"}};

// The image folders hold the west side: the east directions are mirrors.
struct DirectionImage
{
    const char* name;
    uint8_t mirrored;
};
// Indexed by direction 0 to 7. Indices 1–3 and 5–7 share the nw, w and sw folders; only the first
// three set the mirror flag.
constexpr DirectionImage kDirectionImages[8] = {{"n", 0},  {"nw", 1}, {"w", 1}, {"sw", 1},
                                                {"s", 0},  {"sw", 0}, {"w", 0}, {"nw", 0}};

std::string Narrow(const PoolWString& text)
{
    return text.ToNarrow().CStr();
}
} // namespace

HyienaActiveObject::HyienaActiveObject(int32_t kind)
{
    Init(kind);
}

const char* HyienaActiveObject::SetNameOf(int32_t kind)
{
    return kind == 0 || kind == 1 ? kLooks[kind].setName : "";
}

void HyienaActiveObject::Init(int32_t kind)
{
    const bool known = kind == 0 || kind == 1;
    if (known)
    {
        setName = NarrowToWide(PoolString(kLooks[kind].setName));
        editorRecord = GetOrCreateWorkerEditor(PoolString(kLooks[kind].animalRecord));
    }
    // -1 differs from every direction, so the next SetDirection loads images.
    loadedDirection = -1;
    direction = 0;
    if (known)
    {
        // For the set name "Hyiena" this is data\images\Hyiena\walk\.
        const std::string folder = "data\\images\\" + Narrow(setName) + "\\walk\\";
        Handle<OrientedAnimation> walk = MakeAnimationSet({"move", AnimationSet::FiveWest, folder.c_str(), 0.05f});
        animations.Insert(PoolString("move"), walk);
        walkAnim = walk;
    }
    moveName = PoolString("move");
    speed = 100.0f;
    standing = false;
    hittable = false;
    glowOnHover = false;
    SetDirection();
    holdStill = false;
    reloadPending = true;
}

void HyienaActiveObject::SetDirection()
{
    if (direction == loadedDirection)
        return;
    // Stored before the range check: a direction outside 0–7, or an empty set name, loads nothing
    // and is not retried until direction changes.
    loadedDirection = direction;
    if (direction >= 0 && direction <= 7 && setName.Length() > 0)
    {
        const DirectionImage& image = kDirectionImages[direction];
        const std::string set = "data\\images\\" + Narrow(setName);
        standAnim = CreateAnimationWithMode(PoolString((set + "\\stand\\" + image.name).c_str()), image.mirrored);
        actionAnim = CreateAnimationWithMode(PoolString((set + "\\action\\" + image.name).c_str()), image.mirrored);
    }
    // The rectangle follows the stand image's frame box.
    if (standAnim.Get() != nullptr && standAnim->resource.Get() != nullptr)
    {
        const FloatRect& box = standAnim->resource->box;
        // These x and y are the offset that Hyiena::Init adds to the placement position.
        x = box.x;
        y = box.y;
        width = box.width;
        height = box.height;
    }
}

bool HyienaActiveObject::ShowsWalk() const
{
    const auto* step = dynamic_cast<const Task*>(currentTask.Get());
    return !holdStill && ((step != nullptr && step->needsRoute) || held);
}

void HyienaActiveObject::Update(float dt)
{
    if (reloadPending)
    {
        reloadPending = false;
        SetDirection();
    }
    // holdStill skips the base update, so the figure stops following its route.
    if (!holdStill)
        ActiveObject::Update(dt);
    if (ShowsWalk())
        return;
    if (standing)
    {
        if (standAnim.Get() != nullptr)
            standAnim->Advance(dt);
        return;
    }
    Animation* action = actionAnim.Get();
    if (action == nullptr)
        return;
    const int32_t frames = action->resource.Get() != nullptr ? action->resource->FrameCount() : 0;
    // The action is shown once: at its last frame it rewinds and the figure stands. With 12 frames
    // the rewind comes at frame 11. With no frames loaded the test always passes, so the figure
    // stands at once.
    if (action->frame >= frames - 1)
    {
        action->elapsed = 0.0f;
        action->frame = 0;
        action->previousFrame = 0;
        action->cycleCount = 0;
        standing = true;
        return;
    }
    action->Advance(dt);
}

void HyienaActiveObject::Draw(RenderQueue&) {}

void HyienaActiveObject::DrawBody(RenderQueue& queue)
{
    if (ShowsWalk())
    {
        ActiveObject::Draw(queue);
        return;
    }
    // Drawn at its own x and y with an untinted white colour.
    Animation* image = standing ? standAnim.Get() : actionAnim.Get();
    if (image != nullptr)
        image->Draw(queue, {x, y}, Color{{255, 255, 255, 255}});
}
} // namespace Game

Handle<Game::HyienaActiveObject> CreateHyienaActiveObject(int32_t kind)
{
    return CreateObject<Game::HyienaActiveObject>(kind);
}
