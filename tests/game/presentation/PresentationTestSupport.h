#pragma once
// Presentation tests: the recording device, a fresh program folder and an empty resource table.

#include "core/Color.h"
#include "core/Matrix.h"
#include "core/MemoryManager.h"
#include "core/ResourceTable.h"
#include "engine/files/DiskPath.h"
#include "engine/files/FileManager.h"
#include "engine/sprite/Sprite.h"
#include "engine/texture/TextureCache.h"
#include "engine/texture/TextureRegistry.h"
#include "game/app/VideoMode.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/ImageResource.h"

#include "testkit/EngineFolderFixture.h"
#include "testkit/ImageWriters.h"
#include "testkit/RecordingDeviceFixture.h"

#include <png.h>

#include <string>
#include <vector>

namespace prestest
{
// The standard transform of the game's render: target pixels to the -1..1 square, y up.
inline Matrix4 StandardTransform(float w, float h)
{
    Matrix4 m =
        MultiplyMatrix4(Matrix4::ScaleXYZ(2.0f / w, 2.0f / h, 1.0f), Matrix4::TranslationXYZ(-1, -1, 0));
    return MultiplyMatrix4(m, Matrix4::ScaleXYZ(1.0f, -1.0f, 1.0f));
}

inline Color Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return Color{{r, g, b, a}};
}

// A picture of one colour.
inline std::vector<uint8_t> SolidPng(int w, int h, Color c = Rgba(255, 255, 255, 255))
{
    std::vector<uint8_t> rows(size_t(w) * h * 4);
    for (size_t i = 0; i < rows.size(); i += 4)
        for (int k = 0; k < 4; ++k)
            rows[i + size_t(k)] = c.bytes[k];
    return imgtest::writePng({w, h, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, rows, {}});
}

// Loads an image as the named table does: a record registered first, deleted when Load throws.
inline ImageRef LoadTestImage(const char* path)
{
    auto* image = new ImageResource();
    try
    {
        image->Load(PoolString(path));
    }
    catch (...)
    {
        delete image;
        throw;
    }
    return ImageRef(image);
}

class PresentationTest : public RenderTest
{
protected:
    void SetUp() override
    {
        folder.Create();
        RenderTest::SetUp();
        MemoryManager::ResetForTests();
        ASSERT_EQ(0, Init(screenWidth));
        WideScreenFlag = 0;
        WideScreenOffset = 0;
        CurrentDrawState = DefaultDrawState;
        startLive = gResourceTable->liveCount;
    }

    void TearDown() override
    {
        sprDeleteAll();
        grReleaseAllTextures();
        RenderTest::TearDown();
        folder.Destroy();
        WideScreenFlag = 0;
        WideScreenOffset = 0;
        MemoryManager::ResetForTests();
    }

    void Put(const std::string& rel, const std::vector<uint8_t>& bytes)
    {
        folder.Put(rel, std::string(bytes.begin(), bytes.end()));
        fileForgetListings();
    }

    int LiveRecords() const { return gResourceTable->liveCount - startLive; }

    EngineFolder folder;
    int screenWidth = 1024;
    int startLive = 0;
};

} // namespace prestest
