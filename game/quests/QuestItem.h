#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
// Base of the quest chest and the crate box: a pick-up a worker fetches for a level goal. It fades
// out while it is worked and, once collected, stays in the level invisible and no longer blocking.
class QuestItem : public MapObject
{
public:
    QuestItem() = default;

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;
    void UpdateBounds() override;

    virtual void OnWorkStart(Handle<> task);
    virtual void OnWorkProgress(Handle<> task);
    virtual void OnWorkDone(Handle<> task);

    // Forwarders for stored callbacks: each hands the operation a counted copy of the task.
    static int32_t CallOnWorkStart(__BaseClass__* target, Handle<> task);
    static int32_t CallOnWorkProgress(__BaseClass__* target, Handle<> task);
    static int32_t CallOnWorkDone(__BaseClass__* target, Handle<> task);

    // The picture at the placement position, lowered by the offset, at the item's alpha.
    void DrawImage(RenderQueue& queue, float offsetY);
    // The goal of the type the item serves; a tip over the item ends once it lets the goal go.
    void TakeGoal(int32_t goalType);
    // One step of progress on the item's goal from the item, then the goal let go.
    void CreditGoal();

    Handle<Animation> image;
    // 0 untouched, then the work's progress, 1 collected; the picture's alpha is sqrt(1 - vanish).
    float vanish = 0.0f;
};

// Drawing alpha of a pick-up that vanishes as it is worked: trunc(sqrt(1 - vanish) x 255), times the
// fade. A step without length reports -1, which would overshoot; it is held to opaque.
uint8_t VanishAlpha(float vanish, float fade = 1.0f);
// What every pick-up does once collected: idle timer, the collected footprint, fully vanished, no
// longer blocking, the walk map re-planned and the experience of the deed booked.
void CollectPickUp(MapObject& object, float& vanish);
} // namespace Game
