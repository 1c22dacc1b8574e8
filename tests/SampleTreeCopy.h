#pragma once
// The sample tree for a test: a copy of the one CTest writes before the tests that need it, when
// that tree is at least as new as the running test program (so it was written by the builder this
// program holds); otherwise one written anew. Copying takes a fraction of a second where writing
// takes many seconds in the sanitizer build.
#include "tools/sampledata/SampleData.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace sampletree
{
// The tree CTest wrote, when it is there and not older than this program; empty otherwise.
inline std::filesystem::path Fresh()
{
    namespace fs = std::filesystem;
    const fs::path tree = VG_SAMPLE_TREE;
    std::error_code ec;
    const auto written = fs::last_write_time(tree / "data" / "directories.xml", ec);
    if (ec)
        return {};
    const auto built = fs::last_write_time(fs::read_symlink("/proc/self/exe", ec), ec);
    if (ec || written < built)
        return {};
    return tree;
}

// The sample tree in the folder: copied from CTest's when fresh, else written.
inline bool Put(const std::filesystem::path& folder, std::string& error)
{
    namespace fs = std::filesystem;
    const fs::path tree = Fresh();
    if (!tree.empty())
    {
        std::error_code ec;
        fs::create_directories(folder, ec);
        fs::copy(tree, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        if (!ec)
            return true;
    }
    return sampledata::WriteSampleData(folder, error);
}
} // namespace sampletree
