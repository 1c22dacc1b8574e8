/*
 * A map object in one of three colours that a worker picks up for goal 52, with an optional
 * particle sparkle that is added to and removed from the current game screen alongside it. Init
 * picks the picture, info key and sparkles by variant and draws a random head start. Update fades
 * the picture between 0.5 and 1 depending on cover, offers the flowers while the goal is unlocked,
 * and places the sparkles, which get their head start on the first placement. StartAction queues a
 * work cycle: its progress hook drives vanish, and its done hook collects the flowers, stops the
 * sparkles and credits the goal once.
 */
#include "game/quests/QuestFlowers.h"

#include "core/Random.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/ParticlesObject.h"
#include "game/quests/QuestItem.h"
#include "game/quests/Treasures.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"

#include <algorithm>
#include <iterator>

namespace Game
{
namespace
{
constexpr int32_t kFlowerGoal = 52;

struct FlowerColour
{
    const char* image;
    const char* infoKey;
    const char* particles;
};
// Indexed by the editor variant; a variant outside 0..2 or a null record leaves the picture, info
// key and sparkles unset.
constexpr FlowerColour kColours[] = {
    {"data\\images\\objects\\questitems\\flowers_red", "quest flowers red info", "Objects\\QuestItems\\Flowers\\Red"},
    {"data\\images\\objects\\questitems\\flowers_pink", "quest flowers pink info", "Objects\\QuestItems\\Flowers\\Pink"},
    {"data\\images\\objects\\questitems\\flowers_blue", "quest flowers blue info", "Objects\\QuestItems\\Flowers\\Blue"},
};

GameScreen* CurrentScreen()
{
    return gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
}
} // namespace

QuestFlowers::QuestFlowers(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void QuestFlowers::Init(ObjectEditor* editor)
{
    // A null record gives -1, which fails the range check below.
    const int32_t variant = editor != nullptr ? editor->variant : -1;
    if (variant >= 0 && variant < int32_t(std::size(kColours)))
    {
        const FlowerColour& colour = kColours[variant];
        image = ImageOrBlank(colour.image);
        InfoKey = PoolString(colour.infoKey);
        sparkles = MakeParticlesOrNone("data\\particles\\treasure_spark.pyro",
                                       GetGameObjectEditor(PoolString(colour.particles)), 0);
        // The sparkles start at time 0; the head start is added later in PlaceSparkles.
        if (sparkles.Get() != nullptr)
            sparkles->Start(0.0f);
    }
    // Flowers sparkle out of phase: the two draws are made for every variant.
    const uint32_t state = RandomStep();
    // d is 0..5 and jitter is -1..1, so the head start spans -1..6 seconds; for example, d 3 with
    // jitter -0.4 gives 2.6.
    const uint32_t d = (state ^ (state >> 15)) % 6u;
    const float jitter = RandomFloat(-1.0f, 1.0f);
    sparklesHeadStart = float(d) + jitter;
    // With no sparkles there is nothing to advance, so the head start counts as given.
    headStartGiven = sparkles.Get() == nullptr;
    WorkIcon = ImageOrBlank("data\\images\\gui\\icons\\grab_load");
    blocking = true;
    Info = gGame != nullptr ? gGame->objects.FindRow("quest flowers") : nullptr;
    revealed = false;
    uncovered = true;
    fade = 1.0f;
    vanish = 0.0f;
    // This binds the goal the same way as QuestItem::TakeGoal; this class derives from MapObject,
    // so it does it inline.
    goalLink = LevelGoalItem(kFlowerGoal);
    AuxObject = goalLink;
    TutorialDoneWhenEmpty = true;
}

void QuestFlowers::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    // The sparkles go onto the current game screen as a separate object, not onto the screen
    // passed in.
    if (GameScreen* current = CurrentScreen(); current != nullptr && sparkles.Get() != nullptr)
        current->AddObject(Handle<GameObject>(sparkles));
}

void QuestFlowers::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    GameScreen* current = CurrentScreen();
    if (current == nullptr || sparkles.Get() == nullptr)
        return;
    // The sparkles are removed only if the screen still lists them; otherwise the screen is left
    // as it is.
    const int32_t index = current->objects.IndexOf(Handle<>(sparkles));
    if (index >= 0)
        current->RemoveObjectAt(index);
}

