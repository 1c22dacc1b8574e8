/*
 * Builds a collectable gem from its editor record, keeps its info icons and sparkle burst centred
 * on it each frame, and lets a worker pick it up through a queued work cycle. Progress callbacks
 * fade the image out. The finishing callback starts the burst, pays experience and the row's yield
 * to the worker, frees the map tile and adds one to the gem's goal. Attach and Detach keep the
 * sparkles on the same screen as the gem.
 */
#include "game/quests/Diamond.h"

#include "game/app/Game.h"
#include "game/gui/InfoIcon.h"
#include "game/hud/GoalItem.h"
#include "game/level/ExpirienceManager.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/quests/QuestItem.h"
#include "game/quests/WorkCycle.h"
#include "game/units/ActiveObject.h"
#include "game/units/Human.h"

#include <algorithm>
#include <iterator>

namespace Game
{
namespace
{
// Indexed by the editor record's variant: the first three pay into goal 110, the rest into goal
// 111.
constexpr DiamondKind kKinds[] = {
    {"data\\images\\gui\\dialog_window\\diamond", "Diamond", "dimaond info"},
    {"data\\images\\gui\\dialog_window\\diamond2", "Diamond1", "dimaond 1 info"},
    {"data\\images\\gui\\dialog_window\\diamond3", "Diamond2", "dimaond 2 info"},
    {"data\\images\\levels\\level_44\\almaz1", "Diamond3", "dimaond 3 info"},
    {"data\\images\\levels\\level_44\\almaz2", "Diamond4", "dimaond 4 info"},
    {"data\\images\\levels\\level_44\\almaz3", "Diamond5", "dimaond 5 info"},
};

void RefreshLevelMap()
{
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

// An icon over the gem stands on its centre.
void CentreIcon(const Handle<>& icon, FloatPoint centre)
{
    auto* info = dynamic_cast<InfoIcon*>(icon.Get());
    if (info == nullptr)
        return;
    // With a 40×20 image and centre (100, 50), the icon's corner lands at (80, 40). An icon
    // without an image resource gets zero size, so its corner sits on the centre itself.
    const AnimationResource* resource = info->image.Get() != nullptr ? info->image->resource.Get() : nullptr;
    const float w = resource != nullptr ? resource->box.width : 0.0f;
    const float h = resource != nullptr ? resource->box.height : 0.0f;
    info->x = centre.x - w * 0.5f;
    info->y = centre.y - h * 0.5f;
}
} // namespace

std::span<const DiamondKind> DiamondKinds()
{
    return kKinds;
}

Diamond::Diamond(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Diamond::Init(ObjectEditor* editor)
{
    editorRecord = editor;
    // A missing record gives variant -1. That skips the table, leaves Info empty so StartAction
    // does nothing, and falls into goal 110.
    variant = editor != nullptr ? editor->variant : -1;
    if (variant >= 0 && variant < int32_t(std::size(kKinds)))
    {
        const DiamondKind& kind = kKinds[variant];
        image = ImageOrBlank(kind.image);
        Info = gGame != nullptr ? gGame->objects.FindRow(kind.row) : nullptr;
        InfoKey = PoolString(kind.infoKey);
    }
    // After this split, variant is the grade passed to the experience manager: variant 4, for
    // example, takes goal 111 and becomes 1.
    if (variant < 3)
        goalLink = LevelGoalItem(110);
    else
    {
        goalLink = LevelGoalItem(111);
        variant -= 3;
    }
    blocking = true;
    footprintState = 0;
    hittable = glowOnHover = true;
    NormalSelectable = true;
    // The level map is refreshed after the blocking and footprint flags change, here and in
    // OnStepDone, so it follows the gem's current state.
    RefreshLevelMap();
    sparkles = CreateCollectedDiamondParticles(nullptr, 1);
    fade = 255;
}

void Diamond::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    if (auto* own = dynamic_cast<GameScreen*>(screen.Get()); own != nullptr && sparkles.Get() != nullptr)
        own->AddObject(sparkles);
}

void Diamond::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    auto* own = dynamic_cast<GameScreen*>(screen.Get());
    if (own == nullptr || sparkles.Get() == nullptr)
        return;
    const int32_t index = own->objects.IndexOf(sparkles);
    if (index >= 0)
        own->RemoveObjectAt(index);
}

void Diamond::Update(float dt)
{
    MapObject::Update(dt);
    // The icons and the sparkles follow the gem's centre every frame, so a moved gem carries them
    // along; the sparkles are also kept drawn just above it.
    const FloatPoint centre{x + width / 2.0f, y + height / 2.0f};
    CentreIcon(YesIcon, centre);
    CentreIcon(NoIcon, centre);
    if (sparkles.Get() != nullptr)
    {
        sparkles->SetDrawOrderRelative(Handle<GameObject>::FromIndex(ownHandle), 1.0f);
        sparkles->offsetX = centre.x;
        sparkles->offsetY = centre.y;
    }
}

void Diamond::UpdateBounds()
{
    SetBoundsFromImage(*this, image.Get());
}

void Diamond::StartAction()
{
    // A variant outside the table has no row to pay or to yield.
    if (Info == nullptr)
        return;
    // The callbacks are bound to the gem's handle: the start goes through the quest item's shared
    // handler, progress drives the fade, and the end runs the collection.
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    cycle.shape = WorkShape::ActionAndCarry;
    cycle.stepName = "action";
    cycle.hooks.onStart = MakeHook(self, &QuestItem::CallOnWorkStart);
    cycle.hooks.onProgress = MakeCallback<Diamond, &Diamond::OnStepProgress>(self);
    cycle.hooks.onEnd = MakeCallback<Diamond, &Diamond::OnStepDone>(self);
    QueueWorkCycle(*this, Info, cycle);
}

void Diamond::OnStepProgress(Handle<> task)
{
    const float progress = StepProgressOf(task);
    WorkTimer = progress;
    // A long pick-up keeps lowering the fade, and a step without length (-1) raises it: it stays
    // within the alpha's range rather than wrapping.
    fade = std::clamp(fade + int32_t(progress * -2.55f), 0, 255);
}

void Diamond::OnStepDone(Handle<> task)
{
    // On collection, -1 marks that no work is in progress, the gem becomes fully transparent, and
    // its burst starts at its centre.
    WorkTimer = -1.0f;
    fade = 0;
    if (sparkles.Get() != nullptr)
        sparkles->Start(0.0f);
    if (gGame != nullptr && gGame->expirienceManager.Get() != nullptr)
        gGame->expirienceManager->AddEventPoints(variant);
    if (auto* worker = dynamic_cast<Human*>(WorkerOfStep(task).Get()); worker != nullptr && Info != nullptr)
        worker->ShowResourceGain(*Info, SelfHandle(*this), true);
    // From here the gem no longer blocks, reacts to hover or clicks, or can be selected, so no
    // further order can be given for it.
    footprintState = 1;
    blocking = false;
    hittable = glowOnHover = false;
    NormalSelectable = false;
    RefreshLevelMap();
    Level* level = CurrentLevel();
    // The goal counts the gem once, credited from the level's main building.
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()); goal != nullptr && level != nullptr)
        goal->AddProgressFrom(1, level->mainBuilding);
}

void Diamond::Draw(RenderQueue& queue)
{
    // A placement record's integer position takes precedence over the object's own coordinates.
    const FloatPoint at = placementRecord != nullptr ? FloatPoint{float(placementRecord->x), float(placementRecord->y)}
                                                     : FloatPoint{x, y};
    if (image.Get() != nullptr)
    {
        // Only the alpha byte changes: a fade of 128 draws the gem at about half opacity.
        Color white{{255, 255, 255, 255}};
        white.bytes[3] = uint8_t(std::clamp(255 * fade / 255, 0, 255));
        image->Draw(queue, at, white);
    }
    if (sparkles.Get() != nullptr)
        sparkles->DrawParticles(queue);
}
} // namespace Game

Handle<Game::Diamond> CreateDiamond(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Diamond>(editorRecord);
}

Handle<Game::ParticlesObject> CreateCollectedDiamondParticles(Game::GameObjectEditor* settings, uint8_t selfDrawing)
{
    return MakeParticlesObject(Game::kCollectedDiamondParticles, settings, selfDrawing);
}
