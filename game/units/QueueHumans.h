#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A queue of figures.
class QueueHumans : public MapObject
{
public:
    QueueHumans(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    Handle<> handle1;
    Handle<> handle2;
    PoolArray<Handle<>> list;
};
} // namespace Game

Handle<Game::QueueHumans> CreateQueueHumans(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
