#include "game/presentation/SplineEffect.h"

namespace Game
{
void SplineEffect::Launch(Handle<>, Handle<>, Handle<>, Handle<>, SoundRef) {}

void SplineEffect::CallLaunch(SplineEffect* effect, Handle<> first, Handle<> second, Handle<> third,
                              Handle<> fourth, SoundRef sound)
{
    effect->Launch(first, second, third, fourth, sound);
}

GoalCompletedEffect::GoalCompletedEffect(Handle<> from, Handle<> to)
{
    Init(from, to);
}

void GoalCompletedEffect::Init(Handle<>, Handle<>) {}

StarLostEffect::StarLostEffect(void* star)
{
    Init(star);
}

void StarLostEffect::Init(void*) {}
} // namespace Game
