#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

namespace Game
{
// Base of every widget and dialog. Controls live in screen coordinates and ignore the camera.
class Control : public GameObject
{
public:
    Control() = default;
    ~Control() override = default;

    bool IsWorldObject() override;
};
} // namespace Game

// Whether the handle refers to a control; false for the empty handle.
bool IsControl(const Handle<>& handle);
