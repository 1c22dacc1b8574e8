#pragma once

#include "core/Handle.h"
#include "core/MemoryManager.h"
#include "game/app/Game.h"
#include "game/presentation/ResourceTables.h"
#include "testkit/EngineFolderFixture.h"

#include <gtest/gtest.h>

// A fresh block manager with the one game object in it, as the game's start-up leaves them:
// object ids start at 1. Tests that need no game object skip this fixture. The user folder is a
// temporary one, since the game saves the players' file when it is destroyed.
class GameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.Create();
        MemoryManager::ResetForTests();
        game = CreateObject<Game::Game>();
        gGame = game.Get();
    }

    void TearDown() override
    {
        gGame = nullptr;
        game = Handle<Game::Game>();
        // Names looked up during the test (a screen's earthquake sound) leave cached records.
        ClearSoundTable();
        MemoryManager::ResetForTests();
        folder.Destroy();
    }

    static uint32_t CountOf(int32_t slot) { return BlockCount(MemoryManager::Entry(slot).countWord); }

    Handle<Game::Game> game;
    EngineFolder folder;
};
