/*
 * Loads, gates and draws one shop item card. Init loads the nine images and sizes the card from
 * the selected frame. The input overrides pass events on only while the card is enabled, and
 * Update lifts a druid card above its base line. Draw shows either the inactive look with a lock
 * and an availability line, or the normal look cross-faded with the selected look, then the
 * caption, the overlays and a druid info panel. ShopEffectiveLevel and CurrentLevelNumber give the
 * level that availableLevel is compared with.
 */
#include "game/hud/ShopButton.h"

#include "core/Maths.h"
#include "game/app/Game.h"
#include "game/gui/ControlDraw.h"
#include "game/level/Level.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"


namespace Game
{
namespace
{
constexpr const char* kShopImages = "data\\images\\gui\\shop\\";

Handle<Animation> ShopImage(const char* name)
{
    // The name is appended to the shop image folder, so "item_lock" is looked up under that
    // folder.
    return CreateNamedAnimation(PoolString::Concat(PoolString(kShopImages), PoolString(name)));
}

FloatRect Rounded(float x, float y, float w, float h)
{
    // Each value is rounded on its own, so width and height are rounded apart from the origin.
    return FloatRect{RoundHalfDown(x), RoundHalfDown(y), RoundHalfDown(w), RoundHalfDown(h)};
}

PoolWString Text(const char* key)
{
    // With no game object the text is empty.
    return gGame ? gGame->strings.GetText(PoolString(key)) : PoolWString();
}
} // namespace

int32_t ShopEffectiveLevel(int32_t levelNumber)
{
    // Example: 12 gives 12 and 40 gives 40, but 41 gives 10 and 45 gives 50. The value drops after
    // 40 and then climbs in steps of ten.
    return levelNumber > 40 ? (levelNumber - 40) * 10 : levelNumber;
}

int32_t CurrentLevelNumber()
{
    // With no game, no level screen, or a screen that is not a Level, the result is 0, which
    // ShopEffectiveLevel keeps at 0.
    const auto* level = gGame ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr;
    return level ? level->levelNumber : 0;
}

ShopButton::ShopButton()
{
    Init();
}

void ShopButton::Init()
{
    cornerInactive = ShopImage("item_corner_inactive");
    backgroundInactive = ShopImage("item_background_inactive");
    lockImage = ShopImage("item_lock");
    cornerNormal = ShopImage("item_corner_normal");
    backgroundNormal = ShopImage("item_background_normal");
    cornerSelected = ShopImage("item_corner_selected");
    backgroundSelected = ShopImage("item_background_selected");
    frameSelected = ShopImage("item_frame_selected");
    druidTextBack = ShopImage("druid_text_back");
    // The card takes the selected frame's size; the catalogue measures a fresh card this way to
    // lay out its grid.
    frameWidth = FrameW(frameSelected);
    frameHeight = FrameH(frameSelected);
    width = frameWidth;
    height = frameHeight;
    isDruidItem = false;
}

// A card that is not enabled takes no input at all.
void ShopButton::OnMouseUp(const FloatPoint& point, int32_t button)
{
    if (enabled)
        Button::OnMouseUp(point, button);
}

void ShopButton::OnMouseHover(const FloatPoint& point)
{
    // Hover goes straight to Control, skipping Button's own hover handling.
    if (enabled)
        Control::OnMouseHover(point);
}

void ShopButton::OnMouseEnter()
{
    if (enabled)
        Button::OnMouseEnter();
}

void ShopButton::OnMouseLeave()
{
    if (enabled)
        Button::OnMouseLeave();
}

void ShopButton::Update(float dt)
{
    Button::Update(dt);
    // The lift applies only while the card is enabled; a disabled card leaves y as it stands.
    if (isDruidItem && enabled)
        y = baseY - 75.0f;
}

void ShopButton::DrawLook(RenderQueue& queue, const Handle<Animation>& corner, const Handle<Animation>& background,
                          bool centre, Color colour)
{
    // Corners keep their image size and edges stretch between them. Example: W 200 with cw 20
    // gives top and bottom edges 160 wide, starting at X + 20.
    const float cw = FrameW(corner), ch = FrameH(corner);
    const float bw = FrameW(background), bh = FrameH(background);
    const float X = x, Y = y, W = width, H = height;
    const FloatPoint mid{0.5f, 0.5f};
    // The centre is filled first, so the edges and corners paint over it.
    if (centre)
        background->DrawScaled(queue, Rounded(X + cw, Y + ch, W - 2 * cw, H - 2 * ch), 0.0f, mid, colour);
    // Rotations run -90°, 0°, 180° and 90° for the top-left, top-right, bottom-left and
    // bottom-right corners, all turned about each corner's middle.
    corner->DrawScaled(queue, Rounded(X, Y, cw, ch), -kHalfPi, mid, colour);
    corner->DrawScaled(queue, Rounded(X + W - cw, Y, cw, ch), 0.0f, mid, colour);
    corner->DrawScaled(queue, Rounded(X, Y + H - ch, cw, ch), kPi, mid, colour);
    corner->DrawScaled(queue, Rounded(X + W - cw, Y + H - ch, cw, ch), kHalfPi, mid, colour);
    background->DrawScaled(queue, Rounded(X + cw, Y, W - 2 * cw, bh), 0.0f, mid, colour);
    background->DrawScaled(queue, Rounded(X + cw, Y + H - bh, W - 2 * cw, bh), 0.0f, mid, colour);
    background->DrawScaled(queue, Rounded(X + W - bw, Y + ch, bw, H - 2 * ch), 0.0f, mid, colour);
    background->DrawScaled(queue, Rounded(X, Y + ch, bw, H - 2 * ch), 0.0f, mid, colour);
}

PoolWString ShopButton::AvailabilityLine() const
{
    // Example: availableLevel 10 in level 12 is already reached, so a card that is still locked
    // says it cannot be bought now. availableLevel 15 instead reads the "available" text, then 15,
    // then the level text.
    if (availableLevel <= ShopEffectiveLevel(CurrentLevelNumber()))
        return Text("shop not available now info");
    PoolWString line = Text("shop available info");
    line.Append(PoolWString(u" "));
    line.Append(PoolWString::FromInt(availableLevel));
    line.Append(PoolWString(u" "));
    line.Append(Text("shop available level"));
    return line;
}

void ShopButton::Draw(RenderQueue& queue)
{
    if (!enabled)
    {
        DrawLook(queue, cornerInactive, backgroundInactive, true, kWhite);
        const float lw = FrameW(lockImage), lh = FrameH(lockImage);
        lockImage->Draw(queue,
                        FloatPoint{RoundHalfDown(x + (width - lw) / 2), RoundHalfDown(y + (height - lh) / 2 - 20)},
                        kWhite);
        const PoolWString line = AvailabilityLine();
        const FontRef font(GetFont(PoolString("Data\\Fonts\\condara18bold.font")).Get());
        if (Handle<FormattedText> text = LayOutLine(line, font); text.Get())
            queue.DrawText(text,
                           FloatPoint{RoundHalfDown(x + (width - float(text->width)) / 2), RoundHalfDown(y + height - 30)},
                           Color{{173, 177, 169, 255}});
        return;
    }

    // The normal look fades out as the selected look fades in. Example: overBlend 0.25 draws
    // normal at alpha 0.75 and selected at 0.25.
    DrawLook(queue, cornerNormal, backgroundNormal, true, ScaleAlpha(kWhite, 1.0f - overBlend));
    // While hovered with overBlend still 0, the selected images are drawn fully transparent.
    if (hovered || overBlend > 0.0f)
    {
        const Color colour = ScaleAlpha(kWhite, overBlend);
        frameSelected->Draw(queue, FloatPoint{x, y}, colour);
        DrawLook(queue, cornerSelected, backgroundSelected, false, colour);
    }
    // The caption is centred with integer maths on the truncated card position and size.
    if (text.Length() > 0)
        if (Handle<FormattedText> caption = LayOutLine(text, DefaultFont()); caption.Get())
            queue.DrawTextAt(caption,
                             IntPoint{int32_t(x) + (int32_t(width) - caption->width) / 2,
                                      int32_t(y) + (int32_t(height) - caption->height) / 2},
                             kBlack);
    // Overlays are drawn from the card's top-left, so their own positions are offsets within the
    // card.
    for (int32_t i = 0; i < overlays.Count(); ++i)
        overlays.ItemAt(i)->Draw(queue, FloatPoint{x, y});
    if (isDruidItem)
    {
        // The panel stands at y 410 however high the card stands.
        const float pw = FrameW(druidTextBack), ph = FrameH(druidTextBack);
        // The panel is centred on the card horizontally, and its text wraps 40 narrower than the
        // panel.
        const float px = x + (width - pw) / 2;
        druidTextBack->Draw(queue, FloatPoint{px, 410.0f}, kWhite);
        Handle<FormattedText> info =
            CreateWrappedFormattedText(Text("shop druid hut info"), DefaultFont(), int32_t(pw) - 40);
        if (info.Get())
            queue.DrawTextAt(info,
                             IntPoint{int32_t(px) + (int32_t(pw) - info->width) / 2,
                                      410 + (int32_t(ph) - info->height) / 2},
                             kBlack);
    }
}
} // namespace Game

Handle<Game::ShopButton> CreateShopButton()
{
    return CreateObject<Game::ShopButton>();
}
