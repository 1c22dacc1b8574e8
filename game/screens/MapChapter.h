#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationObject.h"

#include <cstdint>

namespace Game
{
// One chapter of the world map: its picture, a screen object of its own, and a light that pulses
// over it while the selected point lies in the chapter.
class MapChapter : public GameObject
{
public:
    explicit MapChapter(int32_t chapter);

    // The constructor body.
    void Init(int32_t chapter);

    // Puts the picture on the same screen.
    void Attach(Handle<> screen) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    Handle<AnimationObject> picture;
    Handle<Animation> light;
    // How far the light is shown, 0..1.
    float lightFade = 0.0f;
    float lightTime = 0.0f;
    bool lit = false;
};
} // namespace Game

Handle<Game::MapChapter> CreateMapChapter(int32_t chapter);
