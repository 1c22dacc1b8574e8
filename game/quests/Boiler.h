#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class ParticlesObject;

// The druids' cauldron: once the herbs are gathered a druid cooks them in it, steaming and
// stirring, and each cooking counts towards the cooking goal.
class Boiler : public MapObject
{
public:
    Boiler();

    // The constructor body.
    void Init();

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    // Hooks of the first druid's cast.
    void OnCastStart(Handle<> task);
    void OnCastProgress(Handle<> task);
    void OnCastDone(Handle<> task);

    // The herbs to gather first, and the cooking itself.
    static constexpr int32_t kHerbsGoal = 96;
    static constexpr int32_t kCookingGoal = 98;

    Handle<Animation> cauldronImage;
    Handle<Animation> stirring;
    // 1.0 while a druid cooks; the stirring is drawn at this alpha.
    float stirFade = 0.0f;
    Handle<ParticlesObject> steam;
};
} // namespace Game

Handle<Game::Boiler> CreateBoiler();
