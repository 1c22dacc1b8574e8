/*
 * A shore wave whose roll time comes from the wave image's clock, advanced at 1.5 times game time,
 * halved and folded modulo the placement's delay. During roll times 0 to 3, Draw pushes the wave
 * up to 15 pixels along its rotation, grows it from 75% to full size and fades the wave and its
 * foam in and out. Outside that window it draws nothing. Init picks the image pair from the editor
 * variant and starts each wave's clock at a random point within the placement's range, and
 * UpdateBounds sizes the wave by the placement's scale.
 */
#include "game/ambience/Wave.h"

#include "core/Maths.h"
#include "core/Random.h"
#include "game/level/ObjectJob.h"
#include "game/presentation/Curve.h"
#include "game/presentation/RenderQueue.h"
#include "game/screens/ScreenHelpers.h"
#include "game/types/Editor.h"

#include <cmath>

namespace Game
{
namespace
{
struct WaveImages
{
    const char* wave;
    const char* foam;
};

// Types 1 and 2 have their own image pairs; any other value, including the 0 used for a null
// editor record, falls back to the plain wave images.
WaveImages ImagesOf(int32_t type)
{
    switch (type)
    {
    case 1:
        return {"Data\\Images\\Objects\\wave_type1_1", "Data\\Images\\Objects\\wave_type1_2"};
    case 2:
        return {"Data\\Images\\Objects\\wave_type2_1", "Data\\Images\\Objects\\wave_type2_2"};
    default:
        return {"Data\\Images\\Objects\\wave", "Data\\Images\\Objects\\wave2"};
    }
}

uint8_t AlphaByte(float f)
{
    // The input is clamped to 0..1 before scaling, so 0.5 gives trunc(127.5) = 127, and values
    // outside the range saturate at 0 or 255.
    return uint8_t(std::trunc(std::fmin(std::fmax(f, 0.0f), 1.0f) * 255.0f));
}
} // namespace

Wave::Wave(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Wave::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    editorRecord = editor;
    placementRecord = placement;
    const WaveImages images = ImagesOf(editor != nullptr ? editor->variant : 0);
    waveImage = ImageOrBlank(images.wave);
    foamImage = ImageOrBlank(images.foam);
    if (placement != nullptr)
    {
        x = float(placement->x);
        y = float(placement->y);
    }
    // Waves of one period do not roll in step.
    const float start = RandomFloat(0.0f, placement != nullptr ? placement->range : 0.0f);
    if (waveImage.Get() != nullptr)
        waveImage->elapsed = start;
    timeScale = 1.5f;
}

void Wave::Update(float dt)
{
    if (waveImage.Get() != nullptr)
        waveImage->Advance(timeScale * dt);
}

void Wave::UpdateBounds()
{
    const AnimationResource* resource = waveImage.Get() != nullptr ? waveImage->resource.Get() : nullptr;
    if (placementRecord == nullptr || resource == nullptr)
        return;
    const float scale = placementRecord->size;
    // Example: a 100-pixel-wide image at size 0.5 gives width 50, and x moves by (100 - 50) / 2 =
    // 25.
    width = resource->realWidth * scale;
    height = resource->realHeight * scale;
    // Scaled about the image's centre.
    x = float(placementRecord->x) + (resource->realWidth - width) * 0.5f;
    y = float(placementRecord->y) + (resource->realHeight - height) * 0.5f;
}

double Wave::RollTime() const
{
    const double period = placementRecord != nullptr ? double(placementRecord->delay) : 0.0;
    // No period, no roll: fmod would give NaN.
    if (!(period > 0.0) || waveImage.Get() == nullptr)
        return -1.0;
    // Elapsed is halved, so with timeScale 1.5 the roll advances 0.75 per game second; with period
    // 8 and elapsed 20 the roll time is fmod(10, 8) = 2.
    return std::fmod(double(waveImage->elapsed) * 0.5, period);
}

void Wave::Draw(RenderQueue& queue)
{
    const double t = RollTime();
    // Only the first 3 units of each period are drawn; a negative roll time means there is no
    // period or no image.
    if (t < 0.0 || t > 3.0 || placementRecord == nullptr)
        return;
    const float a = placementRecord->rotation;
    const float u = float(t / 3.0);
    // e eases out from 0 to 1 along a quarter sine with both endpoints pinned exactly, so at u = 1
    // the push is (15·sin a, -15·cos a), which is 15 pixels toward -y when a is 0.
    const float e = u == 0.0f ? 0.0f : u == 1.0f ? 1.0f : mathSin(u * kPi / 2.0f);
    const FloatPoint push{15.0f * e * mathSin(a), -15.0f * e * mathCos(a)};
    // g runs from 0.75 to 1 and the rect is recentred: at g 0.75 a 100-wide wave is drawn 75 wide
    // and starts 12.5 further along x.
    const float g = 0.75f + 0.25f * EaseInOutSine(u);
    const FloatRect rect{x + push.x + width * (1.0f - g) / 2.0f, y + push.y + height * (1.0f - g) / 2.0f, width * g,
                         height * g};
    float alpha = 1.0f;
    // Alpha eases in over roll times 0 to 2 and then blends from 1 down to 0 over 2 to 3; at
    // exactly 2 it stays 1.
    if (t < 2.0)
        alpha = EaseInOutSine(float(t / 2.0));
    else if (t > 2.0)
        alpha = BlendEaseInOutSine(CurveKey{1.0f, 0.0f, -1}, CurveKey{0.0f, 1.0f, -1}, float(t - 2.0));
    // foam stays 1 until 1.5 and then eases to 0 by 3, and the foam image is drawn at (1 -
    // foam)·alpha, so it only shows from 1.5 onward.
    const float foam = t <= 1.5 ? 1.0f : 1.0f - EaseInOutSine(float((t - 1.5) / 1.5));
    const FloatPoint pivot{0.5f, 0.5f};
    if (foamImage.Get() != nullptr)
        foamImage->DrawScaled(queue, rect, a, pivot, Color{{255, 255, 255, AlphaByte((1.0f - foam) * alpha)}});
    if (waveImage.Get() != nullptr)
        waveImage->DrawScaled(queue, rect, a, pivot, Color{{255, 255, 255, AlphaByte(alpha)}});
}

void Wave::DrawBounds(RenderQueue& queue, const Color& colour, float lineWidth)
{
    // Without a placement the frame is drawn unrotated.
    const float angle = placementRecord != nullptr ? placementRecord->rotation : 0.0f;
    queue.DrawRotatedRectFrame(angle, FloatRect{x, y, width, height}, FloatPoint{0.5f, 0.5f}, colour, lineWidth);
}
} // namespace Game

Handle<Game::Wave> CreateWave(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Wave>(editorRecord, placement);
}
