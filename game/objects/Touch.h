#pragma once

#include "core/Handle.h"
#include "core/Maths.h"

namespace Game
{
// Where a press went: the object that took it (or none) and the point.
class Touch : public __BaseClass__
{
public:
    Touch(Handle<> object, const FloatPoint& point);
    Touch(const Touch& other);
    Touch& operator=(const Touch& other);
    ~Touch() override = default;

    // The constructor body.
    void Init(Handle<> object, const FloatPoint& point);
    // Copies object and point; the handle is reassigned with counting.
    void Assign(const Touch& other);

    Handle<> object;
    float x = 0.0f;
    float y = 0.0f;
};
} // namespace Game
