#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolArray.h"
#include "game/level/PassGrid.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// The preview of a route: a dot every 40 pixels, green up to the split index and red from there;
// the dots blink into view one after another and fade out again.
class PathObject : public GameObject
{
public:
    PathObject(const PoolArray<RoutePoint>* route, const FloatPoint& splitPoint);

    // The constructor body: lays the dots; an empty route throws the int 0.
    void Init(const PoolArray<RoutePoint>* route, const FloatPoint& splitPoint);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;

    PoolArray<Handle<>> points{16};
    bool cascadeDone = false;
    int32_t splitIndex = 0;
    // Below 0 while shown; the owner sets 1.0 to fade the trail out.
    float fade = -1.0f;
};
} // namespace Game

Handle<Game::PathObject> CreatePathObject(const PoolArray<RoutePoint>* route, const FloatPoint& splitPoint);
Handle<Game::PathObject> CastToPathObject(int32_t slot, __BaseClass__* object);
