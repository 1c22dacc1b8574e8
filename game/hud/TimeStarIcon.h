#pragma once

#include "game/presentation/FontResource.h"
#include "game/presentation/TextInfo.h"

#include "core/Handle.h"
#include "game/gui/AnimatedInfoIcon.h"
#include "game/presentation/SplineEffect.h"

#include <cstdint>

namespace Game
{
// A star limit on the time band: on while its star is held; a lost star spins and shrinks away.
class TimeStarIcon : public AnimatedInfoIcon
{
public:
    explicit TimeStarIcon(const char* imageName);

    // The constructor body.
    void Init(const char* imageName);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // Off at once with fade 0, and a lost-star effect flies from the icon.
    void LoseStar();
};
} // namespace Game

// A tip row's star image.
Handle<Game::TextInfo> CreateTipStar(const FontRef& font);
Handle<Game::TimeStarIcon> CreateTimeStarIcon(const char* imageName);
Handle<Game::TimeStarIcon> CreateTimeStarIcon();
// The lost star flying away from the position.
Handle<Game::StarLostEffect> CreateStarLostEffect(FloatPoint position);
