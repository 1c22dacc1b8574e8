#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// One of the five comic pages of the main menu.
class MenuComicsObject : public GameObject
{
public:
    MenuComicsObject(int32_t page, uint8_t flag);
    ~MenuComicsObject() override = default;

    // The constructor body.
    void Init(int32_t page, uint8_t flag);

    Handle<> first;
    Handle<> second;
    Handle<> third;
};
} // namespace Game
