/*
 * Builds one tab page and draws it. Init loads the header-tab and border images and places
 * headerRect beside the side border. DrawHeader and DrawSelectedHeader paint that tab with its
 * icon, for the owning tab control to call. Draw paints the tinted body, an optional picture, the
 * border pieces (the right-hand ones mirrored), then the page's children shifted by the page's own
 * x and y. Mirroring is set on the shared animation only for the one draw and reset right after.
 */
#include "game/gui/TabItem.h"

#include "game/gui/ControlDraw.h"
#include "game/objects/CheckedCast.h"
#include "game/presentation/RenderQueue.h"

namespace Game
{
namespace
{
Handle<Animation> Named(const char* name)
{
    return CreateNamedAnimation(PoolString(name));
}

// Draws the image scaled into rect, mirrored when asked; a null image draws nothing. mirrorX goes
// back to 0 afterwards so later draws of the same animation are not mirrored.
void Stretch(const Handle<Animation>& image, RenderQueue& queue, const FloatRect& rect, uint8_t mirror)
{
    if (image.Get() == nullptr)
        return;
    image->mirrorX = mirror;
    image->DrawScaled(queue, rect, 0.0f, FloatPoint(0.0f, 0.0f), kWhite);
    image->mirrorX = 0;
}
} // namespace

TabItem::TabItem()
{
    Init();
}

void TabItem::Init()
{
    tabImage = Named("data\\images\\gui\\shop\\tab");
    tabSelectedImage = Named("data\\images\\gui\\shop\\tab_selected");
    frameSide = Named("data\\images\\gui\\shop\\main_border_side");
    frameTop = Named("data\\images\\gui\\shop\\main_border_top");
    frameTopCorner = Named("data\\images\\gui\\shop\\main_border_top_corner");
    frameBottom = Named("data\\images\\gui\\shop\\main_border_bot");
    frameBottomCorner = Named("data\\images\\gui\\shop\\main_border_bot_corner");
    // Worked example: a side border 20 wide and a tab image 100 by 40 give a header of {30, 3,
    // 100, 40}.
    headerRect = FloatRect{FrameW(frameSide) + 10.0f, 3.0f, FrameW(tabImage), FrameH(tabImage)};
}

void TabItem::SetImage(const PoolString& name)
{
    icon = CreateNamedAnimation(name);
    // The selected icon is looked up by the name plus "_selected", so "coins" also loads
    // "coins_selected".
    iconSelected = CreateNamedAnimation(PoolString::Concat(name, PoolString("_selected")));
}

void TabItem::OnMouseDown(const FloatPoint& point, int32_t button)
{
    Control::OnMouseDown(point, button);
}

void TabItem::OnMouseUp(const FloatPoint& point, int32_t button)
{
    Control::OnMouseUp(point, button);
}

// The tab sits at the header's rounded x and y 3. The icon is centred across the header width and
// within the tab's height, then moved down 2. Example: header x 30 and width 100 with a 40-wide
// icon put it at x 60; a 40-high tab with a 20-high icon puts it at y 12.
void TabItem::DrawTab(RenderQueue& queue, const Handle<Animation>& tab, const Handle<Animation>& image)
{
    if (tab.Get() != nullptr)
        tab->Draw(queue, FloatPoint(RoundHalfDown(headerRect.x), 3.0f), kWhite);
    if (image.Get() != nullptr)
        image->Draw(queue,
                    FloatPoint(RoundHalfDown((headerRect.width - FrameW(image)) / 2.0f + headerRect.x),
                               RoundHalfDown((FrameH(tab) - FrameH(image)) / 2.0f + 2.0f)),
                    kWhite);
}

void TabItem::DrawHeader(RenderQueue& queue)
{
    DrawTab(queue, tabImage, icon);
}

void TabItem::DrawSelectedHeader(RenderQueue& queue)
{
    DrawTab(queue, tabSelectedImage, iconSelected);
}

void TabItem::Draw(RenderQueue& queue)
{
    const float w = width, h = height;
    const float tH = FrameH(tabImage);
    const float cw = FrameW(frameTopCorner), ch = FrameH(frameTopCorner);
    const float sw = FrameW(frameSide), sh = FrameH(frameSide);
    const float bw = FrameW(frameBottomCorner), bh = FrameH(frameBottomCorner);
    // The translucent body starts at (7, 42) and is shorter than the page by the tab height plus
    // 10.
    FillRect(queue, FloatRect{7.0f, 42.0f, w - 10.0f, h - tH - 10.0f}, Color{{169, 182, 185, 230}});
    if (picture.Get() != nullptr)
        picture->Draw(queue, FloatPoint(7.0f, 42.0f), Color{{255, 255, 255, 230}});
    // The top corners sit just under the tab row (y equals the tab height); the right one is
    // mirrored at w - cw.
    Stretch(frameTopCorner, queue, FloatRect{0.0f, RoundHalfDown(tH), RoundHalfDown(cw), RoundHalfDown(ch)},
            0);
    Stretch(frameTopCorner, queue,
            FloatRect{RoundHalfDown(w - cw), RoundHalfDown(tH), RoundHalfDown(cw), RoundHalfDown(ch)}, 1);
    Stretch(frameTop, queue,
            FloatRect{RoundHalfDown(cw), RoundHalfDown(tH), RoundHalfDown(w - sw),
                      RoundHalfDown(FrameH(frameTop))},
            0);
    // The side piece is drawn twice: mirrored 5 px left of the page, then unmirrored at w - sw +
    // 5. mirrorX is cleared in between so the second copy is not flipped.
    if (frameSide.Get() != nullptr)
    {
        frameSide->mirrorX = 1;
        frameSide->Draw(queue, FloatPoint(RoundHalfDown(-5.0f), RoundHalfDown(ch + tH)), kWhite);
        frameSide->mirrorX = 0;
        frameSide->Draw(queue, FloatPoint(RoundHalfDown(w - sw + 5.0f), RoundHalfDown(ch + tH)), kWhite);
    }
    // The bottom corners start below the top corner and the side piece (tH + ch + sh); the bottom
    // edge is 3 px lower than they are.
    Stretch(frameBottomCorner, queue,
            FloatRect{0.0f, RoundHalfDown(tH + ch + sh), RoundHalfDown(bw), RoundHalfDown(bh)}, 0);
    Stretch(
        frameBottomCorner, queue,
        FloatRect{RoundHalfDown(w - bw), RoundHalfDown(tH + ch + sh), RoundHalfDown(bw), RoundHalfDown(bh)},
        1);
    Stretch(frameBottom, queue,
            FloatRect{RoundHalfDown(bw), RoundHalfDown(tH + 3.0f + ch + sh), RoundHalfDown(w - sw),
                      RoundHalfDown(FrameH(frameBottom))},
            0);

    // Each child is drawn with the queue translated by the page's position. The transform is reset
    // before every child in case a child's draw changes it, and restored at the end so the
    // caller's later drawing is unaffected.
    const Transform2D saved = queue.transform2D;
    const Transform2D shifted =
        MultiplyTransform2D(Transform2D::Translation(RoundHalfDown(x), RoundHalfDown(y)), saved);
    for (int32_t i = 0; i < children.Count(); ++i)
    {
        Handle<GameObject> child(children.items.ItemAt(i).Slot(), true);
        queue.transform2D = shifted;
        child->Draw(queue);
    }
    queue.transform2D = saved;
}
} // namespace Game

Handle<Game::TabItem> CreateTabItem()
{
    return CreateObject<Game::TabItem>();
}

Handle<Game::TabItem> CastToTabItem(const Handle<>& object)
{
    return CheckedCast<Game::TabItem>(object);
}
