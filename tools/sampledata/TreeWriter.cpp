/*
 * Writes the sample tree's files under a root folder and builds its plain pictures. Put keys each
 * file by its lowercased name with the hash and size of its bytes, so writing the same bytes again
 * succeeds without touching disk, while different bytes under a name that matches apart from case
 * fail. PutPictureAnimation writes a one-frame XML description and its padded PNG through Put,
 * then lists the description for ListsAnimation. Each failure keeps its text through Fail and
 * returns false.
 */
#include "tools/sampledata/TreeWriter.h"

#include "testkit/ImageWriters.h"
#include "tools/sampledata/Labels.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <system_error>

namespace sampledata
{
bool TreeWriter::Put(const std::string& relative, const std::string& bytes)
{
    std::string name = relative;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const std::pair<size_t, size_t> content{std::hash<std::string>{}(bytes), bytes.size()};
    // Only the first write of a name reaches the disk and written_; the path on disk keeps the
    // caller's case.
    const auto [known, first] = contents_.try_emplace(name, content);
    if (!first)
        return known->second == content || Fail(relative + " written twice with different content");
    const std::filesystem::path path = root_ / relative;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec)
        return Fail("cannot create " + path.parent_path().string() + ": " + ec.message());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out.flush())
        return Fail("cannot write " + path.string());
    written_.push_back(relative);
    return true;
}

// Keeps first-seen order and drops repeats.
void TreeWriter::ListAnimationFile(const std::string& gamePath)
{
    if (std::find(animationFiles_.begin(), animationFiles_.end(), gamePath) == animationFiles_.end())
        animationFiles_.push_back(gamePath);
}

bool TreeWriter::ListsAnimation(const std::string& name) const
{
    // Matches the lowercase, backslashed names PutPictureAnimation lists, so `name` needs
    // backslashes to be found.
    std::string file = name + ".xml";
    std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return std::find(animationFiles_.begin(), animationFiles_.end(), file) != animationFiles_.end();
}

// Always false, so callers can return its result directly.
bool TreeWriter::Fail(const std::string& text)
{
    error_ = text;
    return false;
}

std::vector<unsigned char> PicturePng(int width, int height, Rgba colour, int sheetWidth, int sheetHeight,
                                      const std::string& label)
{
    // The sheet is never smaller than the picture.
    sheetWidth = std::max(sheetWidth, width);
    sheetHeight = std::max(sheetHeight, height);
    std::vector<uint8_t> rows(size_t(sheetWidth) * size_t(sheetHeight) * 4);
    for (int y = 0; y < sheetHeight; ++y)
        for (int x = 0; x < sheetWidth; ++x)
        {
            // Past the picture its last column and row repeat, so filtering at its edges stays clean.
            const int py = std::min(y, height - 1);
            uint8_t* p = &rows[(size_t(y) * size_t(sheetWidth) + size_t(x)) * 4];
            // Rows brighten by up to 40 towards the bottom: with height 32, row 0 adds 0 and row
            // 31 adds 40, clamped at 255.
            const int lift = height > 1 ? 40 * py / (height - 1) : 0;
            p[0] = uint8_t(std::min(255, colour.r + lift));
            p[1] = uint8_t(std::min(255, colour.g + lift));
            p[2] = uint8_t(std::min(255, colour.b + lift));
            p[3] = colour.a;
        }
    if (!label.empty())
        DrawLabel(rows, sheetWidth, 0, 0, width, height, label);
    const std::vector<uint8_t> png =
        imgtest::writePng({sheetWidth, sheetHeight, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, rows, {}});
    return std::vector<unsigned char>(png.begin(), png.end());
}

// Smallest power of two not below n: 600 gives 1024, and any n up to 1 gives 1.
int SheetSize(int n)
{
    int size = 1;
    while (size < n)
        size *= 2;
    return size;
}

bool PutPictureAnimation(TreeWriter& tree, const std::string& name, int width, int height, Rgba colour, int x, int y,
                         bool mirrorsInPlace)
{
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::string onDisk = lower;
    std::replace(onDisk.begin(), onDisk.end(), '\\', '/');
    // With no backslash, find_last_of gives npos and npos + 1 wraps to 0, keeping the whole name.
    const std::string shortName = lower.substr(lower.find_last_of('\\') + 1);
    const std::string w = std::to_string(width), h = std::to_string(height);
    // With mirrorsInPlace the real width spans the offset on both sides: width 12 at x 4 gives 20.
    const std::string description = "<animations><animation name=\"" + shortName + "\"><frame><sprite image=\"0\" "
                                    "left=\"0\" top=\"0\" width=\"" + w + "\" height=\"" + h + "\" x=\"" +
                                    std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" realwidth=\"" +
                                    std::to_string(mirrorsInPlace ? width + 2 * x : width) +
                                    "\" realheight=\"" + h + "\"/></frame></animation></animations>";
    // The sprite's width and height are the picture's, while the PNG is padded to power-of-two
    // sides.
    if (!tree.Put(onDisk + ".xml", description) || !tree.Put(onDisk + "_00.png", PicturePng(width, height, colour, SheetSize(width), SheetSize(height), ObjectLabel(name))))
        return false;
    // Listed only once both files are written.
    tree.ListAnimationFile(lower + ".xml");
    return true;
}
} // namespace sampledata
