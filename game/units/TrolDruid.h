#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;
class OrientedAnimation;

// A druid standing by the troll on its siege: the troll's breath freezes it solid in a second, and
// a druid's cast breaks the ice again. Placed by the troll's level object at the stop's points.
class TrolDruid : public MapObject
{
public:
    TrolDruid(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // The druid's cast that breaks the ice, queued with the druids.
    void StartAction() override;

    // Callbacks of every unit's "cast" step.
    void OnIceBreakStart(Handle<> task);
    void OnIceBreakProgress(Handle<> task);
    void OnIceBreakDone(Handle<> task);

    Handle<OrientedAnimation> standAnim;
    int32_t direction = 0;
    // 0 free, 1 frozen solid.
    float ice = 0.0f;
    Handle<OrientedAnimation> frozenAnim;
    bool freezing = false;
};
} // namespace Game

Handle<Game::TrolDruid> CreateTrolDruid(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
Handle<Game::TrolDruid> CastToTrolDruid(int32_t slot, __BaseClass__* object);
