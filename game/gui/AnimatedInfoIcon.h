#pragma once

#include "core/Handle.h"
#include "game/gui/InfoIcon.h"

#include <cstdint>

namespace Game
{
// An info icon that pops in with a springy scale while it shows and swells away while it hides.
class AnimatedInfoIcon : public InfoIcon
{
public:
    AnimatedInfoIcon();
    explicit AnimatedInfoIcon(const char* imageName);
    ~AnimatedInfoIcon() override = default;

    void Show(float delay) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    float baseScale = 1.0f;
    // Runs 0 to 1 in a second while shown, back while hidden.
    float popValue = 0.0f;
};

// An info icon that pulses with an intensity its owner sets.
class MeltingIcon : public InfoIcon
{
public:
    MeltingIcon();
    ~MeltingIcon() override = default;

    // The constructor body.
    void InitMelting();

    void Show(float delay) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    float phase = 0.0f;
    float intensity = 0.0f;
};
} // namespace Game

Handle<Game::AnimatedInfoIcon> CreateAnimatedInfoIcon();
Handle<Game::AnimatedInfoIcon> CreateAnimatedInfoIcon(const char* imageName);
Handle<Game::MeltingIcon> CreateMeltingIcon();
