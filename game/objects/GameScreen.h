#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolArray.h"
#include "core/PoolString.h"
#include "game/objects/CameraClass.h"
#include "game/objects/GameObject.h"
#include "game/objects/TouchArray.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// Base of every screen: owns the objects shown on it, routes pointer input to them, updates them
// in fixed steps, draws them in order, shakes during an earthquake and keeps a camera.
class GameScreen : public __BaseClass__
{
public:
    GameScreen();
    ~GameScreen() override;

    // After the balance and translation tables were read.
    virtual void OnSettingsLoaded();
    // Where an object that places itself at the point goes; the point unchanged here.
    virtual FloatPoint ProjectPoint(Handle<> object, const FloatPoint& point);
    // A typed code the game's keyword detector matched.
    virtual void OnTextCommand(const PoolString& code);
    virtual bool OnObjectAdded(Handle<> object);
    virtual bool OnObjectRemoved(Handle<> object);
    virtual void OnMouseDown(const FloatPoint& point, int32_t button);
    virtual void OnMouseMove(const FloatPoint& point, int32_t button);
    virtual void OnMouseUp(const FloatPoint& point, int32_t button);
    virtual void OnMouseHover(const FloatPoint& point);
    virtual void Update(float dt);
    virtual void OnDoubleClick(const FloatPoint& point, int32_t button);
    virtual void OnMouseWheel(float steps);
    // Sorts the objects into draw order and draws them, world objects through the camera.
    virtual void Draw(RenderQueue& queue);

    // The constructor body.
    void Init();

    // Appends the object and attaches it; returns a handle to it.
    Handle<GameObject> AddObject(Handle<GameObject> object);
    // A bad index throws the int 0 and changes nothing.
    void RemoveObjectAt(int32_t index);
    // Nothing when the object is not in the list.
    void RemoveObject(Handle<> object);
    // The object under the point, or none; an open modal dialog for any point.
    Handle<GameObject> HitTestObjects(const FloatPoint& point);
    void ReleaseObjectLinks();
    void StartEarthquake(float duration);
    // The input lock has holders, each an object's slot: a holder sets and clears only its own hold,
    // and the input stays locked while any holder keeps one. Holding twice is holding once.
    void HoldInput(int32_t holder);
    // Nothing when the holder holds no lock, so a hold of another stays.
    void ReleaseInput(int32_t holder);
    bool HoldsInput(int32_t holder) const;
    // A new object of the class that a placed record's kind makes, linked to its records, its
    // bounds set; none when the kind makes nothing. The object is in no list yet.
    Handle<GameObject> CreateObject(ObjectEditor* editor, GameObjectEditor* placement);

    // Calls the screen's ProjectPoint; the handle keeps its count overall.
    static FloatPoint CallProjectPoint(GameScreen* screen, Handle<> object, const FloatPoint& point);

    // The object at the index of the list; no bounds test.
    GameObject* ObjectAt(int32_t index) const;

    float screenTime = 0.0f;
    Handle<GameObject> hoveredObject;
    TouchArray touches;
    // Sorted into draw order by every draw: the last is the frontmost.
    HandleArray objects{128};
    // Other lists holding some of the objects; not owned.
    PoolArray<HandleArray*> mirrorLists;
    // Open modal dialogs, the topmost last.
    HandleArray modalStack;
    bool paused = false;
    Handle<> levelMap;
    float quakeTimeLeft = 0.0f;
    float quakeIntensity = 0.0f;
    bool quakeActive = false;
    Handle<CameraClass> camera;
    // Set while any holder keeps the input lock; read by the input routing and the objects.
    bool inputRestricted = false;
    bool quakeFlag = false;
    // The slots holding the input lock.
    PoolArray<int32_t> inputHolders;

private:
    Handle<> OwnHandle() const { return Handle<>::FromIndex(ownHandle); }
};

// Draw order: by draw-order key, then by object id.
int32_t CompareDrawOrder(const Handle<>& a, const Handle<>& b);
// Sorts the objects by CompareDrawOrder.
void SortIntoDrawOrder(HandleArray& objects);
} // namespace Game
