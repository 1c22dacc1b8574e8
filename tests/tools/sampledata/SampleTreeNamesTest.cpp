// Every data file the game names in its code is in the sample tree: the names are read from the
// game's and the engine's sources, so a name added there is checked without a list to keep.
#include "tools/sampledata/SampleData.h"

#include "SampleTreeCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The tree's files and folders as lower-case paths with '/', as the program's case-blind lookup
// sees them.
struct TreeNames
{
    explicit TreeNames(const fs::path& root)
    {
        for (const auto& entry : fs::recursive_directory_iterator(root))
        {
            const std::string name = Lower(fs::relative(entry.path(), root).generic_string());
            (entry.is_directory() ? folders : files).insert(name);
        }
        // The sound names and the files they play.
        const std::regex section(R"(\[([^\]\r\n]+)\]\s*name=([^\r\n]+))");
        const std::string ini = ReadFile(root / "data" / "sound.ini");
        for (std::sregex_iterator at(ini.begin(), ini.end(), section), end; at != end; ++at)
            sounds[Lower((*at)[1])] = Path((*at)[2]);
    }

    // A path as the game writes it ("Data\\Images\\x"), in the form of the sets.
    static std::string Path(std::string name)
    {
        std::replace(name.begin(), name.end(), '\\', '/');
        // The file layer reads "data//language.ini" as "data/language.ini".
        name.erase(std::unique(name.begin(), name.end(), [](char a, char b) { return a == '/' && b == '/'; }),
                   name.end());
        return Lower(name);
    }

    // A name with an extension is a file; one without (a picture, an animation, a folder of
    // frames) is there when a file of that name with any extension, or such a folder, is.
    bool Holds(const std::string& path) const
    {
        const size_t slash = path.rfind('/');
        if (path.find('.', slash == std::string::npos ? 0 : slash) != std::string::npos)
            return files.count(path) != 0;
        const auto after = files.lower_bound(path + ".");
        return folders.count(path) != 0 || (after != files.end() && after->rfind(path + ".", 0) == 0);
    }

