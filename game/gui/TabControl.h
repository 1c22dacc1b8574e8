#pragma once

#include "core/Handle.h"
#include "game/gui/Control.h"
#include "game/gui/TabItem.h"

#include <cstdint>

namespace Game
{
// Shows one of its pages (its TabItem children, in header order); a press on a header selects
// that page.
class TabControl : public Control
{
public:
    TabControl() = default;
    ~TabControl() override = default;

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseUp(const FloatPoint& point, int32_t button) override;
    void OnMouseHover(const FloatPoint& point) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    // Fits every page to the control; the first update selects the first page.
    void Update(float dt) override;
    // The other pages' headers, then the selected page and its header over the frame.
    void Draw(RenderQueue& queue) override;

    // The page whose header holds the point (in the parent's frame), with a count; none otherwise.
    Handle<TabItem> GetTabAt(const FloatPoint& point) const;

    Handle<TabItem> selectedTab;
};
} // namespace Game

Handle<Game::TabControl> CreateTabControl();
