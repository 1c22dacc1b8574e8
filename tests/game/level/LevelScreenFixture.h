#pragma once
// A level screen on the recording device: the game object, the editor registry, the icons every
// level loads and the caustics picture; the level's files are written by the test.

#include "game/app/Game.h"
#include "game/app/LevelsInfo.h"
#include "game/app/StartTables.h"
#include "game/level/Level.h"
#include "game/metadata/Metadata.h"
#include "engine/particles/Pyro.h"
#include "game/presentation/ParticleFileCache.h"
#include "game/presentation/ParticlesTestSupport.h"
#include "game/presentation/PresentationTestSupport.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/EditorRegistry.h"
#include "testkit/DialogFixture.h"
#include "testkit/EditorsFileWriter.h"
#include "testkit/LevelFileWriter.h"
#include "testkit/LevelFixture.h"
#include "testkit/VillagerAnimations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace levelscreen
{
using namespace Game;
using testkit::EditorElement;
using testkit::EditorsNode;

class LevelScreenTest : public prestest::PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        game = CreateObject<Game::Game>();
        gGame = game.Get();
        EditorRegistry::Create();
        testkit::PutLevelAnimations();
        // The introductions of some levels are dialogs.
        testkit::PutDialogWidgetAnimations();
        Put("data/images/caustics.png", prestest::SolidPng(4, 4));
        // A won level's fireworks start their particles.
        Put("data/particles/level_completed.pyro", prestest::Effect(0.3f));
        pyroInit();
        particleCache = std::make_unique<ParticleFileCache>(gPyroLibrary);
        gParticleFileCache = particleCache.get();
        // The main building's first worker.
        testkit::PutVillagerAnimations();
        Put("data/images/morlan/ferry_bag.png", prestest::SolidPng(4, 4));
        MetadataNative::gMetadata.Level.Reset();
    }
    void TearDown() override
    {
        level = Handle<Level>();
        gGame = nullptr;
        game = Handle<Game::Game>();
        gParticleFileCache = nullptr;
        particleCache->ReleaseUnused();
        particleCache.reset();
        pyroDone();
        ClearAnimationTable();
        ClearImageTable();
        // A won level's label and result dialog load their fonts.
        ClearFontTable();
        ClearPassMapTable();
        // The start sound looked up by the level step stays cached otherwise.
        ClearSoundTable();
        EditorRegistry::Destroy();
        PresentationTest::TearDown();
    }

    // The editors file of the level: a prototype per kind, then the placed records in order. A kind
    // may carry a touch rectangle (x, y, width, height).
    void PutLevelFile(int32_t number, const std::vector<std::pair<std::string, int>>& kinds,
                      const std::vector<std::string>& placed,
                      const std::vector<std::vector<int>>& touches = {})
    {
        std::vector<EditorsNode> prototypes;
        for (size_t k = 0; k < kinds.size(); ++k)
        {
            EditorsNode kind = EditorElement(kinds[k].first, kinds[k].second);
            if (k < touches.size() && touches[k].size() == 4)
                kind.Attr("touchx", std::to_string(touches[k][0]))
                    .Attr("touchy", std::to_string(touches[k][1]))
                    .Attr("touchwidth", std::to_string(touches[k][2]))
                    .Attr("touchheight", std::to_string(touches[k][3]));
            prototypes.push_back(kind);
        }
        std::vector<EditorsNode> records;
        int x = 100;
        for (const std::string& name : placed)
            records.push_back(EditorElement(name, 3).Attr("x", std::to_string(x += 10)).Attr("y", "50"));
        folder.Put(testkit::LevelEditorsPath(number), testkit::LevelEditorsFile(number, prototypes, records));
        fileForgetListings();
    }

    // The level's metadata file: the fields given, in text form.
    void PutMetadata(int32_t number, const std::string& body)
    {
        folder.Put(testkit::LevelMetadataPath(number), testkit::LevelMetadataFile(body));
        fileForgetListings();
    }

    Handle<Level> Load(int32_t number)
    {
        level = CreateLevel(number);
        game->levelScreen = level;
        // The level's row of the levels table, with a goal entry for every goal type.
        while (game->levels.levels.Count() <= level->levelIndex)
            game->levels.levels.Append(Game::LevelInfo());
        Game::LevelInfo& row = game->levels.levels.At(level->levelIndex);
        while (row.goals.Count() < GoalTextKeys.Count())
            row.goals.Append(Game::GoalInfo());
        level->Load();
        return level;
    }

    template <class T> int Count()
    {
        int n = 0;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            n += dynamic_cast<T*>(level->ObjectAt(i)) != nullptr;
        return n;
    }

    std::unique_ptr<ParticleFileCache> particleCache;
    Handle<Game::Game> game;
    Handle<Level> level;
};

} // namespace levelscreen
