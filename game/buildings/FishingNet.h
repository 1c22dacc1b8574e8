#pragma once

#include "core/Handle.h"
#include "game/buildings/FoodSource.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A fishing net.
class FishingNet : public FoodSource
{
public:
    FishingNet(Handle<> screen, ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(Handle<> screen, ObjectEditor* editorRecord, GameObjectEditor* placement);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
    Handle<> handle7;
    Handle<> handle8;
    SoundRef sound;
    ChannelRef channel;

protected:
    // The food-source part and the members without the body: the fishing bonus runs its own.
    struct BaseOnly
    {
    };
    explicit FishingNet(BaseOnly);
};
} // namespace Game

Handle<Game::FishingNet> CreateFishingNet(const Handle<>& screen, Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
