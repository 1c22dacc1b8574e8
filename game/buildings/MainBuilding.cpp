#include "game/buildings/MainBuilding.h"

#include "engine/sound/SoundLib.h"

namespace Game
{
MainBuilding::MainBuilding(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

MainBuilding::~MainBuilding()
{
    ReleaseSound();
}

void MainBuilding::Init(ObjectEditor*, GameObjectEditor*) {}

void MainBuilding::ReleaseSound()
{
    if (loopChannel.Get() == nullptr)
        return;
    sndStop(loopChannel->engineSound);
    loopChannel = ChannelRef();
}

void MainBuilding::OnWorkerLeave() {}

void MainBuilding::OnWorkerEnter() {}
} // namespace Game

Handle<Game::MainBuilding> CreateMainBuilding(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::MainBuilding>(editorRecord, placement);
}