    // A name the code completes: some file or folder of the tree starts with it.
    bool HoldsSomethingStarting(const std::string& prefix) const
    {
        for (const std::set<std::string>* names : {&files, &folders})
            if (const auto after = names->lower_bound(prefix);
                after != names->end() && after->rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    std::set<std::string> files, folders;
    std::map<std::string, std::string> sounds;
};

// A literal's text as the compiler reads it: "\\\\" is one '\\', and "\\uXXXX" (in the wide literals) is
// the character, in UTF-8 as the game turns a wide name into a file name.
std::string Unescaped(const std::string& literal)
{
    std::string out;
    for (size_t i = 0; i < literal.size(); ++i)
    {
        if (literal[i] != '\\' || i + 1 == literal.size())
        {
            out += literal[i];
            continue;
        }
        const char next = literal[++i];
        if (next == 'u' && i + 4 < literal.size() &&
            std::all_of(literal.begin() + long(i) + 1, literal.begin() + long(i) + 5,
                        [](unsigned char c) { return std::isxdigit(c) != 0; }))
        {
            const unsigned long code = std::stoul(literal.substr(i + 1, 4), nullptr, 16);
            if (code < 0x80)
                out += char(code);
            else if (code < 0x800)
                out += {char(0xC0 | (code >> 6)), char(0x80 | (code & 0x3F))};
            else
                out += {char(0xE0 | (code >> 12)), char(0x80 | ((code >> 6) & 0x3F)),
                        char(0x80 | (code & 0x3F))};
            i += 4;
        }
        else if (next == '\\')
            out += '\\';
        else
            out += {'\\', next};
    }
    return out;
}

// What the sources name, each with the first source that names it.
struct NamedFiles
{
    std::map<std::string, std::string> paths;    // "data/images/x", lower-case
    std::map<std::string, std::string> prefixes; // the literal start of a name the code completes
    std::map<std::string, std::string> sounds;   // sound names
};

NamedFiles ReadSources(const fs::path& top)
{
    // A data path literal, with either slash, and what follows it: a name that code completes
    // ("x_" + number, or a macro's "x" #n) is checked by its start.
    const std::regex pathLiteral(R"re("([Dd]ata(?:\\\\|/)[^"]*)"\s*([+#]?))re");
    // A literal sound name handed to a call that plays, answers with or looks up a sound: the
    // engine's and the game's own wrappers ("PlayHere", "SayReply", "PlayTrollSound").
    const std::regex soundLiteral(R"re(\b(?:\w*Sound|\w*Reply|Play)\w*\(\s*(?:PoolString\()?"(\w+)")re");
    // A clip named by its file alone, or by the title the characters' speech is looked up by: both
    // are in the comics folder. A literal that starts with '_' ends a name built in code.
    const std::regex clipLiteral(R"re("([A-Za-z]\w*)\.anm2"|LoadSpeechByName\(\s*PoolString\(\s*"(\w+)")re");
    NamedFiles named;
    for (const char* folder : {"game", "engine"})
        for (const auto& entry : fs::recursive_directory_iterator(top / folder))
        {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h")
                continue;
            const std::string where = fs::relative(entry.path(), top).generic_string();
            std::ifstream in(entry.path(), std::ios::binary);
            // Line by line, and only the lines that can hold a name: the scan stays cheap.
            for (std::string line; std::getline(in, line);)
            {
                if (line.find("ata\\\\") != std::string::npos || line.find("ata/") != std::string::npos)
                    for (std::sregex_iterator at(line.begin(), line.end(), pathLiteral), end; at != end; ++at)
                    {
                        const std::string name = TreeNames::Path(Unescaped((*at)[1]));
                        const bool completed =
                            (*at)[2].length() != 0 || name.back() == '_' || name.back() == '/';
                        (completed ? named.prefixes : named.paths).emplace(name, where);
                    }
                if (line.find("Sound") != std::string::npos || line.find("Reply") != std::string::npos ||
                    line.find("Play") != std::string::npos)
                    for (std::sregex_iterator at(line.begin(), line.end(), soundLiteral), end; at != end;
                         ++at)
                        named.sounds.emplace(Lower((*at)[1]), where);
                if (line.find("anm2") != std::string::npos ||
                    line.find("LoadSpeechByName") != std::string::npos)
                    for (std::sregex_iterator at(line.begin(), line.end(), clipLiteral), end; at != end; ++at)
                        named.paths.emplace("data/comics/" + Lower((*at)[(*at)[1].matched ? 1 : 2]) + ".anm2",
                                            where);
            }
        }
    return named;
}

TEST(SampleTreeNames, TheTreeHoldsEveryDataFileAndSoundTheGameNames)
{
    fs::path tree = sampletree::Fresh();
    fs::path own;
    if (tree.empty())
    {
        own = fs::temp_directory_path() / ("vg-sample-names-" + std::to_string(getpid()));
        std::string error;
        ASSERT_TRUE(sampledata::WriteSampleData(own, error)) << error;
        tree = own;
    }
    const TreeNames names(tree);
    const fs::path sources = VG_SOURCE_DIR;
    const NamedFiles named = ReadSources(sources);
    // The particle files and fonts are read this way too: the scan finds them.
    ASSERT_GT(named.paths.count("data/particles/goal_completed.pyro"), 0u);
    ASSERT_GT(named.sounds.count("time_bar_freeze"), 0u);

    // Each way of naming is found: a clip without the folder, a sound handed to the game's own
    // reply wrapper, a name with forward slashes and one built from parts.
    ASSERT_GT(named.paths.count("data/comics/d1_lvl29.anm2"), 0u);
    ASSERT_GT(named.sounds.count("druid_no_path"), 0u);
    ASSERT_GT(named.prefixes.count("data/images/particles/footprints/"), 0u);

    for (const auto& [path, where] : named.paths)
        EXPECT_TRUE(names.Holds(path)) << path << " (named in " << where << ") is not in the sample tree";
    for (const auto& [prefix, where] : named.prefixes)
        EXPECT_TRUE(names.HoldsSomethingStarting(prefix))
            << "nothing in the sample tree starts with " << prefix << " (named in " << where << ")";
    for (const auto& [sound, where] : named.sounds)
    {
        const auto entry = names.sounds.find(sound);
        EXPECT_TRUE(entry != names.sounds.end() && names.Holds(entry->second))
            << "the sound " << sound << " (named in " << where
            << ") is not in data/sound.ini with a file of the sample tree";
    }
    if (!own.empty())
    {
        std::error_code ec;
        fs::remove_all(own, ec);
    }
}
} // namespace
