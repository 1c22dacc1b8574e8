#include "game/ambience/Bird.h"

#include "core/Random.h"
#include "game/app/Game.h"
#include "game/app/VideoMode.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/Animation.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Game
{
namespace
{
struct BirdKind
{
    const char* image;
    float glideLength;
    float amplitude;
    bool diagonal;
};

constexpr BirdKind kKinds[] = {
    {"data\\images\\objects\\decorations\\birds\\BrownOwl", 0.5f, 5.0f, false},
    {"data\\images\\objects\\decorations\\birds\\Eagle", 1.5f, 3.0f, false},
    {"data\\images\\objects\\decorations\\birds\\OwlSE", 0.5f, 3.0f, true},
    {"data\\images\\objects\\decorations\\birds\\WhiteOwlSE", 0.5f, 3.0f, true},
    {"data\\images\\objects\\decorations\\birds\\Bat", 0.0f, 5.0f, false},
    {"data\\images\\objects\\decorations\\birds\\BatSE", 0.0f, 3.0f, true},
    {"data\\images\\objects\\decorations\\birds\\Pelican", 0.0f, 3.0f, false},
};

// One step of the shared generator as a value in 0..1.
float Uniform()
{
    return float(RandomStep() >> 16) / 65535.0f;
}
} // namespace

Bird::Bird(int32_t kind)
{
    Init(kind);
}

void Bird::Init(int32_t kind)
{
    bobAmplitude = 5.0f;
    glideLength = 0.5f;
    const float v = 20.0f * Uniform() + 80.0f;
    float speed = v;
    bool diagonal = false;
    if (kind >= 0 && kind < int32_t(std::size(kKinds)))
    {
        const BirdKind& row = kKinds[kind];
        // A picture missing from the data leaves a bird that draws nothing.
        animation = ImageOrBlank(row.image, 0);
        glideLength = row.glideLength;
        bobAmplitude = row.amplitude;
        diagonal = row.diagonal;
        switch (kind)
        {
        case 1:
            speed = RandomFloat(130.0f, 150.0f);
            break;
        case 4:
            speed = RandomFloat(110.0f, 130.0f);
            break;
        case 5:
            speed = RandomFloat(110.0f, 130.0f) / 1.4f;
            break;
        case 2:
        case 3:
        case 6:
            speed = v / 1.4f;
            break;
        default:
            break;
        }
    }

    FloatPoint start{}, end{};
    if (!diagonal)
    {
        const uint32_t s = RandomStep();
        const bool fromLeft = ((s ^ (s >> 15)) & 1u) != 0;
        const float y = 768.0f * Uniform();
        if (fromLeft)
        {
            start = {-171.0f, y};
            end = {1195.0f, y};
        }
        else
        {
            start = {1195.0f, y};
            end = {-float(WideScreenOffset), y};
        }
    }
    else
    {
        start = {RandomFloat(-171.0f, 1195.0f), 0.0f};
        end = {RandomInt(0, 1) == 0 ? start.x + 768.0f : start.x - 768.0f, 768.0f};
    }

    Animation* image = animation.Get();
    if (image != nullptr)
    {
        if (start.x > end.x)
            image->mirrorX = 1;
        // The faster the bird, the faster its wings beat.
        image->frameTime = image->frameTime * 50.0f / speed;
        image->elapsed += 3.0f * Uniform();
        image->previousFrame = image->frame;
        image->UpdateFrame();
    }
    else
    {
        // The generator steps the same with or without a picture.
        Uniform();
    }

    glideTimer = 0.0f;
    bobPhase = 3.14f * Uniform();
    flapCount = 0;
    amplitudeMaximum = bobAmplitude;

    const AnimationResource* sheet = image != nullptr ? image->resource.Get() : nullptr;
    if (sheet != nullptr && sheet->FrameCount() > 0)
    {
        frameOffsetX = sheet->box.x;
        frameOffsetY = sheet->box.y;
        x = start.x + frameOffsetX;
        y = start.y + frameOffsetY;
        width = sheet->box.width;
        height = sheet->box.height;
    }
    else
    {
        x = start.x;
        y = start.y;
    }

    velocityX = end.x > start.x ? speed : end.x < start.x ? -speed : 0.0f;
    velocityY = start.y == end.y ? 0.0f : speed;

    layer = 10;
    if (GameScreen* screen = LevelScreen())
        screen->AddObject(Handle<GameObject>::FromIndex(ownHandle));
}

void Bird::Update(float dt)
{
    const float s = std::sqrt(9.0f * dt);
    bobAmplitude += glideTimer > 0.0f ? -s : s;
    bobAmplitude = std::clamp(bobAmplitude, 0.0f, amplitudeMaximum);
    bobPhase += dt;
    x += velocityX * dt;
    y += velocityY * dt;

    if (glideTimer <= 0.0f)
    {
        if (Animation* image = animation.Get())
        {
            image->Advance(dt);
            // A new wing beat: after the first three or four, each is followed by a glide.
            if (image->previousFrame == 0 && image->frame == 1)
            {
                if (flapCount >= RandomInt(3, 4))
                    glideTimer = glideLength;
                else
                    ++flapCount;
            }
        }
    }
    else
    {
        glideTimer -= dt;
    }

    // The edges bound the path, not the picture: a bird released at the left edge with its
    // picture drawn left of its origin would otherwise be gone before it flew.
    const float pathX = x - frameOffsetX;
    const float pathY = y - frameOffsetY;
    if (pathX < -171.0f || pathX > 1195.0f || pathY > 768.0f)
        if (GameScreen* screen = LevelScreen())
        {
            // Held until the step ends: the screen's reference may be the last one.
            const Handle<> self = Handle<>::FromIndex(ownHandle);
            const int32_t index = screen->objects.IndexOf(self);
            if (index >= 0)
                screen->RemoveObjectAt(index);
        }
}

void Bird::Draw(RenderQueue& queue)
{
    if (Animation* image = animation.Get())
        image->Draw(queue, {x, y + std::sin(5.0f * bobPhase) * bobAmplitude}, Color{{255, 255, 255, 255}});
}
} // namespace Game

Handle<Game::Bird> CreateBird(int32_t kind)
{
    return CreateObject<Game::Bird>(kind);
}
