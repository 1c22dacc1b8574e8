#include "game/quests/TreasureChest.h"

#include "core/PoolString.h"
#include "core/Random.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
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

// A token of the content code with its delay; codes without a token spill nothing.
void Spill(int32_t code, const Handle<>& owner)
{
    switch (code)
    {
    case 0:
        CreateTreasureFood(owner, 0.0f);
        break;
    case 1:
        CreateTreasureWood(owner, 0.1f);
        break;
    case 2:
        CreateTreasureStone(owner, 0.2f);
        break;
    case 3:
        CreateTreasureSilver(owner, 0.3f);
        break;
    case 4:
        CreateTreasureKey(owner, 0.4f);
        break;
    case 5:
        CreateTreasureWater(owner, 0.5f);
        break;
    case 7:
        CreateTreasureStone1Gate(owner, 0.7f);
        break;
    case 8:
        CreateTreasureStone2Gate(owner, 0.8f);
        break;
    default:
        break;
    }
}
} // namespace

TreasureChest::TreasureChest(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

TreasureChest::TreasureChest(BaseOnly) {}

bool TreasureChest::Decor() const
{
    return placementRecord != nullptr && placementRecord->decor;
}

void TreasureChest::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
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
    if (Decor())
    {
        visible = false;
        fade = 0.0f;
        blocking = false;
        hittable = glowOnHover = NormalSelectable = false;
    }
    setUp = true;
}

void TreasureChest::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    auto* current = gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
    if (current != nullptr && sparkles.Get() != nullptr)
        current->AddObject(Handle<GameObject>(sparkles));
}

void TreasureChest::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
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
    if (vanishTimer != -1.0f && Decor())
        vanishTimer = std::clamp(vanishTimer - dt, 0.0f, 10.0f);
    if (vanishTimer == 0.0f && visible)
    {
        visible = false;
        blocking = false;
        hittable = glowOnHover = NormalSelectable = false;
    }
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
    if (sparkles.Get() != nullptr)
        sparkles->DrawParticles(queue);
}

void TreasureChest::Draw(RenderQueue& queue)
{
    const FloatPoint at = placementRecord != nullptr
                              ? FloatPoint{float(placementRecord->x), float(placementRecord->y)}
                              : FloatPoint{x, y};
    DrawAt(queue, at);
}

void TreasureChest::StartAction()
{
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    cycle.shape = WorkShape::SingleStep;
    cycle.stepName = "action";
    // The work-speed bonus does not shorten opening a chest.
    cycle.speedBonusFlag = 0;
    cycle.hooks = {MakeHook(self, &ClearInteractiveFlag),
                   MakeCallback<TreasureChest, &TreasureChest::OnStepProgress>(self),
                   MakeCallback<TreasureChest, &TreasureChest::OnStepDone>(self)};
    QueueWorkCycle(*this, Info, cycle);
}

void TreasureChest::OnStepProgress(Handle<> task)
{
    auto* step = dynamic_cast<Task*>(task.Get());
    if (step == nullptr)
        return;
    WorkTimer = StepProgress(*step);
    openProgress = WorkTimer;
}

void TreasureChest::OnStepDone(Handle<>)
{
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
    if (placementRecord == nullptr)
        return;
    const Handle<> self = SelfHandle(*this);
    for (int32_t i = 0; i < placementRecord->treasures.Count(); ++i)
        Spill(placementRecord->treasures.ItemAt(i), self);
}
} // namespace Game

Handle<Game::TreasureChest> CreateTreasureChest(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::TreasureChest>(editorRecord, placement);
}
