#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"
#include "game/types/Editor.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
// Base of the road obstacles: one picture, a fade, the removal of the clearing job and the road
// woods goal. The end of a clearing frees the road, pays through the worker, counts for the goal
// and fades the obstacle out; its next update hands it to the screen to be removed.
class RoadObstacle : public MapObject
{
public:
    RoadObstacle();
    ~RoadObstacle() override;

    // The constructor body.
    void Init();

    void Detach(Handle<> screen) override;
    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    // The common end of a clearing job, with the finished work step.
    void OnWorkDone(Handle<> task);

    // The goal of every road obstacle: road woods.
    static constexpr int32_t kGoalType = 9;
    // The one level whose cleared obstacles wait for their goal to become active.
    static constexpr int32_t kWaitingGoalLevel = 27;

    Handle<> image;
    // 1 while the obstacle stands; a pit also follows the level's overlap pass.
    bool enabled = true;
    // Multiplies the drawing alpha; 0.5 .. 1.0.
    float fade = 1.0f;
    // 0 standing, the work's share while it is cleared, 1 once cleared.
    float removal = 0.0f;
    // A shadow or overlay the obstacle put on the level; it leaves with the obstacle.
    Handle<> companion;
    // Where the companion stands: the obstacle's own placement position.
    GameObjectEditor placementCopy;
    // Cleared while its goal was not active yet (the waiting level only).
    bool goalPending = false;
    // Drawn over the picture when the placement asks for snow.
    Handle<> snowImage;

    // What a kind of road obstacle looks like and pays; the sample data builder reads the same
    // names.
    struct Look
    {
        const char* prototype;
        const char* image;
        const char* row;
        const char* infoKey;
    };

protected:
    // The picture, the balance row (when the sheet has it) and the info key of the look.
    void ApplyLook(const Look& look);
    // A kind without a look stays out of play: never clickable, drawing nothing, counting for no
    // goal; one warning names it.
    void MakeInert(const char* kind, const char* prototype, int32_t variant);
};
} // namespace Game
