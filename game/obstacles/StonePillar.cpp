/*
 * Builds a two-pillar repair whose broken pictures come from the prototype variant. The first
 * pillar's broken and repaired pictures are separate screen objects, added on attach and removed
 * on detach. The second pillar's pair is drawn here at the placement. Work progress is copied into
 * stageProgress; Update turns it into the first pillar's alpha bytes and Draw into the second
 * pillar's alpha factors, so both cross-fade together. The pillar becomes orderable once its goal
 * unlocks, and a finished job credits the goal once and drops the link.
 */
#include "game/obstacles/StonePillar.h"

#include "core/Color.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/app/GameFailure.h"
#include "game/hud/GoalItem.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"

#include <algorithm>

namespace Game
{
namespace
{
constexpr const char* kRepairedFirst = "data\\images\\objects\\questitems\\StonePillar\\pillar_first";
constexpr const char* kRepairedSecond = "data\\images\\objects\\questitems\\StonePillar\\pillar_second";

// A picture object of the name, none when the picture is missing.
Handle<AnimationObject> PictureObject(const char* name)
{
    // Checks the lowercased name first, so a missing picture gives an empty handle rather than
    // creating an object.
    if (GetAnimation(PoolString(name).ToLower()).Get() == nullptr)
        return Handle<AnimationObject>();
    return CreateAnimationObject(PoolString(name));
}

uint8_t AlphaOf(float factor)
{
    // Truncates factor·255 and keeps the low byte, so 0.5 gives 127 and 1 gives 255.
    return uint8_t(int32_t(factor * 255.0f) & 255);
}

Color White(float factor)
{
    return Color::WithAlpha(Color{{255, 255, 255, 255}}, factor);
}

void RemoveFrom(GameScreen& screen, const Handle<AnimationObject>& object)
{
    if (object.Get() == nullptr)
        return;
    // Removes the object only if the screen lists it; an index below 0 means it is absent.
    if (const int32_t at = screen.objects.IndexOf(Handle<>(object)); at >= 0)
        screen.RemoveObjectAt(at);
}
} // namespace

// Variants 1 and 2 share the first pillar's broken_1 picture and differ only in the second pillar.
// Variants 0 and 3 share the second pillar's broken_0.
const StonePillar::Look StonePillar::kLooks[kLookCount] = {
    {0, "data\\images\\objects\\questitems\\StonePillar\\pillar_first_broken_0",
     "data\\images\\objects\\questitems\\StonePillar\\pillar_second_broken_0"},
    {1, "data\\images\\objects\\questitems\\StonePillar\\pillar_first_broken_1",
     "data\\images\\objects\\questitems\\StonePillar\\pillar_second_broken_1"},
    {2, "data\\images\\objects\\questitems\\StonePillar\\pillar_first_broken_1",
     "data\\images\\objects\\questitems\\StonePillar\\pillar_second_broken_2"},
    {3, "data\\images\\objects\\questitems\\StonePillar\\pillar_first_broken_2",
     "data\\images\\objects\\questitems\\StonePillar\\pillar_second_broken_0"},
};

const StonePillar::Look* StonePillar::FindLook(int32_t variant)
{
    // A linear search by variant. An unknown variant yields null, which leaves known false, so the
    // pillar never takes orders.
    for (const Look& look : kLooks)
        if (look.variant == variant)
            return &look;
    return nullptr;
}

StonePillar::StonePillar(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void StonePillar::Init(ObjectEditor* editor)
{
    Info = gGame != nullptr ? gGame->objects.FindRow("stone pillar") : nullptr;
    InfoKey = PoolString("stone pillar info");
    const Look* look = FindLook(editor != nullptr ? editor->variant : -1);
    known = look != nullptr;
    if (look != nullptr)
    {
        brokenFirst = PictureObject(look->brokenFirst);
        brokenSecond = ImageOrBlank(look->brokenSecond);
    }
    // A missing repaired picture throws an int. The failure is forgotten and repairedFirst stays
    // empty, which each later use checks.
    try
    {
        repairedFirst = CreatePillarFirstObject();
    }
    catch (int)
    {
        ForgetToleratedFailure();
        // Without its picture the first pillar is simply not shown.
    }
    // Both first-pillar objects sit at layer -1 and start fully broken: the repaired one at alpha
    // 0, the broken one at 255.
    for (AnimationObject* first : {repairedFirst.Get(), brokenFirst.Get()})
        if (first != nullptr)
            first->layer = -1;
    if (repairedFirst.Get() != nullptr)
        repairedFirst->colour.bytes[3] = 0;
    if (brokenFirst.Get() != nullptr)
        brokenFirst->colour.bytes[3] = 255;
    repairedSecond = ImageOrBlank(kRepairedSecond);
    stageProgress = 0.0f;
    dust = MakeParticlesObject("data\\particles\\build_dust.pyro",
                               GetGameObjectEditor(PoolString("Objects\\StonePillar\\BuildDustSmall")), 1);
    // Clicks stay off until Update sees the goal unlocked.
    hittable = glowOnHover = false;
    NormalSelectable = false;
    goalLink = LevelGoalItem(66);
    TutorialDoneWhenEmpty = true;
}

void StonePillar::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    // Only a GameScreen takes the first-pillar objects; on any other screen they stay off.
    if (auto* own = dynamic_cast<GameScreen*>(screen.Get()))
        for (const Handle<AnimationObject>* first : {&repairedFirst, &brokenFirst})
            if (first->Get() != nullptr)
                own->AddObject(Handle<GameObject>(*first));
}

void StonePillar::Detach(Handle<> screen)
{
    // The objects are looked up on the screen, so only those still listed are removed.
    if (auto* own = dynamic_cast<GameScreen*>(screen.Get()))
    {
        RemoveFrom(*own, repairedFirst);
        RemoveFrom(*own, brokenFirst);
    }
    // The ring and icons the map object put on the screen go with it.
    MapObject::Detach(screen);
}

void StonePillar::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void StonePillar::OnWorkProgress(Handle<> task)
{
    // The same step progress feeds both the work timer and the cross-fades.
    const float p = StepProgressOf(task);
    stageProgress = p;
    WorkTimer = p;
}

void StonePillar::OnWorkDone(Handle<>)
{
    // WorkTimer returns to -1, and stageProgress 1 keeps the repaired pictures fully shown from
    // now on.
    WorkTimer = -1.0f;
    stageProgress = 1.0f;
    if (dust.Get() != nullptr)
        dust->Stop(false);
    // The goal is credited with this pillar's handle; the link is then cleared.
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
        goal->AddProgressFrom(1, SelfHandle(*this));
    goalLink = Handle<>();
    auto* ambience = gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
    if (ambience != nullptr && ambience->IsQuiet())
        if (SoundResource* sound = GetSound(PoolString("work_finish")).Get())
            sound->PlayAt(x, false);
}

void StonePillar::Update(float dt)
{
    // Orderable once, when its goal opens, and never after the work has begun.
    if (!NormalSelectable && known && stageProgress == 0.0f)
        if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()); goal != nullptr && goal->IsUnlocked())
        {
            hittable = glowOnHover = true;
            NormalSelectable = true;
        }
    MapObject::Update(dt);
    if (dust.Get() != nullptr)
    {
        dust->offsetX = x + width / 2.0f;
        dust->offsetY = y + height / 2.0f;
    }
    // This is the cross-fade of the first pillar. At progress 0.4 the repaired object gets alpha
    // 102 and the broken one 153; the two always sum to 255.
    const uint8_t repaired = AlphaOf(stageProgress);
    // The screen objects follow the placement every frame, since the screen draws them, not this
    // object.
    for (AnimationObject* first : {repairedFirst.Get(), brokenFirst.Get()})
        if (first != nullptr && placementRecord != nullptr)
        {
            first->x = float(placementRecord->x);
            first->y = float(placementRecord->y);
        }
    if (repairedFirst.Get() != nullptr)
        repairedFirst->colour.bytes[3] = repaired;
    if (brokenFirst.Get() != nullptr)
        brokenFirst->colour.bytes[3] = uint8_t(255 - repaired);
}

