/*
 * Checks what destroying a `Game` does. Its handle members, players and splines are filled with
 * objects the test also holds. After destruction, each of those objects and the player must be
 * held only by the test. When a current player was set, the global full-screen flag is stored into
 * that player's `FullScreen` on the way out. The game's own experience manager is released too.
 */
#include "game/app/Game.h"
#include "game/level/ExpirienceManager.h"
#include "game/objects/GameObject.h"
#include "game/screens/Player.h"
#include "testkit/ClassTable.h"
#include "testkit/GameFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace Game;

class GameTest : public GameFixture
{
protected:
    void TearDown() override
    {
        // The test sets the global flag to 1, so it is reset before the fixture's own teardown.
        FullScreenFlag = 0;
        GameFixture::TearDown();
    }

    // Fills every handle member of the game with its own object; returns them.
    std::vector<Handle<>> FillMembers(Game::Game& g)
    {
        // Each object is held both by the game and by the returned vector, so its count drops back
        // to 1 once the game lets go.
        std::vector<Handle<>> held;
        for (Handle<>* member : {&g.focusObject, &g.previousScreen, &g.currentScreen, &g.levelScreen, &g.mainMenu,
                                 &g.ambientSoundManager})
        {
            held.push_back(CreateObject<GameObject>());
            *member = held.back();
        }
        held.push_back(CreateObject<GameObject>());
        g.players.Append(held.back());
        held.push_back(CreateObject<GameObject>());
        g.splines.Append(held.back());
        return held;
    }
};

TEST_F(GameTest, DestructionStoresTheFullScreenStateInTheCurrentPlayerAndReleasesEveryMember)
{
    for (const bool withPlayer : {true, false})
    {
        Handle<Game::Game> other = CreateObject<Game::Game>();
        Handle<Player> player = CreatePlayer();
        player->FullScreen = false;
        if (withPlayer)
            other->currentPlayer = player;
        const std::vector<Handle<>> held = FillMembers(*other.Get());
        FullScreenFlag = 1;
        other = Handle<Game::Game>();
        // `FullScreen` starts false and becomes true only when the player was current while the
        // flag was 1.
        EXPECT_EQ(player->FullScreen, withPlayer);
        EXPECT_EQ(SlotCount(player.Slot()), 1u);
        for (const Handle<>& h : held)
            EXPECT_EQ(SlotCount(h.Slot()), 1u);
    }
}

TEST_F(GameTest, GameReleasesItsExperienceManager)
{
    Handle<Game::Game> other = CreateObject<Game::Game>();
    Handle<ExpirienceManager> experience = other->expirienceManager;
    ASSERT_GT(experience.Slot(), 0);
    other = Handle<Game::Game>();
    EXPECT_EQ(SlotCount(experience.Slot()), 1u);
}
} // namespace
