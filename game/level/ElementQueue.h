#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
class GameObjectEditor;
class ObjectEditor;
class Animation;
class OrientedAnimation;
class Spline;

// One figure of a queue of humans walking the level path "way": it runs while the queue moves it,
// stands and becomes clickable at the path's end, and walks back to the start once a worker has
// talked to it.
class ElementQueue : public MapObject
{
public:
    ElementQueue(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    // The end of a talk: back to the start of the path; experience and goal progress while the
    // goal of the figures is active.
    void OnTalkDone(Handle<> task);
    static int32_t CallOnTalkDone(__BaseClass__* target, Handle<> task);

    // The goal the figures count towards.
    static constexpr int32_t kGoalType = 106;

    // 0 n, 1 ne, 2 e, 3 se, 4 s, 5 sw, 6 w, 7 nw.
    int32_t Direction = 0;
    Handle<OrientedAnimation> CurrentSet;
    Handle<OrientedAnimation> StandSet;
    Handle<OrientedAnimation> RunSet;
    Handle<Spline> Way;
    // Written by the queue; back to 0 after a talk.
    float Distance = 0.0f;
    float PrevDistance = 0.0f;
    bool Arrived = false;
    // 0, 1 or 2: the image sets aztek3, aztek4 or aztek5.
    int32_t Look = 0;

private:
    // The current set's animation for the facing; none when the set has none.
    Animation* CurrentAnimation() const;
    // Position and size from the stand animation's frame for the direction.
    void TakeStandFrame(int32_t direction);
};
} // namespace Game

Handle<Game::ElementQueue> CreateElementQueue(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
