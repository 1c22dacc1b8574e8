#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
// The ice over a time band while the freeze-time bonus holds the level's time; its time panel
// writes its rectangle and coverage every frame.
class TimePanelIce : public GameObject
{
public:
    TimePanelIce();

    // The constructor body.
    void Init();

    // The right-hand coverage share of the ice image, right edge centred on the band.
    void Draw(RenderQueue& queue) override;

    Handle<Animation> iceImage;
    // 0..1.
    float coverage = 0.0f;
};
} // namespace Game

Handle<Game::TimePanelIce> CreateTimePanelIce();
