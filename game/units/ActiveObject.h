#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolMap.h"
#include "core/PoolString.h"
#include "game/level/PassGrid.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// Base of the moving units: tasks, route and path following.
class ActiveObject : public GameObject
{
public:
    ActiveObject();

    // The constructor body.
    void Init();

    virtual void OnFirstTaskReached(Handle<> task);
    virtual void OnArrive(Handle<> task);
    virtual void OnWorkDone(Handle<> task);
    virtual void OnLastTaskReached(Handle<> task);

    // Forwarders for stored callbacks: each hands the operation a counted copy of the task.
    static int32_t CallOnFirstTaskReached(__BaseClass__* target, Handle<> task);
    static int32_t CallOnArrive(__BaseClass__* target, Handle<> task);
    static int32_t CallOnWorkDone(__BaseClass__* target, Handle<> task);
    static int32_t CallOnLastTaskReached(__BaseClass__* target, Handle<> task);

    PoolArray<Handle<>> tasks;
    PoolArray<Handle<>> list;
    Handle<> handle;
    RoutePoint routePoint = {0, 0, 1, -1};
    PoolMap<int32_t> map;
    bool flag = false;
    // The level spline being followed, and the distance already travelled along it.
    Handle<> currentSpline;
    float splineDistance = 0.0f;
    Handle<> target1;
    Handle<> target2;
    PoolString name1;
    PoolString name2;
    Handle<> ship;
    float speed = 0.0f;
    int32_t facing = 0;
};
} // namespace Game
