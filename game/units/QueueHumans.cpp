/*
 * Builds and drives a line of ElementQueue figures along the level spline named way. Init spaces
 * the figures back from the path's end and picks each one's variant. Attach registers them with
 * the level and adds them to the screen, and Detach takes them off the screen. Update then moves,
 * stops and restarts each figure by its gap to the next one. The queue object itself has a 10 × 10
 * box at its placement, draws nothing and has no action.
 */
#include "game/units/QueueHumans.h"

#include "core/Random.h"
#include "game/app/Game.h"
#include "game/level/ElementQueue.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/metadata/Metadata.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/Spline.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

#include <cmath>

namespace Game
{
namespace
{
bool Standing(const ElementQueue& figure)
{
    // A figure counts as standing only when it has a current set and that set is its stand set.
    return figure.CurrentSet.Get() != nullptr && figure.CurrentSet.Get() == figure.StandSet.Get();
}

const MetadataNative::Level_Bonus_Queue_Humans& Settings()
{
    return MetadataNative::gMetadata.Level.Level_Bonus_Settings.Queue_Humans;
}
} // namespace

QueueHumans::QueueHumans(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void QueueHumans::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    editorRecord = editor;
    placementRecord = placement;
    if (placement != nullptr)
        placement->prototype = editor;
    LevelMap* map = CurrentLevelMap();
    if (map != nullptr)
        path = map->FindSpline(PoolString("way"));
    auto* way = dynamic_cast<Spline*>(path.Get());
    // Without its path the queue stays empty and inert.
    const int32_t count = way != nullptr ? Settings().CountHumans : 0;
    const int32_t spacing = Settings().limmit;
    // Figures sit limmit apart and end one gap before the path's end; e.g. length 1000, limmit 50
    // and 5 figures give distances 750, 800, 850, 900 and 950.
    float d = (way != nullptr ? way->length : 0.0f) - float(spacing * count);
    for (int32_t i = 0; i < count; ++i)
    {
        // The random step is folded (s ^ s >> 15) and reduced mod 3 into variant 0..2 of the
        // shared editor record before each figure is made, so each figure reads its own variant;
        // the record keeps the last one.
        const uint32_t s = RandomStep();
        if (editor != nullptr)
            editor->variant = int32_t((s ^ (s >> 15)) % 3u);
        Handle<ElementQueue> figure = CreateElementQueue(editor, placement);
        figure->Distance = d;
        figures.Append(figure);
        d += float(spacing);
    }
    speed = float(Settings().Speed);
    Info = gGame != nullptr ? gGame->objects.FindRow("masgic_stone") : nullptr;
    InfoKey = PoolString("masgic_stone");
    glowOnHover = true;
    // The queue draws nothing and does nothing when pressed: a press at its point belongs to what
    // the player sees there.
    NormalSelectable = false;
    hittable = false;
}

void QueueHumans::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    auto* owner = dynamic_cast<GameScreen*>(screen.Get());
    // The same screen is tried as both Level and GameScreen; each registration happens only where
    // its cast succeeds.
    auto* level = dynamic_cast<Level*>(screen.Get());
    for (int32_t i = 0; i < figures.Count(); ++i)
    {
        if (level != nullptr)
            level->RegisterObject(figures.ItemAt(i));
        if (owner != nullptr)
            owner->AddObject(Handle<GameObject>::FromIndex(figures.ItemAt(i).Slot()));
    }
}

void QueueHumans::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    auto* owner = dynamic_cast<GameScreen*>(screen.Get());
    if (owner == nullptr)
        return;
    for (int32_t i = 0; i < figures.Count(); ++i)
    {
        // Figures that are not in the screen list are skipped.
        const int32_t at = owner->objects.IndexOf(figures.ItemAt(i));
        if (at >= 0)
            owner->RemoveObjectAt(at);
    }
}

void QueueHumans::Update(float dt)
{
    MapObject::Update(dt);
    const float step = speed * dt;
    const float gap = float(Settings().limmit);
    const int32_t count = figures.Count();
    for (int32_t i = 0; i < count; ++i)
    {
        auto* figure = dynamic_cast<ElementQueue*>(figures.ItemAt(i).Get());
        // The front figure measures its gap to the back figure.
        auto* ahead = dynamic_cast<ElementQueue*>(figures.ItemAt(i + 1 < count ? i + 1 : 0).Get());
        if (figure == nullptr || ahead == nullptr)
            continue;
        // Stop and restart thresholds differ: with limmit 50 a figure stops once the standing
        // figure ahead is less than 50 away and sets off again only past 75; in between, a running
        // figure keeps moving and a standing one waits.
        const float h = std::fabs(ahead->Distance - figure->Distance);
        if (Standing(*ahead) && h < gap)
            figure->CurrentSet = figure->StandSet;
        else if (Standing(*figure) && h > 1.5f * gap)
        {
            // A figure marked Arrived stays standing.
            if (!figure->Arrived)
                figure->CurrentSet = figure->RunSet;
        }
        else if (!Standing(*figure))
            figure->Distance += step;
    }
}

void QueueHumans::UpdateBounds()
{
    // Without a placement the bounds keep their last values; with one, a 10 × 10 box is centred on
    // the placement point.
    if (placementRecord == nullptr)
        return;
    x = float(placementRecord->x) - 5.0f;
    y = float(placementRecord->y) - 5.0f;
    width = height = 10.0f;
}

void QueueHumans::Draw(RenderQueue&) {}

void QueueHumans::StartAction() {}
} // namespace Game

Handle<Game::QueueHumans> CreateQueueHumans(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::QueueHumans>(editorRecord, placement);
}
