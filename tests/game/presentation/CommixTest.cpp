#include "game/presentation/Commix.h"

#include "testkit/ClassTable.h"
#include "testkit/GameFixture.h"

#include <gtest/gtest.h>

namespace
{
class CommixTest : public GameFixture
{
};

TEST_F(CommixTest, BuildsAndReleasesThroughItsCreator)
{
    ExpectEachBuildsAndReleases({{"Commix", [] { return Handle<>(CreateCommix("comics\\intro.anm2", 1000)); }}}, {});
}
} // namespace
