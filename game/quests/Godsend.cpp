/*
 * Builds one of three scene objects by variant (a barrel, a magic stone or a boiler) and gives the
 * worked ones the same fade-while-worked cycle as the drift. Init sets the picture, row and goal
 * for the variant and always loads a burst effect. Attach and Detach add and remove one companion
 * with the object on its screen: the boiler's overlay if there is one, else the burst. Update
 * keeps that companion placed and ordered relative to the object on each frame. OnStepDone pays
 * the barrel's row or advances the stone's goal, then starts the burst.
 */
#include "game/quests/Godsend.h"

#include "core/PoolString.h"
#include "game/ambience/AdditionObves.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/quests/QuestItem.h"
#include "game/quests/Treasures.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"
#include "game/units/Human.h"

namespace Game
{
namespace
{
// The one object the godsend shows beside itself: the boiler's layer, else the burst.
Handle<GameObject> Companion(const Godsend& godsend)
{
    // The overlay is checked first, so a boiler's burst is never put on the screen; the other
    // variants have no overlay.
    if (godsend.overlay.Get() != nullptr)
        return Handle<GameObject>(godsend.overlay);
    return Handle<GameObject>(godsend.particles);
}

void RefreshMap()
{
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}
} // namespace

Godsend::Godsend(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Godsend::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    editorRecord = editor;
    placementRecord = placement;
    // The placement record's prototype is pointed back at this editor record.
    if (placement != nullptr)
        placement->prototype = editor;
    // A null record falls to variant 0, the barrel.
    variant = editor != nullptr ? editor->variant : 0;
    // Sets the metadata row (null without a game) and the info key together.
    const auto row = [this](const char* key, const char* info) {
        Info = gGame != nullptr ? gGame->objects.FindRow(key) : nullptr;
        InfoKey = PoolString(info);
    };
    switch (variant)
    {
    case kBarrel:
        image = ImageOrBlank("data\\images\\objects\\Decorations\\VilageStuff\\barrel");
        row("godsend_barall", "godsend barall info");
        // The barrel blocks at once; the refresh rebuilds the walk map with footprint state 0.
        blocking = true;
        footprintState = 0;
        RefreshMap();
        break;
    case kMagicStone:
        image = ImageOrBlank("data\\images\\levels\\level_42\\masgic_stone2");
        // Goal 114, which a finished collection of the stone adds one to.
        goalLink = LevelGoalItem(114);
        row("masgic_stone", "masgic_stone");
        break;
    case kBoiler:
        image = ImageOrBlank("data\\images\\levels\\level_42\\boiler2");
        overlay = CreateAdditionObves("data\\images\\levels\\level_42\\boiler", "level_42\\",
                                      GetGameObjectEditor(PoolString("level_42//boiler2")));
        // The layer starts fully opaque.
        overlay->alpha = 1.0f;
        row("masgic_stone", "masgic_stone");
        glowOnHover = false;
        NormalSelectable = false;
        break;
    // Any other variant gets no picture, row or goal, but still gets the fade and the burst below.
    default:
        break;
    }
    fade = 1.0f;
    particles = MakeParticlesOrNone("data\\particles\\collected_diamond.pyro", nullptr, 1);
}

void Godsend::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    auto* target = dynamic_cast<GameScreen*>(screen.Get());
    Handle<GameObject> companion = Companion(*this);
    if (target != nullptr && companion.Get() != nullptr)
        target->AddObject(companion);
}

void Godsend::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    auto* target = dynamic_cast<GameScreen*>(screen.Get());
    Handle<GameObject> companion = Companion(*this);
    if (target == nullptr || companion.Get() == nullptr)
        return;
    // The companion is found by its index in the screen's object list; nothing is removed if the
    // screen does not hold it.
    const int32_t index = target->objects.IndexOf(Handle<>(companion));
    if (index >= 0)
        target->RemoveObjectAt(index);
}

void Godsend::Update(float dt)
{
    MapObject::Update(dt);
    const Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
    if (overlay.Get() != nullptr)
    {
        overlay->Update(dt);
        // The layer follows the object's position truncated to whole units and is ordered 100
        // after the object.
        overlay->offsetX = int32_t(x);
        overlay->offsetY = int32_t(y);
        overlay->SetDrawOrderRelative(self, 100.0f);
    }
    if (particles.Get() != nullptr)
    {
        particles->SetDrawOrderRelative(self, 1.0f);
        // The burst is centred on the bounds and ordered just after the object.
        particles->offsetX = x + width / 2.0f;
        particles->offsetY = y + height / 2.0f;
    }
}

void Godsend::UpdateBounds()
{
    SetBoundsFromImage(*this, image.Get());
}

void Godsend::Draw(RenderQueue& queue)
{
    if (image.Get() == nullptr || image->resource.Get() == nullptr)
        return;
    // The byte wraps: a fade of 2 (a work of no length) draws 254.
    const int32_t level = int32_t(fade * 255.0f) % 256;
    // Example: fade 0.5 gives 127; the negative branch turns a fade of -0.1 (level -25) into 231.
    const uint8_t alpha = uint8_t((level < 0 ? level + 256 : level) * 255 / 255);
    // Drawn at the placement record's position when there is one, else at the bounds' origin.
    const FloatPoint at = placementRecord != nullptr
                              ? FloatPoint{float(placementRecord->x), float(placementRecord->y)}
                              : FloatPoint{x, y};
    image->Draw(queue, at, Color{{255, 255, 255, alpha}});
}

void Godsend::StartAction()
{
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    cycle.shape = WorkShape::ActionAndCarry;
    cycle.stepName = "action";
    cycle.speedBonusFlag = 1;
    // Start, progress and end hooks, in that order.
    cycle.hooks = {MakeHook(self, &QuestItem::CallOnWorkStart), MakeCallback<Godsend, &Godsend::OnStepProgress>(self),
                   MakeCallback<Godsend, &Godsend::OnStepDone>(self)};
    QueueWorkCycle(*this, Info, cycle);
}

void Godsend::OnStepProgress(Handle<> task)
{
    auto* step = dynamic_cast<Task*>(task.Get());
    if (step == nullptr)
        return;
    // Example: progress 0.4 gives fade 0.6, drawn at alpha 153.
    WorkTimer = StepProgress(*step);
    fade = 1.0f - WorkTimer;
}

void Godsend::OnStepDone(Handle<> task)
{
    WorkTimer = -1.0f;
    // Zero draws the picture fully transparent, whatever the variant.
    fade = 0.0f;
    if (variant == kBarrel)
    {
        if (auto* worker = dynamic_cast<Human*>(WorkerOfStep(task).Get()); worker != nullptr && Info != nullptr)
            worker->ShowResourceGain(*Info, SelfHandle(*this), true);
        // The refresh rebuilds the walk map with footprint state 1; blocking itself is left as it
        // was.
        footprintState = 1;
        RefreshMap();
    }
    else if (variant == kMagicStone)
    {
        Level* level = CurrentLevel();
        // Progress needs both a goal and a current level, whose main building is passed as the
        // source.
        if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()); goal != nullptr && level != nullptr)
            goal->AddProgressFrom(1, level->mainBuilding);
    }
    if (particles.Get() != nullptr)
        particles->Start(0.0f);
}
} // namespace Game

Handle<Game::Godsend> CreateGodsend(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Godsend>(editorRecord, placement);
}
