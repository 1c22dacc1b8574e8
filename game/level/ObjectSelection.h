#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// The coloured ring of a map object: one colour per state (0 ready, 1 cannot afford, 2 cannot be
// reached or used, 3 no free units), faded into each other, pulsing while the owner is hovered.
// Its owner handle holds no count.
class ObjectSelection : public GameObject
{
public:
    ObjectSelection();
    ~ObjectSelection() override;

    // The constructor body: the eight images, state 0.
    void Init();

    // Fades the states at 5 per second and the hover glow; true while the glow may show.
    bool UpdateFades(float dt);
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    ObjectEditor record;
    Handle<> blueImage;
    Handle<> redImage;
    Handle<> yellowImage;
    Handle<> greenImage;
    Handle<> bigBlueImage;
    Handle<> bigRedImage;
    Handle<> bigYellowImage;
    Handle<> bigGreenImage;
    Handle<> owner;
    int32_t state = 0;
    float time = 0.0f;
    float hoverFade = 0.0f;
    // Bridges use the big images.
    bool big = false;
    bool enabled = true;
    // Set when the owner was released by a click over busy work: no hover glow.
    bool hidden = false;
    // The fades of states 2, 3, 0 and 1, in that order.
    float stateFades[4] = {};
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};
} // namespace Game

Handle<Game::ObjectSelection> CreateObjectSelection();