void QuestFlowers::Update(float dt)
{
    MapObject::Update(dt);
    // Each second uncovered adds one to fade and each second covered takes one away, held to
    // 0.5..1; for example, 1.0 covered for 0.2 s gives 0.8.
    fade = std::clamp(fade + (uncovered ? dt : -dt), 0.5f, 1.0f);
    // The flowers are offered while their goal is open to progress.
    auto* goal = dynamic_cast<GoalItem*>(goalLink.Get());
    // Once OnStepDone has emptied goalLink, revealed stays false, so the flowers are never offered
    // again.
    revealed = goal != nullptr && goal->IsUnlocked();
    // vanish == 0 ends the offer as soon as work progress begins.
    NormalSelectable = glowOnHover = revealed && uncovered && vanish == 0.0f;
    PlaceSparkles();
}

void QuestFlowers::PlaceSparkles()
{
    if (sparkles.Get() == nullptr)
        return;
    // The sparkles are centred on the flowers' bounds, which UpdateBounds sets from the picture.
    sparkles->offsetX = x + width / 2.0f;
    sparkles->offsetY = y + height / 2.0f;
    if (!headStartGiven)
    {
        headStartGiven = true;
        // This advances the particles by the whole head start in a single Update.
        sparkles->Update(sparklesHeadStart);
    }
}

void QuestFlowers::Draw(RenderQueue& queue)
{
    if (image.Get() != nullptr)
    {
        // The placement record's position, when present, wins over the object's x, y.
        const FloatPoint at = placementRecord != nullptr
                                  ? FloatPoint{float(placementRecord->x), float(placementRecord->y)}
                                  : FloatPoint{x, y};
        // fade multiplies the vanish alpha, so untouched covered flowers draw at fade 0.5, an
        // alpha of 127.
        image->Draw(queue, at, Color{{255, 255, 255, VanishAlpha(vanish, fade)}});
    }
    if (sparkles.Get() != nullptr)
        sparkles->DrawParticles(queue);
}

void QuestFlowers::UpdateBounds()
{
    // The sparkles follow the new bounds at once.
    SetBoundsFromImage(*this, image.Get());
    PlaceSparkles();
}

void QuestFlowers::StartAction()
{
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    cycle.shape = WorkShape::ActionAndCarry;
    cycle.stepName = "action";
    // The start hook reuses QuestItem's forwarder; QuestFlowers is not a QuestItem, so it takes
    // the MapObject branch, which only clears the selection and glow flags.
    cycle.hooks = {MakeHook(self, &QuestItem::CallOnWorkStart),
                   MakeCallback<QuestFlowers, &QuestFlowers::OnStepProgress>(self),
                   MakeCallback<QuestFlowers, &QuestFlowers::OnStepDone>(self)};
    QueueWorkCycle(*this, Info, cycle);
}

void QuestFlowers::OnStepProgress(Handle<> task)
{
    WorkTimer = StepProgressOf(task);
    // vanish follows the step's progress, so the picture fades through VanishAlpha as the worker
    // works.
    vanish = WorkTimer;
}

void QuestFlowers::OnStepDone(Handle<>)
{
    // This sets vanish to 1, stops blocking and refreshes the level map.
    CollectPickUp(*this, vanish);
    if (sparkles.Get() != nullptr)
    {
        sparkles->started = 0;
        sparkles->lingerTime = 0.0f;
    }
    // The goal gets progress from the flowers and is then dropped, so a repeated done hook credits
    // nothing and Update stops offering them.
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
        goal->AddProgressFrom(1, SelfHandle(*this));
    goalLink = Handle<>();
    AuxObject = Handle<>();
}
} // namespace Game

Handle<Game::QuestFlowers> CreateQuestFlowers(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::QuestFlowers>(editorRecord);
}
