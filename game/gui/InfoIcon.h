#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// A small image over a level object that belongs to it: it shows and hides with a delayed fade,
// plays its animation and passes the pointer on to its owner.
class InfoIcon : public GameObject
{
public:
    InfoIcon();
    explicit InfoIcon(const char* imageName);
    ~InfoIcon() override = default;

    // Constructor bodies: without an image, and with the image of the name (a missing name throws
    // the int 0).
    void Init();
    void SetImage(const char* imageName);

    // Starts showing after the delay (below 0: at once); nothing when already shown.
    virtual void Show(float delay);
    // Starts hiding after the delay (below 0: at once); nothing when already hidden.
    virtual void Hide(float delay);

    void Detach(Handle<> screen) override;
    void ReleaseLinks() override;
    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseMove(const FloatPoint& point, int32_t button) override;
    void OnMouseUp(const FloatPoint& point, int32_t button) override;
    void OnMouseHover(const FloatPoint& point) override;
    void OnDoubleClick(const FloatPoint& point) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    // The icon's own record with its defaults: hot spot in the middle, no touch rectangle.
    ObjectEditor ownEditor;
    Handle<GameObject> owner;
    Handle<Animation> image;
    bool shown = false;
    float fade = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    bool fading = false;
    // Hover, enter and leave stay with the icon; presses still reach the owner.
    bool ignoreHover = false;
};
} // namespace Game

Handle<Game::InfoIcon> CreateInfoIcon();
Handle<Game::InfoIcon> CreateInfoIcon(const char* imageName);
