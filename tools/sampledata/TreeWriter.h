#pragma once
// Writes the files of the sample tree below its root, and collects the animation description files
// that the index lists once everything else is written.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sampledata
{
// The relative path uses '/'. The program finds names without regard to case, so the tree keeps one
// spelling per folder ("data", never also "Data"): every path here is lower case.
class TreeWriter
{
public:
    TreeWriter(const std::filesystem::path& root, std::string& error) : root_(root), error_(error) {}

    // Each file has one writer: two writers of one name would leave whichever ran last, so a second
    // write with other bytes is an error (the first stays). The same bytes again are written once.
    // Names differing only in case are one file to the program, so they count as one here.
    bool Put(const std::string& relative, const std::string& bytes);
    bool Put(const std::string& relative, const std::vector<unsigned char>& bytes)
    {
        return Put(relative, std::string(bytes.begin(), bytes.end()));
    }

    // A description file (a path as the game names it, with '\', lower case) for the index; a file
    // written again is listed once.
    void ListAnimationFile(const std::string& gamePath);
    // Whether the animation of the name (as the game asks for it) is listed already.
    bool ListsAnimation(const std::string& name) const;
    const std::vector<std::string>& AnimationFiles() const { return animationFiles_; }
    // Every file written so far, relative, with '/', in the order written.
    const std::vector<std::string>& Written() const { return written_; }

private:
    bool Fail(const std::string& text);

    std::filesystem::path root_;
    std::string& error_;
    std::vector<std::string> animationFiles_;
    std::vector<std::string> written_;
    // What each written file (by its lower-case path) holds: a hash of its bytes and their count.
    std::map<std::string, std::pair<size_t, size_t>> contents_;
};

// A colour of the pictures: r, g, b, a.
struct Rgba
{
    uint8_t r, g, b, a;
};

// An RGBA PNG of one colour, lighter towards its bottom edge so that it is not flat, with the label
// (if any, and where it fits) written on it. On a larger sheet the picture stands at the top left and
// its edges repeat to the sheet's size.
std::vector<unsigned char> PicturePng(int width, int height, Rgba colour, int sheetWidth = 0, int sheetHeight = 0,
                                      const std::string& label = std::string());

// The smallest power of two not below n: the game draws an animation's sheet as one texture, whose
// sides must be powers of two.
int SheetSize(int n);

// One animation of one frame showing a picture at (x, y): the description file "<name>.xml" with the
// animation named by the name's last component, its sheet "<name>_00.png" (the picture at the top left
// of a sheet of SheetSize sides), and the description in the index. The name is the one the game asks for (with '\', any case).
// With `mirrorsInPlace` the real width holds the picture in its middle, as PutFramesAnimation's does.
bool PutPictureAnimation(TreeWriter& tree, const std::string& name, int width, int height, Rgba colour,
                         int x = 0, int y = 0, bool mirrorsInPlace = false);
} // namespace sampledata
