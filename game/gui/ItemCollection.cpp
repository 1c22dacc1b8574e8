#include "game/gui/ItemCollection.h"

#include <memory>

namespace Game
{
ItemCollection::~ItemCollection()
{
    // The owner handle holds no count: it is cleared without a release.
    std::construct_at(&owner);
}
} // namespace Game
