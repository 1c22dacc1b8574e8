#pragma once

#include "core/Color.h"
#include "core/Handle.h"
#include "core/Maths.h"

#include <cstdint>

class RenderQueue;

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// Base of everything a screen holds: its rectangle, draw layer and place in the draw order, the
// records it was made from, and the state flags the screen and the level read.
class GameObject : public __BaseClass__
{
public:
    GameObject();
    ~GameObject() override = default;

    // Called by the screen when the object is added to it and when it is removed.
    virtual void Attach(Handle<> screen);
    virtual void Detach(Handle<> screen);
    // Drops the handles the object holds to other objects, before its screen is destroyed.
    virtual void ReleaseLinks();
    // Distance from the point to the centre of the hit rectangle, -1.0 outside it.
    virtual float HitTest(const FloatPoint& point);
    // Whether the point lies in the object's own rectangle (the touch rectangle aside).
    virtual bool ContainsPoint(const FloatPoint& point);
    virtual void OnMouseDown(const FloatPoint& point, int32_t button);
    virtual void OnMouseMove(const FloatPoint& point, int32_t button);
    virtual void OnMouseUp(const FloatPoint& point, int32_t button);
    virtual void OnMouseHover(const FloatPoint& point);
    virtual void OnDoubleClick(const FloatPoint& point);
    virtual void OnMouseWheel(float steps);
    virtual void OnMouseEnter();
    virtual void OnMouseLeave();
    virtual void OnChar(int32_t code, int32_t flags);
    virtual void OnKeyDown(int32_t key, int32_t flags);
    virtual void OnKeyUp(int32_t key, int32_t flags);
    virtual void Update(float dt);
    // Sets the rectangle from the placement record and the current image (overrides only).
    virtual void UpdateBounds();
    virtual void Draw(RenderQueue& queue);
    // Outlines the rectangle with four lines of the width.
    virtual void DrawBounds(RenderQueue& queue, const Color& colour, float lineWidth);
    virtual void DrawShadow(RenderQueue& queue);
    virtual void DrawOverlay(RenderQueue& queue);
    // World objects move with the camera; screen-space objects (controls) do not.
    virtual bool IsWorldObject();

    // The constructor body: takes the next object id from the game and resets the state.
    void Init();

    void SetPosition(const FloatPoint& point);
    // The hot spot in pixels from the top-left corner; (0, 0) without an editor record.
    FloatPoint GetHotSpot() const;
    // The draw-order key: a smaller key is drawn further back.
    float DrawOrderKey() const;
    // Puts this object's key at the other's key plus delta (needs an editor record).
    void SetDrawOrderRelative(Handle<GameObject> other, float delta);
    // Sets drawOffset from the other's key and both heights (needs an editor record).
    void SetDrawOrderOffset(Handle<GameObject> other, float delta);

    bool updateWhenPaused = false;
    bool updated = false;
    int32_t objectId = 0;
    int32_t footprintState = 0;
    int32_t layer = 0;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    GameObjectEditor* placementRecord = nullptr;
    ObjectEditor* editorRecord = nullptr;
    float highlight = 0.0f;
    float flash = 0.0f;
    float pressTimer = 0.0f;
    // Blink levels a map object's draw multiplies into its highlight overlay (channels A and B).
    float highlightLevels[2] = {};
    bool hittable = false;
    bool glowOnHover = false;
    bool reachable = false;
    bool takesFocus = false;
    bool modal = false;
    bool blocking = false;
    bool burning = false;
    bool removeRequested = false;
    bool hovered = false;
    bool druidJob = false;
    bool pressWhenUnhittable = false;
    float drawOffset = 0.0f;
    bool drawOffsetSet = false;
};

// Calls the object's OnKeyDown with the key's arguments as they came: the key callback that a
// dialog gives a text box of its own.
void CallOnKeyDown(GameObject* target, int32_t key, int32_t flags);
} // namespace Game
