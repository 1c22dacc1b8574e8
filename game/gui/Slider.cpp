/*
 * Maps the pointer's x onto a value from 0 to 1 and draws it as end caps, a track whose left part
 * shows the full image, and an indicator at the fill's end. Each press and each move sets the
 * value and calls onChange with the slider's own handle; only a press plays the click. Update
 * eases the indicator's hover glow toward the hovered flag.
 */
#include "game/gui/Slider.h"

#include "game/gui/Button.h"
#include "game/gui/ControlDraw.h"
#include "game/presentation/RenderQueue.h"

namespace Game
{
Slider::Slider(float startValue, const char* folder)
{
    Init(startValue, folder);
}

void Slider::Init(float startValue, const char* folder)
{
    // An out-of-range start is replaced by 0, not clamped: 1.5 becomes 0.
    value = 0.0f <= startValue && startValue <= 1.0f ? startValue : 0.0f;
    LoadImages(folder);
    hittable = true;
    hovered = false;
    hoverBlend = 0.0f;
    clickSound = ButtonClickSound();
    onChange = Callback();
}

void Slider::LoadImages(const char* folder)
{
    PoolString path(folder);
    if (path.Length() == 0 || path.CStr()[path.Length() - 1] != '\\')
        path.Append(PoolString("\\"));
    const auto make = [&](const char* name) { return CreateNamedAnimation(PoolString::Concat(path, PoolString(name))); };
    beginImage = make("slider_begin");
    endImage = make("slider_end");
    emptyImage = make("slider_empty");
    fullImage = make("slider_full");
    indicatorImage = make("indicator");
    indicatorOverImage = make("indicator_over");
    x = 0.0f;
    y = 0.0f;
    // The track plus both caps; the height is the indicator's height.
    width = FrameW(emptyImage) + FrameW(beginImage) + FrameW(endImage);
    height = FrameH(indicatorImage);
}

void Slider::SetFromPoint(const FloatPoint& point)
{
    const float px = point.x;
    // Left of the track gives 0 and right of it gives 1; in between, the distance is divided by
    // the full image's width. Example: x 0, caps 10 wide and a full image 100 wide give 0.5 at px
    // 60.
    if (px < x + FrameW(beginImage))
        value = 0.0f;
    else if (px > x + width - FrameW(endImage))
        value = 1.0f;
    else
        value = (px - (x + FrameW(beginImage))) / FrameW(fullImage);
    // Fires on every call, even when the value did not change.
    onChange.Invoke(Handle<>::FromIndex(ownHandle));
}

void Slider::OnMouseDown(const FloatPoint& point, int32_t)
{
    SetFromPoint(point);
    if (clickSound)
        clickSound->Play(false);
}

void Slider::OnMouseMove(const FloatPoint& point, int32_t)
{
    SetFromPoint(point);
}

void Slider::OnMouseEnter()
{
    hovered = true;
}

void Slider::OnMouseLeave()
{
    hovered = false;
}

void Slider::Update(float dt)
{
    // At 6 per second, the glow takes about 0.17 s to come up or go away.
    hoverBlend = StepToward(hoverBlend, hovered, 6.0f * dt);
}

void Slider::Draw(RenderQueue& queue)
{
    const float beginW = FrameW(beginImage);
    const float fullW = FrameW(fullImage);
    const float emptyH = FrameH(emptyImage);
    beginImage->Draw(queue, FloatPoint(RoundHalfDown(x), RoundHalfDown(y)), kWhite);
    endImage->Draw(queue, FloatPoint(RoundHalfDown(x + width - FrameW(endImage)), RoundHalfDown(y)), kWhite);
    const float ty = RoundHalfDown(y + height / 2.0f - RoundHalfDown(emptyH / 2.0f));
    emptyImage->Draw(queue, FloatPoint(RoundHalfDown(x + beginW), ty), kWhite);
    // The fill width in whole pixels. The texture rect is cut to the same fraction, so the visible
    // part of the full image keeps its scale.
    const float filled = RoundHalfDown(fullW * value);
    FloatRect texture;
    if (fullImage->resource && filled > 0.0f)
    {
        // The left part of the full track's frame, cut from its texture.
        ImageTableRef image = fullImage->resource->GetFrameTexture(texture);
        const FloatRect f = FrameOf(fullImage);
        if (f.width > 0.0f)
            texture.width = texture.width * filled / f.width;
        const FloatRect dest{RoundHalfDown(x + beginW), RoundHalfDown(ty + (emptyH - f.height) / 2.0f), filled,
                             f.height};
        queue.DrawImageRect(image.Get(), dest, texture, kWhite);
    }
    // Centres the indicator on the fill's end, then moves it 4 more pixels left.
    const float ix = RoundHalfDown(x + beginW + filled - FrameW(indicatorImage) / 2.0f - 4.0f);
    const float iy = RoundHalfDown(y + height / 2.0f - RoundHalfDown(FrameH(indicatorImage) / 2.0f));
    indicatorImage->Draw(queue, FloatPoint(ix, iy), kWhite);
    // The glow is drawn over the indicator with hoverBlend as its alpha.
    indicatorOverImage->Draw(queue, FloatPoint(ix, iy), ScaleAlpha(kWhite, hoverBlend));
}
} // namespace Game

Handle<Game::Slider> CreateSlider(float startValue, const char* folder)
{
    return CreateObject<Game::Slider>(startValue, folder);
}
