#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;

// A search spot: workers search it for the hidden child and, later, the hidden tomahawk, while the
// level's goals ask for it.
class RandomGenerationNPC : public MapObject
{
public:
    explicit RandomGenerationNPC(int32_t number);

    // The constructor body.
    void Init(int32_t number);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    // Task callbacks of the first worker's search.
    void OnSearchProgress(Handle<> task);
    void OnSearchDone(Handle<> task);

    int32_t number = 0;
    Handle<Animation> image;
    // Cleared once the spot has been searched.
    bool active = true;
    // Seconds before the spot is offered while the tomahawk is searched for.
    float delay = 10.0f;
};
} // namespace Game

Handle<Game::RandomGenerationNPC> CreateRandomGenerationNPC(int32_t number);
