#include "game/presentation/OrientedAnimation.h"

namespace Game
{
OrientedAnimation::OrientedAnimation(const PoolString& folder)
{
    Load(folder);
}

void OrientedAnimation::Load(const PoolString&) {}
} // namespace Game
