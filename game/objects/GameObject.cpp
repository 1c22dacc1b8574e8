/*
 * Holds the base behaviour of every screen object. Init resets all state and takes the next
 * session id, and CompareDrawOrder later uses that id to break ties. Hit testing prefers the
 * editor record's touch rectangle and scores a hit by its distance from the centre. The draw-order
 * key adds the hot-spot height, y, a depth, and the layer times 1000; the two SetDrawOrder methods
 * replace that depth with drawOffset. The input, update and draw hooks are empty defaults.
 */
#include "game/objects/GameObject.h"

#include "game/app/Game.h"
#include "game/presentation/RenderQueue.h"
#include "game/types/Editor.h"

namespace Game
{
GameObject::GameObject()
{
    Init();
}

void GameObject::Init()
{
    // Ids number every object of the session; without a game there is no counter to take from.
    if (gGame != nullptr)
        objectId = gGame->objectIdCounter++;
    x = 0.0f;
    y = 0.0f;
    width = 0.0f;
    height = 0.0f;
    placementRecord = nullptr;
    editorRecord = nullptr;
    footprintState = 0;
    layer = 0;
    highlight = 0.0f;
    flash = 0.0f;
    drawOffsetSet = false;
    // It starts well past 0.75 so the screen fades the highlight at once; a press sets it to 0,
    // which holds the glow for 0.75 s.
    pressTimer = 10.0f;
    updateWhenPaused = false;
    updated = false;
    hittable = false;
    glowOnHover = false;
    reachable = false;
    takesFocus = false;
    modal = false;
    blocking = false;
    burning = false;
    removeRequested = false;
    hovered = false;
    druidJob = false;
    pressWhenUnhittable = false;
}

// These empty defaults let a subclass override only the hooks it needs.
void GameObject::Attach(Handle<>) {}

void GameObject::Detach(Handle<>) {}

void GameObject::ReleaseLinks() {}

float GameObject::HitTest(const FloatPoint& point)
{
    float left = x;
    float top = y;
    float w = width;
    float h = height;
    // The touch rectangle applies only when both of its sizes are positive, and it is offset from
    // x and y: with x=100, touchX=10 and touchWidth=20, it spans 110 to 130.
    if (editorRecord != nullptr && editorRecord->touchWidth > 0.0f && editorRecord->touchHeight > 0.0f)
    {
        left = x + editorRecord->touchX;
        top = y + editorRecord->touchY;
        w = editorRecord->touchWidth;
        h = editorRecord->touchHeight;
    }
    // An object with no area is never hit.
    if (w <= 0.0f || h <= 0.0f)
        return -1.0f;
    if (!(left <= point.x && point.x < left + w && top <= point.y && point.y < top + h))
        return -1.0f;
    // With a 40×20 rectangle at (0,0), the point (20,10) scores 0 and the point (0,0) scores about
    // 22.4; the screen keeps the lowest score.
    const float dx = left + w * 0.5f - point.x;
    const float dy = top + h * 0.5f - point.y;
    return mathSqrt(dx * dx + dy * dy);
}

bool GameObject::ContainsPoint(const FloatPoint& point)
{
    // This ignores the touch rectangle; the screen stops searching as soon as this is true.
    return x <= point.x && point.x < x + width && y <= point.y && point.y < y + height;
}

void GameObject::OnMouseDown(const FloatPoint&, int32_t) {}

void GameObject::OnMouseMove(const FloatPoint&, int32_t) {}

void GameObject::OnMouseUp(const FloatPoint&, int32_t) {}

void GameObject::OnMouseHover(const FloatPoint&) {}

void GameObject::OnDoubleClick(const FloatPoint&) {}

void GameObject::OnMouseWheel(float) {}

void GameObject::OnMouseEnter() {}

void GameObject::OnMouseLeave() {}

void GameObject::OnChar(int32_t, int32_t) {}

void GameObject::OnKeyDown(int32_t, int32_t) {}

void GameObject::OnKeyUp(int32_t, int32_t) {}

void GameObject::Update(float) {}

void GameObject::UpdateBounds() {}

void GameObject::Draw(RenderQueue&) {}

void GameObject::DrawBounds(RenderQueue& queue, const Color& colour, float lineWidth)
{
    queue.DrawRectFrame(FloatRect{x, y, width, height}, colour, lineWidth);
}

void GameObject::DrawShadow(RenderQueue&) {}

void GameObject::DrawOverlay(RenderQueue&) {}

// Every object is a world object unless a subclass says otherwise, so the screen shifts the
// pointer by the camera before testing it.
bool GameObject::IsWorldObject()
{
    return true;
}

void GameObject::SetPosition(const FloatPoint& point)
{
    x = point.x;
    y = point.y;
}

FloatPoint GameObject::GetHotSpot() const
{
    if (editorRecord == nullptr)
        return FloatPoint(0.0f, 0.0f);
    // The hot-spot fractions scale with the size: 0.5 and 1.0 on a 64×32 object give (32,32).
    return FloatPoint(editorRecord->hotSpotX * width, editorRecord->hotSpotY * height);
}

namespace
{
// The layer product is a 32-bit integer that wraps for the topmost layers (the tip windows'
// 10000009), as the game has always computed it.
float LayerTerm(int32_t layer)
{
    // The multiply is done in unsigned so that the wrap is defined. Layer 2 gives 2000.
    return static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(layer) * 1000u));
}
} // namespace

float GameObject::DrawOrderKey() const
{
    // The layer product is an integer, converted and added last.
    const float layerTerm = LayerTerm(layer);
    // With no editor record, the key is the bottom edge plus the layer term: y=100, height=50 and
    // layer 1 give 1150.
    if (editorRecord == nullptr)
        return height + y + layerTerm;
    const float depth = drawOffsetSet ? drawOffset : editorRecord->depth;
    return editorRecord->hotSpotY * height + y + depth + layerTerm;
}

void GameObject::SetDrawOrderRelative(Handle<GameObject> other, float delta)
{
    if (editorRecord == nullptr)
        return;
    drawOffsetSet = true;
    // It is cleared before reading the other's key, so that when the other is this object the
    // offset comes out as just delta.
    drawOffset = 0.0f;
    const float k = other->DrawOrderKey();
    const float own = editorRecord->hotSpotY * height + y + 0.0f + LayerTerm(layer);
    // Own key = base + offset, so the key becomes k + delta: if the other's key is 500, the base
    // is 450 and delta is 1, the offset is 51.
    drawOffset = k - own + delta;
}

void GameObject::SetDrawOrderOffset(Handle<GameObject> other, float delta)
{
    if (editorRecord == nullptr)
        return;
    if (!drawOffsetSet)
    {
        drawOffsetSet = true;
        // Seeding with the record's depth leaves the key unchanged at the switch, which is what
        // other->DrawOrderKey reads when the other is this object.
        drawOffset = editorRecord->depth;
    }
    const float k = other->DrawOrderKey();
    // The offset is not relative to this object's own base: with the other's height at 40, its key
    // at 300, own height 20 and delta 0, the offset is 360.
    drawOffset = other->height + k + height + delta;
}

void CallOnKeyDown(GameObject* target, int32_t key, int32_t flags)
{
    target->OnKeyDown(key, flags);
}
} // namespace Game
