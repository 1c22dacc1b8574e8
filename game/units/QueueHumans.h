#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// An invisible queue object that places a line of figures on the level path "way" and decides each
// frame which of them run and which stand, so that they bunch up and set off one after the other.
class QueueHumans : public MapObject
{
public:
    QueueHumans(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    Handle<> path;
    float speed = 0.0f;
    // From the back of the queue (0) to its front.
    PoolArray<Handle<>> figures;
};
} // namespace Game

Handle<Game::QueueHumans> CreateQueueHumans(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
