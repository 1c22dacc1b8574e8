#pragma once

#include "core/Handle.h"
#include "game/buildings/FoodSource.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// A fishing net: a food source shown through a cycle of idle water, fish gathering and the full
// net, with a looping sound while the full net shows; clickable only when full and showing it.
class FishingNet : public FoodSource
{
public:
    FishingNet(Handle<> screen, ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(Handle<> screen, ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    // The net's pictures by direction, mirror and season.
    struct Look
    {
        bool northEast = false;
        bool mirrored = false;
        bool winter = false;
    };
    static Look LookOf(int32_t variant);

    // The one of idle (the base image), ready fish and full now playing.
    Handle<Animation> current;
    Handle<Animation> platform;
    Handle<Animation> idleRings;
    Handle<Animation> readyFish;
    Handle<Animation> full;
    Handle<Animation> fullFish;
    Handle<Animation> fullRings;
    // Winter nets draw no rings and no platform.
    bool winter = false;
    SoundRef loopSound;
    // The loop playing while the full net shows.
    ChannelRef playing;

protected:
    // The food-source part and the members without the body: the fishing bonus runs its own.
    struct BaseOnly
    {
    };
    explicit FishingNet(BaseOnly);
};
} // namespace Game

Handle<Game::FishingNet> CreateFishingNet(const Handle<>& screen, Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
