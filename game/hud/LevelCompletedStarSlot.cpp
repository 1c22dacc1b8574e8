/*
 * A star slot of the result dialog. Init takes its size and place from the empty-slot frame.
 * Update fades the star image in once Fill has set filled, and keeps the arrival burst at the
 * slot's centre. Draw puts the star over the slot at that fade. OnStarArrived is the callback a
 * flying star calls with its slot.
 */
#include "game/hud/LevelCompletedStarSlot.h"

#include "game/gui/ControlDraw.h"
#include "game/objects/GameShortcuts.h"

namespace Game
{
LevelCompletedStarSlot::LevelCompletedStarSlot()
{
    Init();
}

void LevelCompletedStarSlot::Init()
{
    slotImage = MakeAnimation("data\\images\\gui\\dialog_window\\star_slot");
    starImage = MakeAnimation("data\\images\\gui\\dialog_window\\star");
    arrivalParticles = MakeParticlesObject("data\\particles\\bigstar_end.pyro",
                                           GetGameObjectEditor(PoolString("Objects\\LevelCompleted\\StarArrived")), 1);
    arrivalParticles->layer = 999;
    fill = 0.0f;
    filled = 0;
    const FloatRect frame = FrameOf(slotImage);
    x = frame.x;
    y = frame.y;
    width = frame.width;
    height = frame.height;
}

void LevelCompletedStarSlot::Attach(Handle<>) {}

void LevelCompletedStarSlot::Detach(Handle<>) {}

void LevelCompletedStarSlot::Update(float dt)
{
    // At 20 per second, the star is fully visible 0.05 s after Fill.
    fill = StepToward(fill, filled != 0, 20.0f * dt);
    const float cx = x + width / 2.0f;
    const float cy = y + height / 2.0f;
    // A slot at (300, 100), 60 × 60, puts the burst at (330, 130).
    arrivalParticles->offsetX = cx;
    arrivalParticles->offsetY = cy;
    arrivalParticles->x = cx;
    arrivalParticles->y = cy;
}

void LevelCompletedStarSlot::Draw(RenderQueue& queue)
{
    if (slotImage.Get() != nullptr)
        slotImage->Draw(queue, FloatPoint(x, y), kWhite);
    if (fill > 0.0f && starImage.Get() != nullptr)
        starImage->Draw(queue, FloatPoint(x, y), ScaleAlpha(kWhite, fill));
}

void LevelCompletedStarSlot::Fill()
{
    // Only the first arrival starts the burst.
    if (filled)
        return;
    filled = 1;
    arrivalParticles->started = 0;
    arrivalParticles->Start(0.0f);
}

void LevelCompletedStarSlot::OnStarArrived(__BaseClass__* slot, Handle<>)
{
    // A target that is not a slot is ignored.
    if (auto* target = dynamic_cast<LevelCompletedStarSlot*>(slot))
        target->Fill();
}
} // namespace Game

Handle<Game::LevelCompletedStarSlot> CreateLevelCompletedStarSlot()
{
    return CreateObject<Game::LevelCompletedStarSlot>();
}
