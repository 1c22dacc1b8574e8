/*
 * Builds a small collectible from its editor variant and counts it toward a level goal when a
 * worker picks it up. Variants 1 to 6 are numbered statue parts that share one statue row and
 * goal, 7 to 14 index kKinds, and any other variant gets no image, row or goal. StartAction queues
 * a work cycle whose progress hook calls Collect once progress passes kCollectedAt, and whose end
 * hook calls Collect again, then frees the footprint and refreshes the map. Collect credits the
 * goal and drops the link, so the item counts once. The tomahawk (variant 10) starts hidden and
 * transparent; StartEffect reveals it, and Update fades it in and makes it pressable again.
 */
#include "game/quests/Fragment.h"

#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/GlobalTask.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/DynamicObstacle.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"
#include "game/units/Human.h"

#include <algorithm>
#include <string>

namespace Game
{
namespace
{
// One table row: the image path, the info string key, the object row name and the level goal type
// credited on collection.
struct Kind
{
    const char* image;
    const char* infoKey;
    const char* row;
    int32_t goal;
};

constexpr const char* kStatueInfo = "statue fragment info";
constexpr const char* kStatueRow = "statue fragment";
constexpr int32_t kStatueGoal = 83;

// Variants 7 to 14; 1 to 6 are the numbered statue parts.
constexpr Kind kKinds[] = {
    {"data\\images\\objects\\questitems\\medication\\toxicPlants", "toxicPlants info", "tixic plants", 95},
    {"data\\images\\objects\\questitems\\medication\\coolTree", "coolTree info", "cool tree", 96},
    {"data\\images\\ParsingShip\\map", "map info", "map parsing ship", 100},
    {"data\\images\\levels\\level_17\\tamohawk", "tamohawk info", "tamohawk", 119},
    {"data\\images\\levels\\level_18\\_w_1", kStatueInfo, kStatueRow, kStatueGoal},
    {"data\\images\\levels\\level_18\\_s_1", kStatueInfo, kStatueRow, kStatueGoal},
    {"data\\images\\levels\\level_18\\_s_2", kStatueInfo, kStatueRow, kStatueGoal},
    {"data\\images\\levels\\level_29\\pitcher", "pitcher info", "pitcher", 141},
};

// Work progress past which the pick-up counts while the worker is still on the step; the test is
// strict, so 0.61 collects and 0.6 does not.
constexpr float kCollectedAt = 0.6f;

// Switches hit testing, hover glow and normal selection together, so the fragment is either fully
// pressable or not at all.
void SetClickable(MapObject& object, bool on)
{
    object.hittable = object.glowOnHover = object.NormalSelectable = on;
}

// Callers pass the object's position plus its hot spot, so the particles appear at the pivot.
void PlaceAt(ParticlesObject& effect, FloatPoint point)
{
    effect.offsetX = point.x;
    effect.offsetY = point.y;
}
} // namespace

Fragment::Fragment(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Fragment::Init(ObjectEditor* editor)
{
    editorRecord = editor;
    // Without an editor record the variant is -1, which fits neither range below, so Info stays
    // null and StartAction returns at once.
    variant = editor != nullptr ? editor->variant : -1;
    std::string image;
    const Kind* kind = nullptr;
    // Statue parts have no table entry; their info key, row and goal come from this local, and
    // only the image is built from the number. The pointer to it is used only inside Init.
    Kind statue{nullptr, kStatueInfo, kStatueRow, kStatueGoal};
    if (variant >= 1 && variant <= 6)
    {
        // For example, variant 3 gives the path ending in "part_3".
        image = "data\\images\\objects\\questitems\\statue\\part_" + std::to_string(variant);
        kind = &statue;
    }
    else if (variant >= 7 && variant <= 14)
    {
        // Variant 7 maps to index 0 and variant 14 to index 7, the last entry; kTomahawk (10) maps
        // to index 3.
        kind = &kKinds[variant - 7];
        image = kind->image;
    }
    if (kind != nullptr)
    {
        mainImage = ImageOrBlank(image.c_str());
        InfoKey = PoolString(kind->infoKey);
        Info = gGame != nullptr ? gGame->objects.FindRow(kind->row) : nullptr;
        goalLink = LevelGoalItem(kind->goal);
    }
    // Both effects use the same particle file: the first plays on collection, the second on reveal
    // through StartEffect.
    firstEffect = CreateParticlesObjectFor("data\\particles\\collect_resource.pyro", nullptr);
    secondEffect = CreateParticlesObjectFor("data\\particles\\collect_resource.pyro", nullptr);
    // The tomahawk starts hidden, fully transparent and not clickable, with its second effect
    // marked in use so that Attach puts it on the screen and StartEffect can play it.
    const bool tomahawk = variant == kTomahawk;
    shown = !tomahawk;
    fade = tomahawk ? 0.0f : 1.0f;
    secondEffectInUse = tomahawk;
    collectProgress = 0.0f;
    SetClickable(*this, !tomahawk);
    blocking = true;
    footprintState = 0;
}

void Fragment::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    // Only a GameScreen takes the effects. secondEffectInUse is set only in Init, so Detach
    // removes the second effect exactly where Attach added it.
    if (auto* target = dynamic_cast<GameScreen*>(screen.Get()))
    {
        target->AddObject(firstEffect);
        if (secondEffectInUse)
            target->AddObject(secondEffect);
    }
}

void Fragment::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    if (auto* target = dynamic_cast<GameScreen*>(screen.Get()))
    {
        target->RemoveObject(firstEffect);
        if (secondEffectInUse)
            target->RemoveObject(secondEffect);
    }
}

