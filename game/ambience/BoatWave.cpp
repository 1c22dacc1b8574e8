/*
 * Draws the V-shaped wake as two mirrored arms, each with two ripples half a cycle apart. Update
 * moves the wake's strength toward 1 while the owner keeps it active and toward 0 otherwise, and
 * advances a phase. Draw samples the start tables' fade, spread and scale curves at that phase to
 * place, size and tint each ripple.
 */
#include "game/ambience/BoatWave.h"

#include "game/app/StartTables.h"
#include "game/level/ObjectJob.h"
#include "game/presentation/RenderQueue.h"

#include <algorithm>
#include <cmath>

namespace Game
{
BoatWave::BoatWave(float phase)
{
    Init(phase);
}

void BoatWave::Init(float start)
{
    layer = -3;
    wideImage = ImageOrBlank("data\\images\\objects\\boat_wave");
    narrowImage = ImageOrBlank("data\\images\\objects\\boat_wave_2");
    phase = start;
    x = y = 0.0f;
    width = height = 50.0f;
    imageType = 1;
    heading = 0.0f;
    fade = 0.0f;
    active = false;
}

void BoatWave::Update(float dt)
{
    // Fade changes by dt/1.25, so a full rise or fall takes 1.25 s, and the phase moves at half
    // that rate, one ripple cycle per 2.5 s. With dt 0.5, fade goes from 0 to 0.4 and the phase
    // rises by 0.2.
    const float d = dt / 1.25f;
    fade = std::clamp(active ? fade + d : fade - d, 0.0f, 1.0f);
    // Once the wake has fully faded, the phase is held at 0, so the next wake starts its ripples
    // from the start of the curves.
    if (!active && fade == 0.0f)
        phase = 0.0f;
    else
        phase += d * 0.5f;
}

void BoatWave::Draw(RenderQueue& queue)
{
    // A wake of no strength shows nothing (and the start tables' curves may not be built yet).
    if (phase < 0.0f || fade <= 0.0f || BoatWaveFadeCurve.keys.Count() == 0 || BoatWaveSpreadCurve.keys.Count() == 0 ||
        BoatWaveScaleCurve.keys.Count() == 0)
        return;
    Animation* arm = imageType == 1 ? wideImage.Get() : narrowImage.Get();
    if (arm == nullptr)
        return;
    const float armWidth = imageType == 1 ? 30.0f : 10.0f;
    const Transform2D saved = queue.transform2D;
    const float a1 = BoatWaveFadeCurve.Evaluate(std::fmod(phase, 1.0f)) * fade;
    // The second ripple samples the curve half a cycle later and at half strength. Phase 1.3 gives
    // u 0.3 for the first ripple and 0.8 for the second.
    const float a2 = BoatWaveFadeCurve.Evaluate(std::fmod(phase + 0.5f, 1.0f)) * fade * 0.5f;
    const float shiftX = heading > 3.14159265f ? 25.0f : 0.0f;
    const float shiftY = heading > 3.14159265f ? -25.0f : 0.0f;
    arm->mirrorX = 0;
    const auto ripple = [&](bool left, float u, float alpha) {
        const float spread = BoatWaveSpreadCurve.Evaluate(u);
        const float scale = BoatWaveScaleCurve.Evaluate(u);
        const FloatPoint anchor{left ? x + 0.75f * width : x + 0.25f * width, y};
        const float theta = left ? heading - 0.25f : heading + 0.25f;
        const float ox = left ? spread * armWidth + 15.0f + shiftX : 7.0f - spread * armWidth;
        const float oy = (spread - 1.0f) * armWidth + (left ? shiftY : 0.0f);
        // The chain moves the anchor to the origin, applies the curve's scale, the arm offset, a
        // fixed doubling and the turn, moves back, and is then combined with the saved transform.
        // This makes each ripple grow and turn about its anchor point.
        Transform2D t = Transform2D::Translation(-anchor.x, -anchor.y);
        t = Transform2D::Multiply(t, Transform2D::Scale(scale));
        t = Transform2D::Multiply(t, Transform2D::Translation(ox, oy));
        t = Transform2D::Multiply(t, Transform2D::Scale(2.0f));
        t = Transform2D::Multiply(t, Transform2D::Rotation(theta));
        t = Transform2D::Multiply(t, Transform2D::Translation(anchor.x, anchor.y));
        queue.transform2D = Transform2D::Multiply(t, saved);
        arm->Draw(queue, FloatPoint{x, y}, Color{{255, 255, 255, uint8_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)}});
    };
    ripple(true, std::fmod(phase, 1.0f), a1);
    ripple(true, std::fmod(phase + 0.5f, 1.0f), a2);
    arm->mirrorX = 1;
    ripple(false, std::fmod(phase, 1.0f), a1);
    ripple(false, std::fmod(phase + 0.5f, 1.0f), a2);
    queue.transform2D = saved;
}
} // namespace Game

Handle<Game::BoatWave> CreateBoatWave(float phase)
{
    return CreateObject<Game::BoatWave>(phase);
}
