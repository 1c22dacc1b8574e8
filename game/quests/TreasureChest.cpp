/*
 * Runs a chest through its life. Init sets it up, hidden when its placement is decor, and
 * StartAction queues a single-step work cycle whose hooks feed OnStepProgress and OnStepDone.
 * Progress is mirrored into openProgress, and once it reaches 1, Update plays the opening frames
 * to the last one. OnStepDone calls the virtual OnOpened to spill and, for decor chests, starts
 * the 3 s vanish timer. Update also moves the fade toward shown or hidden, keeps the sparkles on
 * the chest's centre and announces a revealed decor chest once, while Reveal makes a hidden chest
 * visible and clickable.
 */
#include "game/quests/TreasureChest.h"

#include "core/PoolString.h"
#include "core/Random.h"
#include "game/app/Game.h"
#include "game/hud/ArrowIcon.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/objects/CheckedCast.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/quests/Treasures.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/units/DruidBear.h"
#include "game/units/DruidBearPlayground.h"

#include <algorithm>

namespace Game
{
namespace
{
void RefreshMap()
{
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

} // namespace

TreasureChest::TreasureChest(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

// Leaves every member at its default, setUp false included, so Update and DrawAt do nothing until
// the derived class runs Init.
TreasureChest::TreasureChest(BaseOnly) {}

bool TreasureChest::Decor() const
{
    return placementRecord != nullptr && placementRecord->decor;
}

void TreasureChest::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    // Records that are already set are kept, so a caller that filled them before Init, such as the
    // bonus chest, overrides the arguments.
    if (editorRecord == nullptr)
        editorRecord = editor;
    if (placementRecord == nullptr)
        placementRecord = placement;
    image = ImageOrBlank("data\\images\\objects\\Chests\\normal_chest");
    sparkles = MakeParticlesOrNone("data\\particles\\treasure_spark.pyro",
                                   GetGameObjectEditor(PoolString("Objects\\TreasureChest\\Particles")), 0);
    // Chests sparkle out of phase.
    const uint32_t state = RandomStep();
    if (sparkles.Get() != nullptr)
    {
        // The value masked to 0 to 3 pre-runs the particles for that many seconds, for example 2
        // s, before they start.
        sparkles->Update(float((state ^ (state >> 15)) & 3u));
        sparkles->Start(0.0f);
    }
    visible = true;
    openProgress = 0.0f;
    fade = 1.0f;
    footprintState = 0;
    RefreshMap();
    Info = gGame != nullptr ? gGame->objects.FindRow("treasure chest normal") : nullptr;
    InfoKey = PoolString("treasure chest normal info");
    blocking = true;
    vanishTimer = -1.0f;
    fadeDuration = 1.0f;
    gateStoneCollected = false;
    // A decor chest starts hidden, fully transparent and not blocking, and gets its fade-in later
    // through Reveal.
    if (Decor())
    {
        visible = false;
        fade = 0.0f;
        blocking = false;
        hittable = glowOnHover = NormalSelectable = false;
    }
    arrow = CreateArrowIcon();
    TutorialDoneWhenEmpty = true;
    setUp = true;
}

void TreasureChest::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    // Sparkles join the game's current screen, while the arrow joins the screen passed in. Detach
    // removes each from the same place, and only when it is found there.
    auto* current = gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
    if (current != nullptr && sparkles.Get() != nullptr)
        current->AddObject(Handle<GameObject>(sparkles));
    if (auto* own = dynamic_cast<GameScreen*>(screen.Get()); own != nullptr && arrow.Get() != nullptr)
        own->AddObject(Handle<GameObject>(arrow));
}

void TreasureChest::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    if (auto* own = dynamic_cast<GameScreen*>(screen.Get()); own != nullptr && arrow.Get() != nullptr)
        if (const int32_t at = own->objects.IndexOf(Handle<>(arrow)); at >= 0)
            own->RemoveObjectAt(at);
    auto* current = gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
    if (current == nullptr || sparkles.Get() == nullptr)
        return;
    const int32_t index = current->objects.IndexOf(Handle<>(sparkles));
    if (index >= 0)
        current->RemoveObjectAt(index);
}

void TreasureChest::Update(float dt)
{
    MapObject::Update(dt);
    if (!setUp)
        return;
    // Fade moves 1/fadeDuration per second, toward 1 when visible and toward 0 when not: at
    // fadeDuration 1 and dt 0.25, a fade of 0.5 becomes 0.75. A fadeDuration of 0 or less leaves
    // fade where it is.
    if (fadeDuration > 0.0f)
        fade = std::clamp(fade + (visible ? dt : -dt) / fadeDuration, 0.0f, 1.0f);
    // The opening frames play once and stop on the last.
    if (openProgress == 1.0f && visible && image.Get() != nullptr && image->resource.Get() != nullptr &&
        image->frame < image->resource->FrameCount() - 1)
        image->Advance(dt);
    if (sparkles.Get() != nullptr)
    {
        sparkles->offsetX = x + width / 2.0f;
        sparkles->offsetY = y + height / 2.0f;
    }
    // The countdown runs only for decor chests after OnStepDone has set it, and -1 means it is
    // off. The clamp stops it at exactly 0, which is the value that hides the chest below.
    if (vanishTimer != -1.0f && Decor())
        vanishTimer = std::clamp(vanishTimer - dt, 0.0f, 10.0f);
    if (vanishTimer == 0.0f && visible)
    {
        visible = false;
        blocking = false;
        hittable = glowOnHover = NormalSelectable = false;
    }
    // A revealed hidden chest is announced once, as it comes into view.
    if (visible && fade > 0.85f && fadeDuration > 0.0f && Decor())
    {
        const FloatPoint size = GetHotSpot();
        const FloatPoint at{float(placementRecord->x), float(placementRecord->y)};
        if (arrow.Get() != nullptr)
            arrow->Show(0.0f, FloatPoint{at.x + size.x - arrow->width / 2.0f, at.y + size.y - arrow->height - 30.0f});
        if (auto sound = GetSound(PoolString("secret_found")); sound.Get() != nullptr)
            sound->PlayAt(at.x, false);
        // Setting fadeDuration to -1 keeps this block from running a second time.
        fadeDuration = -1.0f;
    }
    // A gate stone counts once the stone goal is open; until then the flag waits.
    if (gateStoneCollected)
        if (auto* found = dynamic_cast<GoalItem*>(LevelGoalItem(114).Get()); found != nullptr && found->IsActive())
        {
            found->AddProgressFrom(1, SelfHandle(*this));
            gateStoneCollected = false;
        }
}

