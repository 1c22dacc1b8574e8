/*
 * Implements the base widget's child tree and its input routing. A press goes to the topmost child
 * under the point, and that child keeps receiving moves and the release until the button is let
 * go. Hover tracks one child, sending leave and enter when it changes, and the wheel goes to the
 * hovered child. Update and Draw walk the children in list order, and drawing shifts the render
 * transform by the control's position.
 */
#include "game/gui/Control.h"

#include "game/app/Game.h"
#include "game/presentation/RenderQueue.h"

namespace Game
{
Control::Control()
{
    Init();
}

Control::~Control()
{
    parent.Clear();
    capturedChild = Handle<GameObject>();
    hoveredChild = Handle<GameObject>();
}

void Control::Init()
{
    // The children collection names its owner by a weak handle built from this control's own slot.
    children.owner = WeakHandle<>::FromIndex(ownHandle);
    parent.Clear();
    hoveredChild = Handle<GameObject>();
    capturedChild = Handle<GameObject>();
    keyCallback = KeyCallback();
    x = 0.0f;
    y = 0.0f;
    // A 100 by 100 size holds until a subclass or owner sets the real one.
    width = 100.0f;
    height = 100.0f;
    shown = true;
    // Controls keep animating while their screen holds the updates of the other objects.
    updateWhenPaused = true;
}

bool Control::IsWorldObject()
{
    return false;
}

Handle<> Control::GetParent() const
{
    return parent.Lock();
}

Handle<GameObject> Control::GetChildAt(const FloatPoint& point) const
{
    // The point arrives in the parent's frame and becomes local, where child positions live.
    // Example: control at x 50 and point x 70 give lx 20, inside a child at x 10 that is 20 wide.
    const float lx = point.x - x;
    const float ly = point.y - y;
    // Walking backward lets the last child in the list win, the same child Draw paints last.
    for (int32_t i = children.Count() - 1; i >= 0; --i)
    {
        const GameObject* child = ChildAt(i);
        if (child->x <= lx && lx < child->x + child->width && child->y <= ly && ly < child->y + child->height)
            return Handle<GameObject>::FromIndex(children.items.ItemAt(i).Slot());
    }
    return Handle<GameObject>();
}

void Control::OnMouseDown(const FloatPoint& point, int32_t button)
{
    capturedChild = GetChildAt(point);
    // A slot of 0 or below is the empty handle: nothing was hit, so nothing is captured.
    if (capturedChild.Slot() <= 0)
        return;
    // The local handle keeps naming the child even if its handler replaces capturedChild.
    Handle<GameObject> child = capturedChild;
    child->OnMouseDown(FloatPoint(point.x - x, point.y - y), button);
    // The child's handler may have dropped the capture.
    if (capturedChild.Slot() > 0 && capturedChild->takesFocus && gGame != nullptr)
        gGame->focusObject = capturedChild;
}

void Control::OnMouseMove(const FloatPoint& point, int32_t button)
{
    // Moves reach only a captured child, so they arrive only between a press on a child and its
    // release.
    if (capturedChild.Slot() <= 0)
        return;
    Handle<GameObject> child = capturedChild;
    child->OnMouseMove(FloatPoint(point.x - x, point.y - y), button);
}

void Control::OnMouseUp(const FloatPoint& point, int32_t button)
{
    if (capturedChild.Slot() > 0)
    {
        Handle<GameObject> child = capturedChild;
        child->OnMouseUp(FloatPoint(point.x - x, point.y - y), button);
    }
    // The capture is dropped after every release, even when nothing was captured.
    capturedChild = Handle<GameObject>();
}

void Control::OnMouseHover(const FloatPoint& point)
{
    Handle<GameObject> hit = GetChildAt(point);
    // On a change of child, the old child gets leave before the new one gets enter. The hover
    // itself is passed down on every call.
    if (hit.Slot() != hoveredChild.Slot())
    {
        if (hoveredChild.Slot() > 0)
        {
            Handle<GameObject> old = hoveredChild;
            old->OnMouseLeave();
        }
        if (hit.Slot() > 0)
            hit->OnMouseEnter();
        hoveredChild = hit;
    }
    if (hit.Slot() > 0)
        hit->OnMouseHover(FloatPoint(point.x - x, point.y - y));
}

void Control::LeaveHoveredChild()
{
    if (hoveredChild.Slot() <= 0)
        return;
    Handle<GameObject> old = hoveredChild;
    // The field is cleared before leave runs, so a hover raised from the handler enters afresh.
    hoveredChild = Handle<GameObject>();
    old->OnMouseLeave();
}

void Control::OnMouseWheel(float steps)
{
    if (hoveredChild.Slot() <= 0)
        return;
    Handle<GameObject> child = hoveredChild;
    child->OnMouseWheel(steps);
}

void Control::Update(float dt)
{
    // The count is read again each step: a child added during the pass is updated in it.
    for (int32_t i = 0; i < children.Count(); ++i)
    {
        Handle<GameObject> child(children.items.ItemAt(i).Slot(), true);
        child->Update(dt);
    }
}

void Control::Draw(RenderQueue& queue)
{
    const Transform2D saved = queue.transform2D;
    const Transform2D shifted = MultiplyTransform2D(Transform2D::Translation(x, y), saved);
    for (int32_t i = 0; i < children.Count(); ++i)
    {
        Handle<GameObject> child(children.items.ItemAt(i).Slot(), true);
        // The shifted transform is set again for each child, because a child's Draw may leave it
        // changed.
        queue.transform2D = shifted;
        child->Draw(queue);
    }
    // The caller's transform is restored, so siblings drawn after this control are not shifted.
    queue.transform2D = saved;
}
} // namespace Game

bool IsControl(const Handle<>& object)
{
    __BaseClass__* target = object.Get();
    return target != nullptr && dynamic_cast<Game::Control*>(target) != nullptr;
}
