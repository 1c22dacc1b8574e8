/*
 * Checks the user config and data folders against XDG_CONFIG_HOME and XDG_DATA_HOME, with HOME set
 * first so the fallbacks are known paths, and checks that the executable's folder is found.
 */
#include "host/Folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

TEST(HostFolders, XdgFoldersWithFallbacks)
{
    setenv("HOME", "/home/someone", 1);
    struct Case
    {
        const char* value; // null: unset
        const char* config;
        const char* data;
    } cases[] = {
        {"/x/y", "/x/y", "/x/y"},
        {nullptr, "/home/someone/.config", "/home/someone/.local/share"},
        {"", "/home/someone/.config", "/home/someone/.local/share"},
        {"relative/dir", "/home/someone/.config", "/home/someone/.local/share"}, // only absolute paths count
    };
    // Both variables get the same value, so one row covers both folders; an empty or relative
    // value falls back to HOME just as an unset one does.
    for (const Case& c : cases)
    {
        if (c.value)
        {
            setenv("XDG_CONFIG_HOME", c.value, 1);
            setenv("XDG_DATA_HOME", c.value, 1);
        }
        else
        {
            unsetenv("XDG_CONFIG_HOME");
            unsetenv("XDG_DATA_HOME");
        }
        EXPECT_EQ(host::UserConfigFolder(), c.config) << (c.value ? c.value : "(unset)");
        EXPECT_EQ(host::UserDataFolder(), c.data) << (c.value ? c.value : "(unset)");
    }
}

TEST(HostFolders, ExecutableFolderHoldsThisProgram)
{
    std::string folder = host::ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    // This holds only while the test binary is named host_tests.
    EXPECT_TRUE(std::filesystem::exists(folder + "/host_tests"));
}
