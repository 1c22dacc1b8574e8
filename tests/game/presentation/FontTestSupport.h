#pragma once
// Tests of the game's fonts: a fresh program folder, description files with their page images, and
// the font and image tables emptied afterwards.

#include "core/MemoryManager.h"
#include "engine/sprite/Sprite.h"
#include "game/presentation/FontResource.h"
#include "game/presentation/ResourceTables.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/GameFontWriter.h"

#include <string>

class GameFontTest : public EngineFolderTest
{
protected:
    void SetUp() override
    {
        EngineFolderTest::SetUp();
        MemoryManager::ResetForTests();
    }
    void TearDown() override
    {
        ClearFontTable();
        ClearImageTable();
        sprDeleteAll();
        MemoryManager::ResetForTests();
        EngineFolderTest::TearDown();
    }

    // Writes a description (any extension) and a plain page beside it named with ".png".
    void PutFont(const std::string& rel, const std::string& description)
    {
        Put(rel, description);
        const std::string base = rel.substr(0, rel.rfind('.'));
        const std::vector<unsigned char> page = testkit::GameFontPlainPage();
        Put(base + ".png", std::string(page.begin(), page.end()));
    }
};