void Fragment::UpdateBounds()
{
    SetBoundsFromImage(*this, mainImage.Get());
}

void Fragment::StartEffect()
{
    shown = true;
    // A repeated call still sets shown but does not restart an effect that has already started.
    if (secondEffect->started)
        return;
    const FloatPoint pivot = GetHotSpot();
    PlaceAt(*secondEffect.Get(), FloatPoint(x + pivot.x, y + pivot.y));
    secondEffect->Start(0.0f);
}

void Fragment::StartAction()
{
    // A variant outside the table has no row: it takes no order.
    if (Info == nullptr)
        return;
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    cycle.shape = WorkShape::ActionAndCarry;
    cycle.stepName = "action";
    cycle.speedBonusFlag = 1;
    cycle.hooks.onStart = MakeHook(self, &DynamicObstacle::CallOnWorkStart);
    cycle.hooks.onProgress = MakeCallback<Fragment, &Fragment::OnWorkProgress>(self);
    cycle.hooks.onEnd = MakeCallback<Fragment, &Fragment::OnWorkDone>(self);
    // When no job can be built, the press goes to OnActivate instead.
    Handle<GlobalTask> job = BuildWorkCycle(*this, Info, cycle);
    if (job.Get() == nullptr)
    {
        OnActivate();
        return;
    }
    // The worker's load is the pick-up itself: nothing of it reaches the stores.
    if (Task* steps = UnitSteps(*job.Get(), 0); steps != nullptr && steps->subTasks.Count() > 1)
        if (auto* carry = dynamic_cast<Task*>(steps->subTasks.ItemAt(1).Get()))
            carry->onEnd = MakeCallback<Fragment, &Fragment::OnCarryDone>(self);
    QueueObjectJob(job);
}

void Fragment::Collect()
{
    // Collect clears goalLink, so every later call returns here; this keeps the progress hook and
    // the end hook from crediting twice.
    auto* goal = dynamic_cast<GoalItem*>(goalLink.Get());
    if (goal == nullptr)
        return;
    // The tomahawk and the level-18 wall fragment go without the sparkle.
    if (variant != kTomahawk && variant != 11 && !firstEffect->started)
    {
        const FloatPoint pivot = GetHotSpot();
        PlaceAt(*firstEffect.Get(), FloatPoint(x + pivot.x, y + pivot.y));
        firstEffect->Start(0.0f);
    }
    // Released first, so that it counts once; the local handle keeps the item alive meanwhile.
    const Handle<> keep = goalLink;
    goalLink = Handle<>();
    goal->AddProgressFrom(1, SelfHandle(*this));
    SetClickable(*this, false);
    blocking = false;
}

void Fragment::OnWorkProgress(Handle<> task)
{
    auto* step = dynamic_cast<Task*>(task.Get());
    if (step == nullptr)
        return;
    // WorkTimer and collectProgress both follow the step, and Draw fades the image out with
    // collectProgress.
    const float p = StepProgress(*step);
    WorkTimer = collectProgress = p;
    // Every progress call past the mark calls Collect, but only the first one still finds the
    // goal.
    if (p > kCollectedAt)
        Collect();
}

void Fragment::OnWorkDone(Handle<>)
{
    // A step of no length never passes the mark: the pick-up still counts once.
    Collect();
    // The -1 idle value is what Update tests before it makes the tomahawk clickable again.
    WorkTimer = -1.0f;
    collectProgress = 1.0f;
    // Footprint state 1 and the map refresh free the tile, then build places are checked again for
    // overlaps.
    footprintState = 1;
    blocking = false;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
    if (Level* level = CurrentLevel())
        level->CheckBuildPlaceOverlaps();
}

void Fragment::OnCarryDone(Handle<> task)
{
    auto* step = dynamic_cast<Task*>(task.Get());
    if (step == nullptr)
        return;
    // Resetting the cargo to an empty ObjectInfo drops the worker's load.
    if (auto* human = dynamic_cast<Human*>(step->unit.Get()))
        human->cargo = ObjectInfo();
}

void Fragment::Update(float dt)
{
    // The effects are on the screen, whose update advances them: advanced here too, they would
    // run at twice their pace.
    MapObject::Update(dt);
    // Init and the hidden branch below turn clicks off, so this is the only path that makes a
    // revealed tomahawk pressable: it must be idle and its goal must still be held.
    if (variant == kTomahawk && WorkTimer == -1.0f && goalLink.Get() != nullptr && shown)
        SetClickable(*this, true);
    // Fade moves 1 per second toward 1 when shown and toward 0 when hidden; with dt 0.25 a hidden
    // tomahawk takes four updates to appear fully.
    fade = std::clamp(shown ? fade + dt : fade - dt, 0.0f, 1.0f);
    if (!shown)
        SetClickable(*this, false);
}

void Fragment::Draw(RenderQueue& queue)
{
    // While fading in, alpha is fade. Once fade reaches 1, alpha is 1 - collectProgress, so
    // progress 0.6 draws at 0.4 and a finished pick-up draws at 0.
    const float alpha = fade < 1.0f ? fade : 1.0f - collectProgress;
    // The placement's position takes precedence over x and y.
    const FloatPoint at = placementRecord != nullptr ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                                                     : FloatPoint(x, y);
    if (mainImage.Get() != nullptr)
        mainImage->Draw(queue, at, Color::WithAlpha(Color{{255, 255, 255, 255}}, alpha));
    firstEffect->DrawParticles(queue);
    if (secondEffectInUse)
        secondEffect->DrawParticles(queue);
}
} // namespace Game

Handle<Game::Fragment> CreateFragment(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Fragment>(editorRecord);
}
