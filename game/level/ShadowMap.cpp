/*
 * Keeps a 64x64 render target that is refilled with lights or fog and then stretched over the
 * screen with inverse-alpha blending. RenderToTarget clears the target and draws into it under a
 * squeezed transform, then restores the queue's transform and target. Draw shows whatever
 * RenderToTarget last drew and restores the texture and blend preset it changed.
 */
#include "game/level/ShadowMap.h"

#include "core/Random.h"
#include "engine/render/Graphics.h"
#include "game/app/Game.h"
#include "game/level/Level.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/LevelViews.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/RenderQueue.h"

#include <algorithm>
#include <cmath>

namespace Game
{
namespace
{
Color Argb(uint32_t v)
{
    // Splits an ARGB word into the colour's bytes, alpha last.
    return Color{{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24)}};
}

float Between(float a, float b)
{
    return RandomFloat(a, b);
}
} // namespace

ShadowMap::ShadowMap(int32_t fogSwitch, float percent)
{
    Init(fogSwitch, percent);
}

void ShadowMap::Init(int32_t fogSwitch, float percent)
{
    fog = fogSwitch;
    // The percentage is clamped and scaled to 0..1: 40 gives 0.4, 150 gives 1.
    strength = percent < 0.0f ? 0.0f : percent > 100.0f ? 1.0f : percent / 100.0f;
    target = CreateRenderTargetImage(64, 64);
    if (fog != 0)
    {
        fogImage = CreateNamedAnimation(PoolString("Data\\Images\\Particles\\fog"));
        // Column by column: 11 columns of 8 puffs.
        for (int32_t gx = 0; gx < 1024; gx += 100)
            for (int32_t gy = 0; gy < 768; gy += 100)
            {
                // Each puff is jittered up to 50 pixels from its grid point and is 200 to 300
                // pixels across. It circles at a radius of 100 to 200 pixels, turning 0.1 to 0.25
                // radians per second.
                FogItem puff;
                const float dx = Between(-50.0f, 50.0f);
                const float dy = Between(-50.0f, 50.0f);
                const float size = Between(400.0f, 600.0f) * 0.5f;
                puff.radius = Between(100.0f, 200.0f);
                puff.angularSpeed = Between(0.1f, 0.25f);
                puff.x = float(gx) + dx;
                puff.y = float(gy) + dy;
                puff.width = puff.height = size;
                puffs.Append(puff);
            }
    }
    x = 0.0f;
    y = 0.0f;
    width = 1024.0f;
    height = 768.0f;
    // A puff's angle is its speed times this time. Starting at 1000 rather than 0 gives each puff
    // a different first angle instead of all puffs starting at 0.
    time = 1000.0f;
    layer = 30;
}

Matrix4 ShadowMap::TargetTransform(const Matrix4& kept)
{
    Matrix4 squeeze = MultiplyMatrix4(Matrix4::TranslationXYZ(-0.5f, -0.5f, 0.0f), Matrix4::ScaleXYZ(0.75f, 1.0f, 1.0f));
    squeeze = MultiplyMatrix4(squeeze, Matrix4::TranslationXYZ(0.5f - 0.125f, 0.5f, 0.0f));
    return MultiplyMatrix4(kept, squeeze);
}

void ShadowMap::Update(float dt)
{
    time += dt;
}

void ShadowMap::RenderToTarget(RenderQueue& queue)
{
    if (target.Get() == nullptr)
        return;
    queue.SetRenderTarget(target.Get());
    // The squeeze follows the world matrix, in its -1..1 square: the scale about (0.5, 0.5) and the
    // shift of -0.125 make a scale by 0.75 about the centre, so the 1024-wide playfield takes the
    // middle three quarters of the target, the share it has of the 1366-wide strip the layer is
    // drawn over. Taken in playfield pixels instead, the same numbers would leave the light 171
    // pixels left of what gives it.
    const Matrix4 kept = queue.StoredTransform();
    queue.SetTransform(TargetTransform(kept));
    const Color white{{255, 255, 255, 255}};
    if (fog != 0)
    {
        // The target is cleared white with alpha (1 - strength) * 255, so strength 0.4 leaves
        // alpha 153 before the puffs are added.
        const uint32_t clear = uint32_t(int32_t((1.0f - strength) * 255.0f)) << 24 | 0x00FFFFFFu;
        grClear(target->renderTarget, &clear);
        queue.SetBlendPreset(&BlendAdditive);
        const Color tint = Argb(0xF0FFF0C8u);
        for (int32_t i = 0; i < puffs.Count(); ++i)
        {
            const FogItem& puff = puffs.At(i);
            const float angle = puff.angularSpeed * time;
            // Each puff's centre circles its start point, while its image spins at twice that
            // angle.
            const FloatRect rect{puff.x - puff.width / 2 + puff.radius * mathSin(angle),
                                 puff.y - puff.height / 2 + puff.radius * std::cos(angle), puff.width, puff.height};
            if (fogImage.Slot() > 0)
                fogImage->DrawScaled(queue, rect, 2.0f * angle, FloatPoint{0.5f, 0.5f}, tint);
        }
        auto* level = gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr;
        auto* view = level != nullptr ? dynamic_cast<Metadata::Level*>(level->metadata.Get()) : nullptr;
        if (view != nullptr)
        {
            Handle<Metadata::Weather> weather = view->GetWeather();
            for (int32_t i = 0; i < weather->native->FogControlers.Count(); ++i)
            {
                Handle<Metadata::FogControler> controler = weather->GetFogControler(i);
                Handle<Animation> picture = controler->GetAnimation();
                const float range = float(controler->native->Range);
                if (picture.Slot() > 0)
                    picture->DrawScaled(queue, FloatRect{-range, -range, 2 * range, 2 * range}, 0.0f,
                                        FloatPoint{0.5f, 0.5f}, white);
            }
        }
    }
    else
    {
        const uint32_t clear = 0x08010206u;
        grClear(target->renderTarget, &clear);
        queue.SetBlendPreset(&BlendAdditive);
        if (gGame != nullptr)
            if (auto* screen = dynamic_cast<GameScreen*>(gGame->levelScreen.Get()))
                for (int32_t i = 0; i < screen->objects.Count(); ++i)
                {
                    GameObject* object = screen->ObjectAt(i);
                    // Only objects flagged as updated draw their lights into the night layer.
                    if (object->updated)
                        object->DrawShadow(queue);
                }
    }
    // The transform and target are put back so the level's own drawing lands on the screen
    // unsqueezed.
    queue.SetTransform(kept);
    queue.SetRenderTarget(nullptr);
}

void ShadowMap::Draw(RenderQueue& queue)
{
    if (target.Get() == nullptr)
        return;
    // The texture and preset are saved so the caller's drawing state survives the blit.
    ImageRef previous = queue.GetTexture();
    const BlendPreset* preset = queue.SelectedPreset();
    queue.SetBlendPreset(&BlendInverseAlpha);
    // 1366 - 1024 = 342, and half of that is 171, so the strip starts 171 pixels left of the
    // playfield and centres it.
    queue.DrawImageRect(target.Get(), FloatRect{-171.0f, 0.0f, 1366.0f, 768.0f}, FloatRect{0.0f, 0.0f, 1.0f, 1.0f},
                        Argb(fog != 0 ? 0xFFFFFFFFu : 0xFFFFFFF0u));
    queue.SetTexture(previous.Get());
    queue.SetBlendPreset(preset);
}
} // namespace Game

Handle<Game::ShadowMap> CreateShadowMap(int32_t fog, float strength)
{
    return CreateObject<Game::ShadowMap>(fog, strength);
}
