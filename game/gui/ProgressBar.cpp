/*
 * Draws a horizontal fill from five images loaded from one folder: a left cap, a mirrored right
 * cap, the empty track, and the fill cut from the full image's texture. The fill has a one-pixel
 * partial column as its moving edge. Update eases fadeAlpha toward the shown flag and captionBlend
 * toward "in progress", and it advances the caption pulse once the bar is full. SetValue clamps
 * the input; Draw reads value and the blends.
 */
#include "game/gui/ProgressBar.h"

#include "game/app/Game.h"
#include "game/gui/ControlDraw.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"

#include <cmath>

namespace Game
{
ProgressBar::ProgressBar(const char* folder, uint8_t isShown)
{
    Init(folder, isShown);
}

void ProgressBar::Init(const char* folder, uint8_t isShown)
{
    PoolString path(folder);
    // Adds a trailing backslash only when it is missing, so "folder" and "folder\" load the same
    // images.
    if (path.Length() == 0 || path.CStr()[path.Length() - 1] != '\\')
        path.Append(PoolString("\\"));
    const auto make = [&](const char* name) { return CreateNamedAnimation(PoolString::Concat(path, PoolString(name))); };
    sideEmptyImage = make("progress_bar_side_empty");
    sideFullImage = make("progress_bar_side_full");
    shineImage = make("progress_bar_shine");
    emptyImage = make("progress_bar_empty");
    fullImage = make("progress_bar_full");
    captionBlend = 0.0f;
    value = 0.0f;
    shown = isShown != 0;
    fadeAlpha = shown ? 1.0f : 0.0f;
    x = 0.0f;
    y = 0.0f;
    // Two caps plus the track; the height is the track's height.
    width = 2.0f * FrameW(sideEmptyImage) + FrameW(emptyImage);
    height = FrameH(emptyImage);
    showCaption = false;
    promptWhenFull = false;
    pulsePhase = 0.0f;
}

void ProgressBar::SetValue(float v)
{
    value = v > 1.0f ? 1.0f : (v < 0.0f ? 0.0f : v);
}

void ProgressBar::Update(float dt)
{
    Control::Update(dt);
    // The pulse advances only while the caption shows and the bar is full.
    if (showCaption && value >= 1.0f)
        pulsePhase += 6.0f * dt;
    // At 6 per second, a full fade in or out takes about 0.17 s.
    fadeAlpha = StepToward(fadeAlpha, shown, 6.0f * dt);
    // Heads toward 1 only when value is strictly between 0 and 1, so the "loading" caption fades
    // out at both ends.
    captionBlend = StepToward(captionBlend, 0.0f < value && value < 1.0f, 3.0f * dt);
}

void ProgressBar::Draw(RenderQueue& queue)
{
    Control::Draw(queue);
    const Color colour = Color::WithAlpha(kWhite, fadeAlpha);
    // The left cap turns full with any progress; the right cap turns full only at exactly 1.
    const Handle<Animation>& leftCap = value == 0.0f ? sideEmptyImage : sideFullImage;
    const Handle<Animation>& rightCap = value == 1.0f ? sideFullImage : sideEmptyImage;
    const float capW = FrameW(leftCap);
    leftCap->Draw(queue, FloatPoint(x, y), colour);
    rightCap->mirrorX = 1;
    rightCap->Draw(queue, FloatPoint(x + width - FrameW(rightCap), y), colour);
    rightCap->mirrorX = 0;
    emptyImage->Draw(queue, FloatPoint(x + capW, y), colour);

    const FloatRect full = FrameOf(fullImage);
    // Example: full width 200 at value 0.374 gives filled 74.8. Columns 0 to 73 are drawn opaque,
    // and column 74 is drawn at 0.8 times fadeAlpha.
    const float filled = full.width * value;
    const float columns = std::floor(filled);
    FloatRect texture;
    ImageTableRef page = fullImage->resource ? fullImage->resource->GetFrameTexture(texture) : ImageTableRef();
    // Converts screen pixels along the fill into texture width, so the cut matches the part of the
    // image shown.
    const float texPerPixel = full.width > 0.0f ? texture.width / full.width : 0.0f;
    if (value > 0.0f && columns > 0.0f)
        queue.DrawImageRect(page.Get(), FloatRect{x + capW, y + full.y, columns, full.height},
                            FloatRect{texture.x, texture.y, texPerPixel * columns, texture.height}, colour);
    if (value < 1.0f)
    {
        // The next column, as opaque as the fill covers it: the edge moves by fractions of a pixel.
        const Color edge = Color::WithAlpha(kWhite, (filled - columns) * fadeAlpha);
        queue.SetBlendPreset(nullptr);
        queue.DrawImageRect(page.Get(), FloatRect{x + capW + columns, y + full.y, 1.0f, full.height},
                            FloatRect{texture.x + texPerPixel * columns, texture.y, texPerPixel, texture.height},
                            edge);
    }
    if (!showCaption || gGame == nullptr)
        return;
    const FontRef font(GetFont(PoolString("Data\\Fonts\\condara18bold.font")).Get());
    // Shows "any key" once full with promptWhenFull set, pulsing with the sine of pulsePhase;
    // otherwise it shows "loading" at captionBlend.
    const bool prompt = promptWhenFull && value >= 1.0f;
    const PoolWString caption = gGame->strings.GetText(PoolString(prompt ? "any key" : "loading"));
    Handle<FormattedText> layout = LayOutLine(caption, font);
    if (layout.Get() == nullptr)
        return;
    const float alpha = prompt ? (mathSin(pulsePhase) + 1.0f) / 2.0f * fadeAlpha : captionBlend * fadeAlpha;
    // Centred over the track horizontally and over the cap's height vertically, truncated to whole
    // pixels.
    const int32_t tx = int32_t(x + capW + (full.width - float(layout->width)) / 2.0f);
    const int32_t ty = int32_t(y + (FrameH(leftCap) - float(layout->height)) / 2.0f);
    queue.DrawTextAt(layout, IntPoint{tx, ty}, Color::WithAlpha(kBlack, alpha));
}
} // namespace Game

Handle<Game::ProgressBar> CreateProgressBar(const char* folder, uint8_t shown)
{
    return CreateObject<Game::ProgressBar>(folder, shown);
}
