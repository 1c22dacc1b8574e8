/*
 * Thin free-function wrappers that build tasks, animations and particle objects, cast a slot to
 * one game class, or fetch a game-object editor by name. Each one forwards to a single creator,
 * cast or registry call. The animation and particles creators hand back raw pointers, so those
 * results go through Handle's Attach.
 */
#include "game/objects/GameShortcuts.h"

#include "game/level/Task.h"
#include "game/objects/CheckedCast.h"
#include "game/obstacles/DynamicObstacle.h"
#include "game/obstacles/IceFloe.h"
#include "game/obstacles/Ship.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/types/EditorRegistry.h"

Handle<Game::Task> MakeTask1(const Handle<>& unit)
{
    return CreateObject<Game::Task>(unit);
}

Handle<Game::Task> MakeTask2(const Handle<>& unit, const Handle<>& target)
{
    return CreateObject<Game::Task>(unit, target);
}

Handle<Game::Task> MakeTask3(const Handle<>& unit, const Handle<>& target, const PoolString& name)
{
    return CreateObject<Game::Task>(unit, target, name);
}

Handle<Game::Task> MakeTask4(const Handle<>& unit, const PoolString& name, float duration, uint8_t bonusSpeed)
{
    // The Task constructor takes bonusSpeed before duration, which is the reverse of this
    // wrapper's parameter order, so the two are swapped here.
    return CreateObject<Game::Task>(unit, name, bonusSpeed, duration);
}

Handle<Game::Animation> MakeAnimation(const char* name)
{
    return Handle<Game::Animation>::Attach(CreateAnimationByName(name));
}

Handle<Game::ParticlesObject> MakeParticlesObject(const char* fileName, Game::GameObjectEditor* editor,
                                                  uint8_t flag)
{
    return Handle<Game::ParticlesObject>::Attach(CreateParticlesObject(fileName, editor, flag));
}

Handle<Game::Ship> CastToShip(int32_t slot, __BaseClass__* object)
{
    // All four casts forward the slot and object unchanged to CheckedCast, which picks the class
    // by its template argument.
    return CheckedCast<Game::Ship>(slot, object);
}

Handle<Game::MapObject> CastToMapObject(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::MapObject>(slot, object);
}

Handle<Game::IceFloe> CastToIceFloe(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::IceFloe>(slot, object);
}

Handle<Game::DynamicObstacle> CastToDynamicObstacle(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::DynamicObstacle>(slot, object);
}

Game::GameObjectEditor* GetGameObjectEditor(const PoolString& name)
{
    return Game::GetOrCreateEditor<Game::GameObjectEditor>(name);
}

Handle<Game::ParticlesObject> CreateParticlesObjectFor(const char* fileName, Game::GameObjectEditor* settings)
{
    // Calls MakeParticlesObject with a flag of 0.
    return MakeParticlesObject(fileName, settings, 0);
}
