#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"
#include "game/presentation/AnimatedFloat.h"

#include <cstdint>

namespace Game
{
// A framed pop-up with rows of controls, shown for a lifetime or until closed.
class PopUpWindow : public GameObject
{
public:
    PopUpWindow(float lifetime, uint8_t closeButton);

    // The constructor body.
    void Init(float lifetime, uint8_t closeButton);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
    Handle<> handle7;
    Handle<> handle8;
    Handle<> handle9;
    Handle<> handle10;
    PoolArray<PoolArray<Handle<>>> rows;
    PoolArray<Handle<>> list;
    Handle<> handle11;
    AnimatedFloat animated1;
    AnimatedFloat animated2;
    AnimatedFloat animated3;
    AnimatedFloat animated4;
    bool closing = false;
    bool shown = false;
    float fade = 0.0f;
    float lifetime = 0.0f;
    int32_t value1 = 0;
    int32_t value2 = 0;
};
} // namespace Game

Handle<Game::PopUpWindow> CreatePopUpWindow(float lifetime, uint8_t closeButton);
