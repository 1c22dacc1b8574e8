#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolString.h"
#include "game/gui/Control.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
// One page of a tab control: a header tab with an optional icon and a framed body holding the
// page's own controls.
class TabItem : public Control
{
public:
    TabItem();
    ~TabItem() override = default;

    // The constructor body: the shop's tab and border images, the header beside the side border.
    void Init();

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseUp(const FloatPoint& point, int32_t button) override;
    // The body, its frame and the page's controls, in the page's coordinates.
    void Draw(RenderQueue& queue) override;

    // The tab's icon and its selected form (the name with "_selected").
    void SetImage(const PoolString& name);
    void DrawHeader(RenderQueue& queue);
    void DrawSelectedHeader(RenderQueue& queue);

    Handle<Animation> frameTop;
    Handle<Animation> frameTopCorner;
    Handle<Animation> frameSide;
    Handle<Animation> frameBottom;
    Handle<Animation> frameBottomCorner;
    Handle<Animation> tabImage;
    Handle<Animation> icon;
    Handle<Animation> tabSelectedImage;
    Handle<Animation> iconSelected;
    Handle<Animation> picture;
    // The header tab, in the tab control's coordinates.
    FloatRect headerRect{};

private:
    void DrawTab(RenderQueue& queue, const Handle<Animation>& tab, const Handle<Animation>& image);
};
} // namespace Game

Handle<Game::TabItem> CreateTabItem();
// A second counted handle when the object is a tab page, else none.
Handle<Game::TabItem> CastToTabItem(const Handle<>& object);
