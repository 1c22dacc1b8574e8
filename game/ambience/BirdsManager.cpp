#include "game/ambience/BirdsManager.h"

#include "core/Random.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/ambience/Bird.h"
#include "game/app/Game.h"
#include "game/level/Level.h"
#include "game/metadata/views/LevelViews.h"

#include <algorithm>
#include <utility>

namespace Game
{
namespace
{
// Never more birds in flight than this, whatever the level's record asks (a huge count or a tiny
// period): each bird is an object of the level, and too many would fill the block manager.
constexpr int32_t kMostBirdsInFlight = 100;

int32_t BirdsInFlight(const Level& level)
{
    int32_t n = 0;
    for (int32_t i = 0; i < level.objects.Count(); ++i)
        n += dynamic_cast<const Bird*>(level.objects.ItemAt(i).Get()) != nullptr;
    return n;
}
} // namespace

void BirdsManager::Update(float dt)
{
    if (!enabled)
        return;
    elapsed += dt;
    auto* level = gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr;
    auto* view = level != nullptr ? dynamic_cast<Metadata::Level*>(level->metadata.Get()) : nullptr;
    if (view == nullptr)
        return;
    Handle<Metadata::BirdsSettings> settings = view->GetBirdsSettings();
    const MetadataNative::BirdsSettings& birds = *settings->native;
    if (!RollPeriodicChance(elapsed, dt, birds.Time, birds.Chance))
        return;
    int32_t kinds[7];
    int32_t n = 0;
    for (const auto& [allowed, kind] :
         {std::pair{birds.Owl, 0}, std::pair{birds.Eagle, 1}, std::pair{birds.OwlSE, 2},
          std::pair{birds.WhiteOwlSE, 3}, std::pair{birds.Bat, 4}, std::pair{birds.BatSE, 5},
          std::pair{birds.Pelican, 6}})
        if (allowed)
            kinds[n++] = kind;
    if (n == 0)
        return;
    const int32_t count = std::min(birds.Value, kMostBirdsInFlight - BirdsInFlight(*level));
    for (int32_t i = 0; i < count; ++i)
        CreateBird(kinds[RandomInt(0, n - 1)]);
}
} // namespace Game

Handle<Game::BirdsManager> CreateBirdsManager()
{
    return CreateObject<Game::BirdsManager>();
}
