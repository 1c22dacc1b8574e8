/*
 * A fixture that pairs the program-folder fixture with a fresh global editor registry for each
 * test. It also has helpers to write a data file under an engine path, to load an editors file,
 * and to read the registry back: one record by name, all names in order, or every record dumped.
 */
#pragma once

#include "game/types/EditorRegistry.h"

#include "core/ThrowsZero.h"
#include "game/types/EditorDump.h"
#include "testkit/EditorsFileWriter.h"
#include "testkit/EngineFolderFixture.h"

#include <gtest/gtest.h>

#include <string>

// A program folder and a fresh registry around each test.
class EditorsFileTest : public EngineFolderTest
{
protected:
    void SetUp() override
    {
        EngineFolderTest::SetUp();
        // The registry is created after the folder is ready, and every helper below reaches it
        // through Get.
        Game::EditorRegistry::Create();
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp.
        Game::EditorRegistry::Destroy();
        EngineFolderTest::TearDown();
    }

    Game::EditorRegistry& Registry() { return Game::EditorRegistry::Get(); }

    // Writes a data file under its engine path ('\' separators).
    void PutData(const std::string& enginePath, const std::string& bytes)
    {
        // Converts an engine path to a folder path. For example, "Data\\settings\\objects.bin" is
        // written as "Data/settings/objects.bin".
        std::string rel = enginePath;
        for (char& c : rel)
            if (c == '\\')
                c = '/';
        Put(rel, bytes);
        // Called after every write, so that listings taken before the file existed are dropped.
        fileForgetListings();
    }

    int32_t Load(const std::string& enginePath)
    {
        // Returns the loader's result unchanged. A complete objects file is expected to give 0.
        return Game::LoadEditorsFile(PoolString(enginePath.c_str()));
    }

    Game::Editor* Find(const std::string& name)
    {
        Game::Editor* found = nullptr;
        // If the name is not registered, found stays null and null is returned.
        Registry().editors.TryGet(PoolString(name.c_str()), found);
        return found;
    }

    std::string Names()
    {
        std::string s;
        for (int32_t i = 0; i < Registry().editors.Count(); ++i)
            s += std::string(Registry().editors.EntryAt(i).key.CStr()) + ";";
        return s;
    }

    // The whole registry, record by record.
    std::string DumpAll()
    {
        std::string s;
        for (int32_t i = 0; i < Registry().editors.Count(); ++i)
            s += std::string(Registry().editors.EntryAt(i).key.CStr()) + ": " +
                 Dump(*Registry().editors.EntryAt(i).value) + "\n";
        return s;
    }
};
