/*
 * An ice shard that grows and wobbles. Update advances its growth only while active and drives two
 * phase values. Draw turns those phases into a small shear and a position sway around the shard's
 * point, scaled by the growth and rotated by its angle.
 */
#include "game/quests/List_in_Altar.h"

#include "core/Matrix.h"
#include "core/Random.h"
#include "game/level/ObjectJob.h"
#include "game/presentation/Animation.h"
#include "game/presentation/RenderQueue.h"

#include <algorithm>
#include <cmath>

namespace Game
{
List_in_Altar::List_in_Altar()
{
    Init({0.0f, 0.0f}, 0.0f, 0.0f, 0.0f);
}

List_in_Altar::List_in_Altar(FloatPoint position, float live, float angle, float secondAngle)
{
    Init(position, live, angle, secondAngle);
}

void List_in_Altar::Init(FloatPoint at, float liveTime, float turn, float secondTurn)
{
    image = ImageOrBlank("data\\images\\objects\\totems\\altar2");
    position = at;
    live = liveTime;
    angle = turn;
    secondAngle = secondTurn;
    fill = 0.0f;
    growthTime = 0.0f;
    active = false;
    speedPhase = RandomFloat(0.0f, 10.0f);
    driftPhase = RandomFloat(0.0f, 7.0f);
}

void List_in_Altar::Update(float dt)
{
    if (active)
    {
        // Example: live 2 gives fill 0.5 after 1 s and stops at fill 1.5 after 3 s.
        growthTime = std::max(0.0f, std::min(growthTime + dt, 1.5f * live));
        // A shard without a growing time is full at once rather than infinite.
        fill = live > 0.0f ? growthTime / live : 1.0f;
    }
    // While the shard is still growing, the wobble phase runs 5 to 10 times faster than before it
    // starts or once it is full.
    if (fill > 0.0f && fill < 1.0f)
        speedPhase += RandomFloat(5.0f, 10.0f) * dt;
    else
        speedPhase += dt;
    driftPhase += RandomFloat(0.1f, 1.0f) * dt;
}

void List_in_Altar::Draw(RenderQueue& queue)
{
    if (image.Get() == nullptr)
        return;
    const float scale = std::min(fill, 1.0f);
    const float a = std::sin(speedPhase) / 30.0f;
    const float b = std::sin(driftPhase) / 30.0f;
    // Each shear term stays within plus or minus 1/30.
    const Transform2D shear{{{1.0f, b, 0.0f}, {a, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}, 0};
    const Transform2D shape = Transform2D::Multiply(Transform2D::Multiply(shear, Transform2D::Scale(scale)),
                                                    Transform2D::Rotation(angle * 0.01745f + 3.1415927f));
    const Transform2D saved = queue.transform2D;
    // Applied around the shard's position on top of the queue's transform, then restored so later
    // draws are unaffected.
    queue.transform2D = Transform2D::Multiply(Transform2D::AroundPoint(shape, position), saved);
    image->Draw(queue, {position.x + 2.0f * std::sin(driftPhase), position.y + 1.5f * std::sin(speedPhase)},
                Color{{255, 255, 255, 255}});
    queue.transform2D = saved;
}
} // namespace Game

Handle<Game::List_in_Altar> MakeListInAltar(FloatPoint position, float live, float angle, float secondAngle)
{
    return CreateObject<Game::List_in_Altar>(position, live, angle, secondAngle);
}
