#pragma once
// Drawing an object bent, turned or swollen about a point of its own: a local 2D transform
// composed in front of the queue's current one for the length of a scope.

#include "core/Matrix.h"
#include "game/presentation/RenderQueue.h"

namespace Game
{
// Scoped composition of a local transform with the queue's own, restored on leaving.
class LocalTransform
{
public:
    LocalTransform(RenderQueue& queue, const Transform2D& local) : queue(queue), saved(queue.transform2D)
    {
        queue.transform2D = Transform2D::Multiply(local, saved);
    }
    ~LocalTransform() { queue.transform2D = saved; }
    LocalTransform(const LocalTransform&) = delete;
    LocalTransform& operator=(const LocalTransform&) = delete;

private:
    RenderQueue& queue;
    Transform2D saved;
};

// x' = x + y * factor: a lean to the left for a positive factor above the origin.
inline Transform2D Shear(float factor)
{
    Transform2D t = Transform2D::Identity();
    t.m[1][0] = factor;
    t.identity = 0;
    return t;
}
} // namespace Game
