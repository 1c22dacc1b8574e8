#pragma once

#include "engine/files/DiskPath.h"
#include "engine/files/FileManager.h"
#include "engine/files/Folders.h"
#include "engine/config/Ini.h"
#include "engine/app/Log.h"
#include "engine/app/Singleton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// A fresh program folder and fresh user folders under a temporary directory, with the engine's
// singletons and caches reset around it. Fixtures that already derive from another test class hold one.
class EngineFolder
{
public:
    void Create()
    {
        char tmpl[] = "/tmp/vgtestXXXXXX";
        root = mkdtemp(tmpl);
        program = root + "/game/";
        std::filesystem::create_directories(program);
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/local").c_str(), 1);
        Reset();
        s_Language = "en";
        cFileManager::SetLanguageSource([] { return s_Language.c_str(); });
    }

    void Destroy()
    {
        Reset();
        cFileManager::SetLanguageSource(nullptr);
        cFileManager::SetArchiveFactory(nullptr);
        std::filesystem::remove_all(root);
    }

    void Reset()
    {
        iniClearCache();
        cSingletonBase::ReleaseAll();
        appResetFolders();
        appResetLogs();
        appSetProgramFolder(program.c_str());
        fileForgetListings();
    }

    // Writes a file below the program folder, creating its folders.
    std::string Put(const std::string& rel, const std::string& bytes)
    {
        std::filesystem::path p = program + rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string root;
    std::string program;
    static inline std::string s_Language;
};

// The folders above around each test.
class EngineFolderTest : public ::testing::Test, public EngineFolder
{
protected:
    void SetUp() override { Create(); }
    void TearDown() override { Destroy(); }
};
