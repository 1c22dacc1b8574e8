#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"

#include <cstdint>

namespace Game
{
// A slot of the result dialog that takes a flying star: empty until its star arrives, then the
// star fades in with a burst. Updated and drawn by the dialog, not by the screen.
class LevelCompletedStarSlot : public GameObject
{
public:
    LevelCompletedStarSlot();
    ~LevelCompletedStarSlot() override = default;

    // The constructor body.
    void Init();

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    // Fills the slot once; a second arrival is ignored.
    void Fill();
    // The arrival of a star sent to this slot.
    static void OnStarArrived(__BaseClass__* slot, Handle<> star);

    Handle<Animation> slotImage;
    Handle<Animation> starImage;
    Handle<ParticlesObject> arrivalParticles;
    float fill = 0.0f;
    uint8_t filled = 0;
};
} // namespace Game

Handle<Game::LevelCompletedStarSlot> CreateLevelCompletedStarSlot();