void TreasureChest::DrawAt(RenderQueue& queue, FloatPoint position)
{
    if (!setUp)
        return;
    if (image.Get() != nullptr && image->resource.Get() != nullptr)
        image->Draw(queue, position, Color{{255, 255, 255, uint8_t(std::clamp(fade, 0.0f, 1.0f) * 255.0f)}});
    // A hidden chest must not give itself away by its sparkle.
    if (sparkles.Get() != nullptr && visible)
        sparkles->DrawParticles(queue);
}

void TreasureChest::Draw(RenderQueue& queue)
{
    // Chests with a placement draw at it, and others draw at their own x and y.
    const FloatPoint at = placementRecord != nullptr
                              ? FloatPoint{float(placementRecord->x), float(placementRecord->y)}
                              : FloatPoint{x, y};
    DrawAt(queue, at);
}

void TreasureChest::UpdateBounds()
{
    SetBoundsFromImage(*this, image.Get());
}

void TreasureChest::StartAction()
{
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    cycle.shape = WorkShape::SingleStep;
    cycle.stepName = "action";
    // The work-speed bonus does not shorten opening a chest.
    cycle.speedBonusFlag = 0;
    cycle.makeStep = &MakeActionTask;
    cycle.hooks = {MakeHook(self, &ClearInteractiveFlag),
                   MakeCallback<TreasureChest, &TreasureChest::OnStepProgress>(self),
                   MakeCallback<TreasureChest, &TreasureChest::OnStepDone>(self)};
    QueueWorkCycle(*this, Info, cycle);
}

void TreasureChest::OnStepProgress(Handle<> task)
{
    auto* step = dynamic_cast<Task*>(task.Get());
    // Handles that are not tasks are ignored. The task's progress goes to both WorkTimer and
    // openProgress, and the opening frames wait until openProgress is exactly 1.
    if (step == nullptr)
        return;
    WorkTimer = StepProgress(*step);
    openProgress = WorkTimer;
}

void TreasureChest::OnStepDone(Handle<>)
{
    // An openProgress of 1 lets Update play the opening frames, and the footprint change is pushed
    // to the map before OnOpened spills.
    openProgress = 1.0f;
    WorkTimer = -1.0f;
    footprintState = 1;
    RefreshMap();
    blocking = false;
    OnOpened();
    if (sparkles.Get() != nullptr)
    {
        sparkles->lingerTime = 0.0f;
        sparkles->started = 0;
    }
    if (Decor())
        vanishTimer = 3.0f;
    const float soundX = placementRecord != nullptr ? float(placementRecord->x) : x;
    if (auto sound = GetSound(PoolString("chest_open")); sound.Get() != nullptr)
        sound->PlayAt(soundX, false);
}

void TreasureChest::OnOpened()
{
    const Handle<> self = SelfHandle(*this);
    // On the two key levels one of the last two chests opened holds the gate key and nothing else.
    if (Level* level = CurrentLevel(); level != nullptr && (level->levelNumber == 18 || level->levelNumber == 45))
    {
        --level->chestCountdown;
        if (level->chestCountdown <= 1 && level->chestLatch == 0 &&
            (level->chestCountdown <= 0 || RandomInt(0, 100) % 2 == 0))
        {
            level->chestLatch = 1;
            CreateTreasureKey(self, 0.1f);
            return;
        }
    }
    if (placementRecord == nullptr)
        return;
    // Each token of the placement's list is spilled in order, and a chest without a placement
    // spills nothing.
    for (int32_t i = 0; i < placementRecord->treasures.Count(); ++i)
        SpillTreasure(placementRecord->treasures.ItemAt(i), self);
}

void TreasureChest::Reveal(float fadeSeconds)
{
    // Revealing a second time does nothing, so a visible chest never gets a second fade or a
    // second entry on the bear's list.
    if (visible)
        return;
    visible = true;
    blocking = true;
    hittable = glowOnHover = NormalSelectable = true;
    fadeDuration = fadeSeconds;
    Level* level = CurrentLevel();
    // The chest joins the bear's list only when the level's playground is a DruidBearPlayground
    // that holds a DruidBear.
    auto* playground = level != nullptr ? dynamic_cast<DruidBearPlayground*>(level->bearPlayground.Get()) : nullptr;
    if (auto* bear = playground != nullptr ? dynamic_cast<DruidBear*>(playground->bear.Get()) : nullptr)
        bear->treasures.Append(SelfHandle(*this));
}
} // namespace Game

Handle<Game::TreasureChest> CreateTreasureChest(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::TreasureChest>(editorRecord, placement);
}

Handle<Game::TreasureChest> CastToTreasureChest(const Handle<>& object)
{
    return CheckedCast<Game::TreasureChest>(object);
}
