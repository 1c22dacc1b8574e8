#pragma once

#include "core/Callback.h"
#include "core/Handle.h"
#include "core/Maths.h"
#include "game/gui/ItemCollection.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// What a text box calls after each key press: a target named without a count and a function run
// on it with the key code and flags.
struct KeyCallback
{
    using Function = void (*)(GameObject* target, int32_t key, int32_t flags);

    WeakHandle<> target;
    Function function = nullptr;

    void Invoke(int32_t key, int32_t flags) const
    {
        auto* object = dynamic_cast<GameObject*>(target.Get());
        if (function != nullptr && object != nullptr)
            function(object, key, flags);
    }
};

// Base of every widget and dialog: a screen-space object with an ordered list of child controls.
// Points reach a control in its parent's frame and are passed on shifted by its own position;
// drawing is shifted the same way through the render queue's transform.
class Control : public GameObject
{
public:
    Control();
    ~Control() override;

    // The constructor body.
    void Init();

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseMove(const FloatPoint& point, int32_t button) override;
    void OnMouseUp(const FloatPoint& point, int32_t button) override;
    void OnMouseHover(const FloatPoint& point) override;
    void OnMouseWheel(float steps) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // Controls live in screen coordinates and ignore the camera.
    bool IsWorldObject() override;

    // The parent with a count; none for a root control.
    Handle<> GetParent() const;
    // The topmost child holding the point (given in this control's parent frame), or none.
    Handle<GameObject> GetChildAt(const FloatPoint& point) const;
    // Sends leave to the hovered child and forgets it, so the next hover enters afresh.
    void LeaveHoveredChild();
    // Appends a child control; returns it.
    template <class T> Handle<T> AddChild(const Handle<T>& child)
    {
        children.Add(child);
        return child;
    }

    // Target of a fade in or out; read by progress bars and pop-up windows.
    bool shown = true;
    // A number the owner gives the control (the shop: a tab page's index, a card's slot).
    int32_t tag = 0;
    ItemCollection children;
    WeakHandle<> parent;
    Handle<GameObject> hoveredChild;
    Handle<GameObject> capturedChild;
    KeyCallback keyCallback;

    // A callback of this control's member function, naming the control without a count (safe
    // while the control is being built).
    template <class T, void (T::*Method)(Handle<>)> Callback OwnCallback() const
    {
        Callback callback = MakeCallback<T, Method>(Handle<>());
        callback.target = WeakHandle<>::FromIndex(ownHandle);
        return callback;
    }

protected:
    GameObject* ChildAt(int32_t index) const
    {
        return static_cast<GameObject*>(children.items.ItemAt(index).Get());
    }
};
} // namespace Game

// Whether the handle names a control; false for the empty handle.
bool IsControl(const Handle<>& object);