void StonePillar::UpdateBounds()
{
    if (placementRecord == nullptr)
        return;
    // Bounds are the union of the repaired first and second frames, offset by the placement. Boxes
    // (0,0,40,100) and (50,-10,30,80) give x + 0, y - 10, width 80 and height 110. With neither
    // frame, the size is 0 at the placement.
    const AnimationResource* boxes[2] = {nullptr, nullptr};
    if (repairedFirst.Get() != nullptr && repairedFirst->GetAnimation() != nullptr)
        boxes[0] = repairedFirst->GetAnimation()->resource.Get();
    if (repairedSecond.Get() != nullptr)
        boxes[1] = repairedSecond->resource.Get();
    bool any = false;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    for (const AnimationResource* resource : boxes)
    {
        if (resource == nullptr)
            continue;
        const FloatRect& b = resource->box;
        left = any ? std::min(left, b.x) : b.x;
        top = any ? std::min(top, b.y) : b.y;
        right = any ? std::max(right, b.x + b.width) : b.x + b.width;
        bottom = any ? std::max(bottom, b.y + b.height) : b.y + b.height;
        any = true;
    }
    x = float(placementRecord->x) + left;
    y = float(placementRecord->y) + top;
    width = right - left;
    height = bottom - top;
}

void StonePillar::Draw(RenderQueue& queue)
{
    if (placementRecord == nullptr)
        return;
    // Only the second pillar is drawn here, as repaired at stageProgress over broken at 1 -
    // stageProgress. The first pillar is drawn by the screen.
    const FloatPoint at{float(placementRecord->x), float(placementRecord->y)};
    if (Animation* repaired = repairedSecond.Get(); repaired != nullptr && repaired->resource.Get() != nullptr)
        repaired->Draw(queue, at, White(stageProgress));
    if (Animation* broken = brokenSecond.Get(); broken != nullptr && broken->resource.Get() != nullptr)
        broken->Draw(queue, at, White(1.0f - stageProgress));
}
} // namespace Game

Handle<Game::StonePillar> CreateStonePillar(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::StonePillar>(editorRecord);
}

Handle<Game::AnimationObject> CreatePillarFirstObject()
{
    return CreateObject<Game::AnimationObject>(PoolString(Game::kRepairedFirst));
}
