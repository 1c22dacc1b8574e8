#pragma once

#include "core/Handle.h"
#include "game/gui/ItemCollection.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// Base of the widgets: screen-space, with a list of child controls. The parent handle
// and the collection's owner hold no count.
class Control : public GameObject
{
public:
    Control();
    ~Control() override;

    // The constructor body.
    void Init();

    // Controls live in screen coordinates and ignore the camera.
    bool IsWorldObject() override;

    bool flag1 = false;
    int32_t value1 = 0;
    bool flag2 = false;
    float value2 = 0.0f;
    float value3 = 0.0f;
    float value4 = 0.0f;
    float value5 = 0.0f;
    ItemCollection children;
    Handle<> parent;
    Handle<> hoveredChild;
    Handle<> capturedChild;
    int32_t value6 = 0;
    int32_t value7 = 0;
};
} // namespace Game

// Whether the handle names a control; false for the empty handle.
bool IsControl(const Handle<>& object);
