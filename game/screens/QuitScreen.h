#pragma once

#include "core/Handle.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
// The last screen: shows the closing picture, fades out and then ends the program.
class QuitScreen : public GameScreen
{
public:
    QuitScreen();

    // The constructor body.
    void Init();

    // Any press starts the fade-out.
    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void Update(float dt) override;
    // The picture and the closing line, fading together; the screen's objects are not drawn.
    void Draw(RenderQueue& queue) override;

    Handle<Animation> background;
    uint8_t showing = 1;
    float alpha = 1.0f;
    // Seconds since the screen started.
    float time = 0.0f;
};
} // namespace Game

Handle<Game::QuitScreen> CreateQuitScreen();
