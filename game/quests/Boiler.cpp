/*
 * Runs the cauldron that a druid cooks in. The cauldron stays unclickable until the herbs goal is
 * complete, and after each cook it is re-checked against the cooking goal. StartAction queues a
 * two-cycle druid cast. Its start hook starts the steam and sound, its progress hook drives
 * WorkTimer and shows the stirring, and its done hook credits the cooking goal and resets. During
 * a cook, the first druid in the level's object list is marked not outside. The bounds cover the
 * union of the cauldron and stirring images. The steam effect is put on the screen in Attach and
 * follows the cauldron's centre in Update.
 */
#include "game/quests/Boiler.h"

#include "core/Random.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"
#include "game/units/Druid.h"

#include <algorithm>

namespace Game
{
namespace
{
// Hit testing, hover glow and selection are always switched together.
void SetClickable(MapObject& object, bool on)
{
    object.hittable = object.glowOnHover = object.NormalSelectable = on;
}

// The level's first druid in its object list, whoever cooks.
Druid* FirstLevelDruid()
{
    Level* level = CurrentLevel();
    if (level == nullptr)
        return nullptr;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
        if (auto* druid = dynamic_cast<Druid*>(level->ObjectAt(i)))
            return druid;
    return nullptr;
}

// A missing goal counts as not complete.
bool GoalComplete(const Handle<>& item)
{
    auto* goal = dynamic_cast<GoalItem*>(item.Get());
    return goal != nullptr && goal->IsComplete();
}

// The bounding box of the image's sheet, none without frames.
bool ImageBox(const Animation* image, FloatRect& box)
{
    const AnimationResource* resource = image != nullptr ? image->resource.Get() : nullptr;
    // An image with no resource or no frames gives no box, so UpdateBounds falls back to the other
    // image's box.
    if (resource == nullptr || resource->FrameCount() == 0)
        return false;
    box = resource->box;
    return true;
}
} // namespace

Boiler::Boiler()
{
    Init();
}

void Boiler::Init()
{
    Info = gGame != nullptr ? gGame->objects.FindRow("boiler") : nullptr;
    InfoKey = PoolString("Boiler info");
    cauldronImage = ImageOrBlank("data\\images\\NPCs\\Other\\boiler");
    stirring = ImageOrBlank("data\\images\\NPCs\\Other\\boiler\\animation");
    // Every cauldron stirs at its own point of the cycle.
    const AnimationResource* frames = stirring->resource.Get();
    const int32_t count = frames != nullptr ? frames->FrameCount() : 0;
    stirring->elapsed += RandomFloat(0.0f, float(count) * stirring->frameTime);
    // previousFrame is copied from frame before UpdateFrame is called.
    stirring->previousFrame = stirring->frame;
    stirring->UpdateFrame();
    goalLink = LevelGoalItem(kCookingGoal);
    stirFade = 0.0f;
    steam = CreateParticlesObjectFor("data\\particles\\boiler_paticle.pyro",
                                     GetGameObjectEditor(PoolString("object\\Boiler\\particle")));
    druidJob = true;
    // The cauldron starts unclickable. Update enables it once the herbs goal is complete.
    SetClickable(*this, false);
}

void Boiler::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    if (auto* target = dynamic_cast<GameScreen*>(screen.Get()))
        target->AddObject(steam);
}

void Boiler::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    if (auto* target = dynamic_cast<GameScreen*>(screen.Get()))
        target->RemoveObject(steam);
}

void Boiler::UpdateBounds()
{
    if (placementRecord == nullptr)
        return;
    FloatRect a;
    FloatRect b;
    const bool hasA = ImageBox(cauldronImage.Get(), a);
    const bool hasB = ImageBox(stirring.Get(), b);
    if (!hasA && !hasB)
        return;
    // If only one image has a box, both boxes become that one, so the union is just that box.
    if (!hasA)
        a = b;
    if (!hasB)
        b = a;
    // For example, a box at x 0 and width 50 and another at x 10 and width 60 give a left edge of
    // 0, a right edge of 70 and a width of 70.
    const float left = std::min(a.x, b.x);
    const float top = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width);
    const float bottom = std::max(a.y + a.height, b.y + b.height);
    x = float(placementRecord->x) + left;
    y = float(placementRecord->y) + top;
    width = right - left;
    height = bottom - top;
}

