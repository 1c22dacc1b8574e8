/*
 * Runs a screen-wide flash with its thunder. After the delay, the flash grows by 1.5 per second up
 * to 1 and is drawn additively as a blue-white rectangle whose alpha follows the flash curve. The
 * sound starts once the flash is full, or at once when not armed. When that sound stops, the
 * lightning takes itself off the level screen. Only the creator with a delay adds it to the
 * screen.
 */
#include "game/ambience/Lightning.h"

#include "engine/sound/SoundLib.h"
#include "game/app/Game.h"
#include "game/app/StartTables.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"

#include <algorithm>

namespace Game
{
Lightning::Lightning(float delaySeconds)
{
    Init(delaySeconds);
}

void Lightning::Init(float delaySeconds)
{
    flash = 0.0f;
    delay = delaySeconds;
    layer = 40;
    sound = SoundRef(GetSound(PoolString("lightning_strike")).Get());
    channel = ChannelRef();
    armed = true;
}

void Lightning::Update(float dt)
{
    if (delay > 0.0f)
    {
        delay -= dt;
        return;
    }
    // Init sets armed, so the sound waits for the full flash, about two thirds of a second after
    // the delay. Without a sound, an empty channel still stands so that removal can follow.
    if (channel.Get() == nullptr && (flash >= 1.0f || !armed))
        channel = sound ? sound->PlayAt(512.0f, false) : ChannelRef(new SoundChannel(nullptr));
    flash = std::clamp(flash + 1.5f * dt, 0.0f, 1.0f);
    // A channel without an engine sound counts as finished.
    if ((flash >= 1.0f || !armed) && channel.Get() != nullptr &&
        (channel->engineSound == nullptr || !sndIsPlaying(channel->engineSound)))
        if (auto* screen = gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->levelScreen.Get()) : nullptr)
        {
            const int32_t at = screen->objects.IndexOf(Handle<>::FromIndex(ownHandle));
            if (at >= 0)
                screen->RemoveObjectAt(at);
        }
}

void Lightning::Draw(RenderQueue& queue)
{
    if (flash <= 0.0f)
        return;
    queue.SetBlendPreset(&BlendAdditive);
    // The curve value scaled to 0..255 and clamped there.
    const int32_t alpha = std::clamp(int32_t(LightningFlashCurve.Evaluate(flash) * 255.0f), 0, 255);
    queue.DrawImageRect(nullptr, FloatRect{-171.0f, 0.0f, 1366.0f, 768.0f}, FloatRect{0.0f, 0.0f, 1.0f, 1.0f},
                        Color{{192, 192, 255, uint8_t(alpha)}});
    queue.Flush();
    queue.SetBlendPreset(nullptr);
}

// The shadow pass draws the same flash.
void Lightning::DrawShadow(RenderQueue& queue)
{
    Draw(queue);
}
} // namespace Game

Handle<Game::Lightning> CreateLightning()
{
    // Not added to any screen here, unlike the overload with a delay.
    return CreateObject<Game::Lightning>(0.0f);
}

Handle<Game::Lightning> CreateLightning(float delay)
{
    Handle<Game::Lightning> lightning = CreateObject<Game::Lightning>(delay);
    if (gGame != nullptr)
        if (auto* screen = dynamic_cast<Game::GameScreen*>(gGame->levelScreen.Get()))
            screen->AddObject(lightning);
    return lightning;
}
