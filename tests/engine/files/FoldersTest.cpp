/*
 * Checks how the engine names and creates its per-user folders. appUserSubFolder turns a game.ini
 * path setting, or else the game name, into a folder name. The fixture-backed tests then show the
 * config, local, debug and temporary folders built under the test root from game.ini, along with
 * the helpers that create folders and clear their files.
 */
#include <gtest/gtest.h>

#include "testkit/EngineFolderFixture.h"

namespace fs = std::filesystem;

using Folders = EngineFolderTest;

TEST(FolderNames, SubFolderRule)
{
    struct Case
    {
        const char* path;
        const char* name;
        const char* folder;
    } cases[] = {
        {"", "My Game!", "My_Game_"},
        {"", "Caf\xC3\xA9 9", "Caf__9"}, // one '_' per character, not per byte
        {"Studio/Game", "ignored", "Studio/Game"},
        {"Studio\\Game", "ignored", "Studio/Game"},
        {"/etc", "Safe Name", "Safe_Name"}, // rooted: refused, the name is used
        {"..\\..\\x", "Safe Name", "Safe_Name"},
        {"a/../../x", "Safe Name", "Safe_Name"},
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(appUserSubFolder(c.path, c.name).c_str(), c.folder) << c.path << " " << c.name;
}

TEST_F(Folders, UserLocalAndTemporaryFolders)
{
    Put("game.ini", "[main]\nname=My Game!\n");
    // The user folder sits under config and the local one under local, with debug and temp inside
    // the local one; each is created when asked for.
    EXPECT_EQ(std::string(appGetUserFolder()), root + "/config/My_Game_");
    EXPECT_TRUE(fs::is_directory(appGetUserFolder()));
    EXPECT_EQ(std::string(appGetLocalFolder()), root + "/local/My_Game_");
    EXPECT_EQ(std::string(appGetDebugFolder()), root + "/local/My_Game_/debug");
    EXPECT_TRUE(fs::is_directory(appGetDebugFolder()));
    std::string temp = appGetTempFolder();
    EXPECT_EQ(temp.rfind(root + "/local/My_Game_/", 0), 0u);
    EXPECT_TRUE(fs::is_directory(temp));

    // Once paths are set, the profile ini lives in the user folder and game.ini in the program
    // folder.
    appInitPaths();
    EXPECT_EQ(std::string(appGetProfIniPath()), root + "/config/My_Game_/profgame.ini");
    EXPECT_EQ(std::string(appGetGameIniPath()), program + "game.ini");
    // The name is ASCII here, so the wide form has the same length.
    EXPECT_EQ(std::u16string(appGetUserFolderW()).size(), std::string(appGetUserFolder()).size());
}

TEST_F(Folders, PathSettingGivesTwoLevels)
{
    Put("game.ini", "[main]\nname=Ignored\npath=Studio/Game\n");
    // A two-part path gives two nested folders under config, and both are created.
    EXPECT_EQ(std::string(appGetUserFolder()), root + "/config/Studio/Game");
    EXPECT_TRUE(fs::is_directory(root + "/config/Studio/Game"));
}

TEST_F(Folders, DeletingFolderFilesKeepsSubFolders)
{
    std::string temp = appGetTempFolder();
    fs::create_directories(temp + "/keep");
    std::ofstream(temp + "/keep/inner.txt") << "x";
    std::ofstream(temp + "/a.txt") << "x";
    std::ofstream(temp + "/b.tmp") << "x";
    // Only files directly in the folder are removed; sub-folders and their files stay.
    fileDeleteFolderFiles(temp.c_str());
    EXPECT_FALSE(fs::exists(temp + "/a.txt"));
    EXPECT_FALSE(fs::exists(temp + "/b.tmp"));
    EXPECT_TRUE(fs::exists(temp + "/keep/inner.txt"));

    EXPECT_TRUE(fileCreateFolder((root + "/x/y/z").c_str()));
    // Creating a folder that already exists returns false.
    EXPECT_FALSE(fileCreateFolder((root + "/x/y/z").c_str())); // already there
    EXPECT_TRUE(fs::is_directory(root + "/x/y/z"));
}
