/*
 * A press record holding the object that took the press, as a handle, and the press point. Copy
 * construction copies the base and all three fields, and assignment goes through Assign, so copies
 * share the same object handle.
 */
#include "game/objects/Touch.h"

namespace Game
{
Touch::Touch(Handle<> object, const FloatPoint& point)
{
    Init(object, point);
}

// Copies the base part too, which Assign leaves out.
Touch::Touch(const Touch& other) : __BaseClass__(other), object(other.object), x(other.x), y(other.y) {}

Touch& Touch::operator=(const Touch& other)
{
    Assign(other);
    return *this;
}

void Touch::Init(Handle<> object, const FloatPoint& point)
{
    this->object = object;
    x = point.x;
    y = point.y;
}

void Touch::Assign(const Touch& other)
{
    // Self-assignment returns early, before any field is touched.
    if (this == &other)
        return;
    object = other.object;
    x = other.x;
    y = other.y;
}
} // namespace Game
