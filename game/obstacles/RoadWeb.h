#pragma once

#include "core/Handle.h"
#include "game/obstacles/RoadObstacle.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
class ObjectEditor;

// A spider's web across a road. While it is worked the whole web turns into its torn picture; the
// torn web stays on the road, half seen and out of play, for the rest of the level.
class RoadWeb : public RoadObstacle
{
public:
    explicit RoadWeb(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
    // Work callbacks of the first unit's work step.
    void OnWorkDone(Handle<> task);

    struct WebLook
    {
        const char* prototype;
        const char* whole;
        const char* torn;
    };
    static constexpr int32_t kVariants = 10;
    // From this variant on the webs are big ones.
    static constexpr int32_t kFirstBig = 7;
    static const WebLook kLooks[kVariants];
    static constexpr int32_t kGoalType = 88;

    Handle<> tornImage;
};
} // namespace Game

Handle<Game::RoadWeb> CreateRoadWeb(Game::ObjectEditor* editorRecord);
