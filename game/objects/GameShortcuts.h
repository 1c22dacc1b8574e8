#pragma once

#include "core/Handle.h"
#include "core/PoolString.h"

namespace Game
{
class Task;
class Animation;
class ParticlesObject;
class GameObjectEditor;
class Ship;
class MapObject;
class IceFloe;
class DynamicObstacle;
} // namespace Game

// Creators: each returns a handle holding the new block's one reference.
// Handle arguments stay with the caller; the new object takes its own
// references.
Handle<Game::Task> MakeTask1(const Handle<>& unit);
Handle<Game::Task> MakeTask2(const Handle<>& unit, const Handle<>& target);
Handle<Game::Task> MakeTask3(const Handle<>& unit, const Handle<>& target, const PoolString& name);
Handle<Game::Task> MakeTask4(const Handle<>& unit, const PoolString& name, float time, uint8_t flag);
Handle<Game::Animation> MakeAnimation(const char* name);
Handle<Game::ParticlesObject> MakeParticlesObject(const char* fileName, Game::GameObjectEditor* editor,
                                                  uint8_t flag);
// A particles object its owner draws: started, it does not add itself to the screen.
Handle<Game::ParticlesObject> CreateParticlesObjectFor(const char* fileName, Game::GameObjectEditor* settings);

// Checked casts: a new counted handle to the slot when the object is of the
// class or derives from it, else a handle of value 0. They never throw.
Handle<Game::Ship> CastToShip(int32_t slot, __BaseClass__* object);
Handle<Game::MapObject> CastToMapObject(int32_t slot, __BaseClass__* object);
Handle<Game::IceFloe> CastToIceFloe(int32_t slot, __BaseClass__* object);
Handle<Game::DynamicObstacle> CastToDynamicObstacle(int32_t slot, __BaseClass__* object);

// The game-object editor registered under the name, made (or made anew in
// place of an editor of another class) when there is none; null for an empty
// name. The registry owns the editor.
Game::GameObjectEditor* GetGameObjectEditor(const PoolString& name);
