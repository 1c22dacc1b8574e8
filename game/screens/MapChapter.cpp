/*
 * Builds a chapter's map picture as a separate animation object, which Attach must put on a
 * screen, and draws a light over it whose strength follows lit. Update eases lightFade toward lit
 * at two units a second, so the light takes half a second to come or go. Draw makes it pulse.
 */
#include "game/screens/MapChapter.h"

#include "core/Maths.h"
#include "game/gui/ControlDraw.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/RenderQueue.h"

#include <algorithm>

namespace Game
{
MapChapter::MapChapter(int32_t chapter)
{
    Init(chapter);
}

void MapChapter::Init(int32_t chapter)
{
    PoolString name("data\\images\\map\\chapter_");
    name.Append(PoolString::FromInt(chapter));
    picture = CreateAnimationObject(name);
    picture->x = -171.0f;
    picture->y = 0.0f;
    picture->layer = 0;
    name.Append(PoolString("_light"));
    light = MakeAnimation(name.CStr());
    lightFade = 0.0f;
    lightTime = 0.0f;
    lit = false;
    layer = 2;
}

void MapChapter::Attach(Handle<> screen)
{
    if (auto* owner = dynamic_cast<GameScreen*>(screen.Get()))
        owner->AddObject(picture);
}

void MapChapter::Update(float dt)
{
    lightTime += dt;
    lightFade = std::clamp(lightFade + (lit ? 2.0f : -2.0f) * dt, 0.0f, 1.0f);
}

void MapChapter::Draw(RenderQueue& queue)
{
    if (!light.Get() || !light->resource)
        return;
    const BlendPreset* previous = queue.SelectedPreset();
    queue.SetBlendPreset(&BlendAdditive);
    // The sine swings the alpha between 0.4 and 0.6, scaled by lightFade.
    const float pulse = (mathSin(3.0f * lightTime) * 0.1f + 0.5f) * lightFade;
    light->Draw(queue, FloatPoint{-171.0f, 0.0f}, Color::WithAlpha(kWhite, pulse));
    // Restores the caller's blend so later draws are not additive.
    queue.SetBlendPreset(previous);
}
} // namespace Game

Handle<Game::MapChapter> CreateMapChapter(int32_t chapter)
{
    return CreateObject<Game::MapChapter>(chapter);
}
