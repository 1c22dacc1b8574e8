#include "tools/sampledata/SampleData.h"

#include "testkit/GameFontWriter.h"

#include <fstream>
#include <system_error>
#include <vector>

namespace sampledata
{
namespace
{
// Writes one file below the root; the relative path uses '/' and the case the code asks for.
class TreeWriter
{
public:
    TreeWriter(const std::filesystem::path& root, std::string& error) : root_(root), error_(error) {}

    bool Put(const std::string& relative, const std::string& bytes)
    {
        const std::filesystem::path path = root_ / relative;
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec)
            return Fail("cannot create " + path.parent_path().string() + ": " + ec.message());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out.flush())
            return Fail("cannot write " + path.string());
        return true;
    }

    bool Put(const std::string& relative, const std::vector<unsigned char>& bytes)
    {
        return Put(relative, std::string(bytes.begin(), bytes.end()));
    }

private:
    bool Fail(const std::string& text)
    {
        error_ = text;
        return false;
    }

    std::filesystem::path root_;
    std::string& error_;
};

bool WriteGameIni(TreeWriter& tree)
{
    return tree.Put("game.ini", std::string("\xEF\xBB\xBF[main]\r\n"
                                            "name=Village\r\n"
                                            "xs=1024\r\n"
                                            "ys=768\r\n"
                                            "x=-1\r\n"
                                            "y=-1\r\n"
                                            "FullScreen=0\r\n"
                                            "log=1\r\n"));
}

// The game's two fonts: the letters on a page of their own.
bool WriteFonts(TreeWriter& tree)
{
    const std::string description = testkit::GameFontXml(127, testkit::LatinGameFont(8, 12));
    const std::vector<unsigned char> page = testkit::LatinGameFontPage(8, 12);
    for (const char* name : {"Data/Fonts/font", "Data/Fonts/float_text_font"})
        if (!tree.Put(std::string(name) + ".font", description) || !tree.Put(std::string(name) + ".png", page))
            return false;
    return true;
}
} // namespace

bool WriteSampleData(const std::filesystem::path& root, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    if (ec)
    {
        error = "cannot create " + root.string() + ": " + ec.message();
        return false;
    }
    TreeWriter tree(root, error);
    return WriteGameIni(tree) && WriteFonts(tree);
}
} // namespace sampledata
