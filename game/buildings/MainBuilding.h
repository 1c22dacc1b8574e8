#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/buildings/BuildingObject.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// The main building with its looped sound.
class MainBuilding : public BuildingObject
{
public:
    MainBuilding(ObjectEditor* editorRecord, GameObjectEditor* placement);
    ~MainBuilding() override;

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // A worker comes out or goes in (the door sounds are the building's).
    void OnWorkerLeave();
    void OnWorkerEnter();

    // Stops the looped sound at once and drops its channel.
    void ReleaseSound();

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    PoolArray<Handle<>> list;
    SoundRef sound1;
    SoundRef sound2;
    SoundRef sound3;
    ChannelRef loopChannel;
    Handle<> handle6;
};
} // namespace Game

Handle<Game::MainBuilding> CreateMainBuilding(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
