#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace MetadataNative
{
class TutorialTip;
}

namespace Game
{
class TutorialItem;

// Shows a level's tutorial tips one at a time, in file order: makes the item of the front tip,
// waits until it is ready and its delay has run, shows it with the level paused, and takes the
// next tip once the item has closed. Passes the screen's input and drawing on to the shown item.
class TutorialManager : public GameObject
{
public:
    TutorialManager();
    ~TutorialManager() override = default;

    // Queues every tip of the level's metadata and makes the first item.
    void Start();
    // The item of the front tip; none for an unknown type or a missing target (the tip is then
    // dropped on the next update).
    void CreateItem();
    // A shown tip is open, and it still wants to be on screen.
    bool IsTipOpen() const;
    // The closed callback of every item.
    void OnItemClosed(Handle<> item);
    // The level is won: the tip goes and no other comes.
    void Stop();

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void DrawShadow(RenderQueue& queue) override;
    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseUp(const FloatPoint& point, int32_t button) override;
    void OnDoubleClick(const FloatPoint& point) override;
    void ReleaseLinks() override;

    TutorialItem* Current() const;
    // The tip at the front of the queue; null when the queue is empty.
    const MetadataNative::TutorialTip* FrontTip() const;

    // The current item has not yet reported ready.
    bool waiting = true;
    // The current item has been shown: its tip is open.
    bool shown = false;
    // The current tip is finished: the next update takes the next one.
    bool advance = false;
    // Readiness checks run; cleared for good when the level is won.
    bool enabled = true;
    // Seconds left before a ready item may show.
    float delay = 0.0f;
    // The current tip item.
    Handle<> current;
    // The level's tutorial tips still to show (metadata views), the front first.
    PoolArray<Handle<>> queue;
    // The level's tutorial zones, in the order they joined the screen.
    PoolArray<Handle<>> zones;

private:
    // Input and drawing reach the item only once it is ready.
    bool Forwarding() const;
    // The front tip and the current item go.
    void PopFront();
};
} // namespace Game

Handle<Game::TutorialManager> CreateTutorialManager();
