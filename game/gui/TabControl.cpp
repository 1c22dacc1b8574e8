/*
 * Keeps its TabItem children stacked over its whole area with one of them selected. A press on a
 * header switches the selection, and all input goes only to the selected page. Drawing translates
 * by the control's position, draws the other headers, and draws the selected page and its header
 * last so they lie on top. Update resizes the pages and falls back to the first page when the
 * selection is missing.
 */
#include "game/gui/TabControl.h"

#include "game/presentation/RenderQueue.h"

namespace Game
{
Handle<TabItem> TabControl::GetTabAt(const FloatPoint& point) const
{
    // Header rects are in the control's local space.
    const float px = point.x - x, py = point.y - y;
    for (int32_t i = 0; i < children.Count(); ++i)
    {
        Handle<TabItem> page = CastToTabItem(children.items.ItemAt(i));
        if (page.Get() == nullptr)
            continue;
        const FloatRect& header = page->headerRect;
        // No lower bound: anything above the header's bottom counts.
        if (header.x <= px && px <= header.x + header.width && py < header.height)
            return page;
    }
    return Handle<TabItem>();
}

void TabControl::Update(float dt)
{
    Control::Update(dt);
    bool selectedFound = false;
    for (int32_t i = 0; i < children.Count(); ++i)
    {
        Handle<TabItem> page = CastToTabItem(children.items.ItemAt(i));
        if (page.Get() == nullptr)
            continue;
        // Every page is reset to fill the whole control on each update.
        page->x = 0.0f;
        page->y = 0.0f;
        page->width = width;
        page->height = height;
        if (page.Slot() == selectedTab.Slot())
            selectedFound = true;
    }
    // With no selected page among the children, the first child becomes selected. If that child is
    // not a TabItem, the selection stays as it was.
    if (selectedFound || children.Count() == 0)
        return;
    Handle<TabItem> first = CastToTabItem(children.items.ItemAt(0));
    if (first.Get() != nullptr)
        selectedTab = first;
}

void TabControl::OnMouseDown(const FloatPoint& point, int32_t button)
{
    Handle<TabItem> hit = GetTabAt(point);
    // The press that switched tabs is then delivered to the newly selected page in local
    // coordinates.
    if (hit.Get() != nullptr && hit.Slot() != selectedTab.Slot())
        selectedTab = hit;
    if (Handle<TabItem> page = selectedTab; page.Get() != nullptr)
        page->OnMouseDown(FloatPoint(point.x - x, point.y - y), button);
}

void TabControl::OnMouseUp(const FloatPoint& point, int32_t button)
{
    if (Handle<TabItem> page = selectedTab; page.Get() != nullptr)
        page->OnMouseUp(FloatPoint(point.x - x, point.y - y), button);
}

void TabControl::OnMouseHover(const FloatPoint& point)
{
    // Hover is forwarded with the point unchanged, unlike press and release, which are converted
    // to local coordinates.
    if (Handle<TabItem> page = selectedTab; page.Get() != nullptr)
        page->OnMouseHover(point);
}

void TabControl::OnMouseEnter()
{
    if (Handle<TabItem> page = selectedTab; page.Get() != nullptr)
        page->OnMouseEnter();
}

void TabControl::OnMouseLeave()
{
    if (Handle<TabItem> page = selectedTab; page.Get() != nullptr)
        page->OnMouseLeave();
}

void TabControl::Draw(RenderQueue& queue)
{
    const Transform2D saved = queue.transform2D;
    queue.transform2D = MultiplyTransform2D(Transform2D::Translation(x, y), saved);
    for (int32_t i = 0; i < children.Count(); ++i)
    {
        Handle<TabItem> page = CastToTabItem(children.items.ItemAt(i));
        if (page.Get() != nullptr && page.Slot() != selectedTab.Slot())
            page->DrawHeader(queue);
    }
    if (Handle<TabItem> page = selectedTab; page.Get() != nullptr)
    {
        page->Draw(queue);
        page->DrawSelectedHeader(queue);
    }
    queue.transform2D = saved;
}
} // namespace Game

Handle<Game::TabControl> CreateTabControl()
{
    return CreateObject<Game::TabControl>();
}