void Boiler::StartAction()
{
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    cycle.shape = WorkShape::DruidCast;
    cycle.druid = true;
    // The druid casts for two cycles at the cauldron. The job is queued by QueueWorkCycle with the
    // boiler's info row.
    cycle.castCycles = 2.0f;
    cycle.hooks.onStart = MakeCallback<Boiler, &Boiler::OnCastStart>(self);
    cycle.hooks.onProgress = MakeCallback<Boiler, &Boiler::OnCastProgress>(self);
    cycle.hooks.onEnd = MakeCallback<Boiler, &Boiler::OnCastDone>(self);
    QueueWorkCycle(*this, Info, cycle);
}

void Boiler::OnCastStart(Handle<>)
{
    WorkTimer = 0.0f;
    glowOnHover = NormalSelectable = false;
    // The steam starts with the cook and is stopped in OnCastDone.
    steam->Start(0.0f);
    if (SoundResource* sound = GetSound(PoolString("cauldron")).Get())
        sound->PlayAt(x, false);
}

void Boiler::OnCastProgress(Handle<> task)
{
    auto* step = dynamic_cast<Task*>(task.Get());
    if (step == nullptr)
        return;
    WorkTimer = StepProgress(*step);
    // The cook stands in for the druid that walks the level while the pot is stirred.
    if (WorkTimer != 0.0f && stirFade != 1.0f)
        if (Druid* druid = FirstLevelDruid())
            druid->outside = false;
    stirFade = 1.0f;
    // Past 60% progress, a cauldron tied to a goal stops taking presses.
    if (goalLink.Get() != nullptr && WorkTimer > 0.6f)
        SetClickable(*this, false);
}

void Boiler::OnCastDone(Handle<>)
{
    if (Druid* druid = FirstLevelDruid())
        druid->outside = true;
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
    {
        Level* level = CurrentLevel();
        // The goal's progress is credited from the level's main building, or from an empty handle
        // when there is no level.
        goal->AddProgressFrom(1, level != nullptr ? level->mainBuilding : Handle<>());
    }
    // A WorkTimer of -1 lets Update decide clickability again, and a stirFade of 0 hides the
    // stirring.
    WorkTimer = -1.0f;
    stirFade = 0.0f;
    steam->Stop(false);
}

void Boiler::Update(float dt)
{
    // Clickability is re-checked only when WorkTimer is -1. A finished cooking goal wins over a
    // finished herbs goal.
    if (WorkTimer == -1.0f)
    {
        if (GoalComplete(goalLink))
            SetClickable(*this, false);
        else if (GoalComplete(LevelGoalItem(kHerbsGoal)))
            SetClickable(*this, true);
    }
    steam->offsetX = x + width * 0.5f;
    steam->offsetY = y + height * 0.5f;
    steam->SetDrawOrderOffset(Handle<GameObject>::FromIndex(ownHandle), 1.0f);
    stirring->Advance(dt);
    MapObject::Update(dt);
}

void Boiler::Draw(RenderQueue& queue)
{
    // Without a placement record, the images are drawn at the object's own position.
    const FloatPoint at = placementRecord != nullptr ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                                                     : FloatPoint(x, y);
    const Color white{{255, 255, 255, 255}};
    cauldronImage->Draw(queue, at, white);
    // The stirring is drawn at stirFade alpha, so it shows only while a druid cooks.
    stirring->Draw(queue, at, Color::WithAlpha(white, stirFade));
    steam->DrawParticles(queue);
}
} // namespace Game

Handle<Game::Boiler> CreateBoiler()
{
    return CreateObject<Game::Boiler>();
}
