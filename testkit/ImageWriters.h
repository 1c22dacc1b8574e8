#pragma once

#include "engine/image/FileImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// Builders of small image files for the tests, written with the same libraries the engine
// reads them with (TGA by hand).
namespace imgtest
{

struct PngPicture
{
    int width = 0;
    int height = 0;
    int colorType = 0; // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<uint8_t> rows;    // packed rows as libpng expects them, top-down
    std::vector<uint8_t> palette; // r, g, b triples for palette images
};

std::vector<uint8_t> writePng(const PngPicture& picture);
// RGB or grey (components 1 or 3) at the given quality.
std::vector<uint8_t> writeJpeg(int width, int height, int components, const std::vector<uint8_t>& pixels,
                               int quality = 95);
// An uncompressed TGA: header, an optional 256-entry colour map (b, g, r) and the pixels.
std::vector<uint8_t> writeTga(int width, int height, int bits, uint8_t descriptor,
                              const std::vector<uint8_t>& pixels,
                              const std::vector<uint8_t>* colorMap = nullptr);

inline imgFileBuffer toBuffer(const std::vector<uint8_t>& bytes, size_t size)
{
    imgFileBuffer b = imgAllocFileBuffer(size);
    if (size)
        std::memcpy(b.get(), bytes.data(), size);
    return b;
}

inline imgFileBuffer toBuffer(const std::vector<uint8_t>& bytes)
{
    return toBuffer(bytes, bytes.size());
}

// Blits the whole image into A8R8G8B8 and returns the pixels top-down.
inline std::vector<uint32_t> toArgb(cFileImage& img)
{
    int w = img.GetWidth(), h = img.GetHeight();
    std::vector<uint8_t> dst(size_t(w) * h * 4, 0);
    EXPECT_EQ(0, img.BlitColor(0, 0, w, h, dst.data(), 0, 0, 0, 4, w * 4, 8, 8, 8, 8, 16, 8, 0, 24));
    std::vector<uint32_t> out;
    for (size_t i = 0; i < dst.size(); i += 4)
        out.push_back(imgReadPixel(dst.data() + i, 4));
    return out;
}

// Image files on disk in a fresh temporary folder, named by rooted paths so that the file manager
// takes them as given.
class TempFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/vgimgXXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Path(const char* name) const { return dir + "/" + name; }

    // Writes the file and returns its path.
    std::string Write(const char* name, const std::vector<uint8_t>& bytes) const
    {
        std::string path = Path(name);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    std::string dir;
};

} // namespace imgtest
