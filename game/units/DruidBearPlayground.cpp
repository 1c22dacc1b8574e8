/*
 * Puts the druid's bear on a level. Init makes the bear and places it at the first work point of
 * the playground's editor record, offset by the placement and aligned by the bear's hot spot.
 * Attach registers the playground with the current level as the place the bear walks back to, and
 * adds the bear to the same screen; Detach takes it off again.
 */
#include "game/units/DruidBearPlayground.h"

#include "game/level/Level.h"
#include "game/types/Editor.h"
#include "game/units/DruidBear.h"

namespace Game
{
DruidBearPlayground::DruidBearPlayground(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void DruidBearPlayground::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    editorRecord = editor;
    placementRecord = placement;
    Handle<DruidBear> made = CreateDruidBear();
    bear = made;
    if (editor != nullptr && editor->workerPoints.Count() > 0)
    {
        // Example: placement (300, 200), work point (20, 40) and hot spot (64, 100) put the bear
        // at (256, 140), so its hot spot lands on the work point. Without a work point the bear
        // stays at 0, 0.
        const WorkPoint& point = editor->workerPoints.At(0);
        const FloatPoint at = placement != nullptr ? FloatPoint(float(placement->x), float(placement->y))
                                                   : FloatPoint(0.0f, 0.0f);
        const FloatPoint anchor = made->GetHotSpot();
        made->x = at.x + float(point.x) - anchor.x;
        made->y = at.y + float(point.y) - anchor.y;
    }
    width = height = 64.0f;
    hittable = glowOnHover = false;
    NormalSelectable = false;
    Info = nullptr;
}

void DruidBearPlayground::UpdateBounds()
{
    // Bounds follow the placement record, at a fixed 64 by 64.
    if (placementRecord != nullptr)
    {
        x = float(placementRecord->x);
        y = float(placementRecord->y);
    }
    width = height = 64.0f;
}

void DruidBearPlayground::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    if (Level* level = CurrentLevel())
        level->bearPlayground = Handle<>::FromIndex(ownHandle);
    // The bear is added only when the screen is a GameScreen.
    if (auto* owner = dynamic_cast<GameScreen*>(screen.Get()))
        owner->AddObject(Handle<GameObject>::FromIndex(bear.Slot()));
}

void DruidBearPlayground::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    if (auto* owner = dynamic_cast<GameScreen*>(screen.Get()))
    {
        // The bear is removed only if it is found in the screen's list.
        const int32_t at = owner->objects.IndexOf(bear);
        if (at >= 0)
            owner->RemoveObjectAt(at);
    }
}
} // namespace Game

Handle<Game::DruidBearPlayground> CreateDruidBearPlayground(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::DruidBearPlayground>(editorRecord, placement);
}
