#pragma once
// Sprite tests: the recording device with 512-pixel pages and a fresh program folder on disk.

#include "engine/sprite/Sprite.h"
#include "engine/files/DiskPath.h"
#include "engine/files/Folders.h"

#include "testkit/EngineFolderFixture.h"

#include "testkit/ImageWriters.h"
#include "engine/texture/TextureTestSupport.h"

#include <png.h>

#include <fstream>
#include <string>
#include <vector>

namespace sprtest
{

// The engine's folder sandbox, where a written file shows at once: sprite loads list folders, and a
// listing kept from before the write would hide it.
class ProgramFolder : public EngineFolder
{
public:
    void Put(const std::string& rel, const std::vector<uint8_t>& bytes)
    {
        Put(rel, std::string(bytes.begin(), bytes.end()));
    }
    void Put(const std::string& rel, const std::string& text)
    {
        EngineFolder::Put(rel, text);
        fileForgetListings();
    }

    // The debug log with its long messages joined again.
    std::string DebugLog()
    {
        std::ifstream in(std::string(appGetDebugFolder()) + "/Log.txt", std::ios::binary);
        std::string all, line;
        while (std::getline(in, line))
            all += line.compare(1, 4, "  > ") == 0 ? line.substr(5) : "\n" + line;
        return all;
    }
};

class SpriteTest : public textest::TextureTest
{
protected:
    void SetUp() override
    {
        folder.Create();
        textest::TextureTest::SetUp();
    }

    void TearDown() override
    {
        // Sprites hold texture references: they go before the textures.
        sprDeleteAll();
        textest::TextureTest::TearDown();
        folder.Destroy();
    }

    void Put(const std::string& rel, const std::vector<uint8_t>& bytes) { folder.Put(rel, bytes); }
    void Put(const std::string& rel, const std::string& text) { folder.Put(rel, text); }
    std::string DebugLog() { return folder.DebugLog(); }

    ProgramFolder folder;
};

// A picture whose every pixel differs from its neighbours: r = x, g = y, b = x + y (bytes).
inline std::vector<uint8_t> gradientPng(int w, int h, int channels = 3)
{
    std::vector<uint8_t> rows(size_t(w) * h * channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            uint8_t* p = &rows[(size_t(y) * w + x) * channels];
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = uint8_t(x + y);
            if (channels == 4)
                p[3] = 0xFF;
        }
    return imgtest::writePng(
        {w, h, channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, 8, false, rows, {}});
}

inline std::vector<uint8_t> greyMask(int w, int h, uint8_t value = 0x80)
{
    return imgtest::writeTga(w, h, 8, 0, std::vector<uint8_t>(size_t(w) * h, value));
}

} // namespace sprtest
