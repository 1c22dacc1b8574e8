#pragma once

#include "core/Handle.h"
#include "game/presentation/Animation.h"
#include "game/presentation/SplineEffect.h"

#include <cstdint>

namespace Game
{
// A star that flies from a time star icon (or from nowhere) to its slot of the result dialog,
// spinning and growing, and fills the slot on arrival.
class LevelCompletedStar : public SplineEffect
{
public:
    // Told once, on arrival, with the star's own handle.
    using ArrivalCallback = void (*)(__BaseClass__* target, Handle<> star);

    LevelCompletedStar(Handle<> from, Handle<> to);
    explicit LevelCompletedStar(Handle<> to);
    ~LevelCompletedStar() override = default;

    // The constructor bodies: with a source the path runs from its top-left corner through the
    // star path to the slot's top-left corner; without one it follows the easy star path.
    void Init(Handle<> from, Handle<> to);
    void InitToSlot(Handle<> to);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void Finish() override;

    SoundRef flySound;
    Handle<Animation> image;
    float spin = 0.0f;
    float scale = 0.0f;
    uint8_t visible = 0;
    float acceleration = 0.0f;
    Handle<> arrivalTarget;
    ArrivalCallback arrivalCallback = nullptr;

private:
    void Build(Handle<> from, Handle<> to);
};
} // namespace Game

Handle<Game::LevelCompletedStar> CreateLevelCompletedStar(const Handle<>& from, const Handle<>& to);
Handle<Game::LevelCompletedStar> CreateLevelCompletedStarToSlot(const Handle<>& to);
