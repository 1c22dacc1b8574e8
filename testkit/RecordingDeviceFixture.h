#pragma once
// Renderer tests on the recording device: a fresh device and default services per test.

#include "engine/render/Graphics.h"
#include "engine/render/RenderServices.h"
#include "engine/render/RenderSprite.h"
#include "host/RecordingDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct FatalExit
{
};

// A sprite of one frame made of the given pieces.
class TestSprite : public grDrawableSprite
{
public:
    TestSprite(int w, int h, std::vector<grSpritePiece> pieces) : w(w), h(h), pieces(std::move(pieces)) {}
    void LoadForDrawing() override { ++loads; }
    int Width() const override { return w; }
    int Height() const override { return h; }
    int FrameCount() const override { return 1; }
    int Period() const override { return 0; }
    int PieceCount(int) const override { return int(pieces.size()); }
    grSpritePiece Piece(int, int i) const override { return pieces[size_t(i)]; }

    int w, h;
    std::vector<grSpritePiece> pieces;
    int loads = 0;
};

// One piece covering a whole texture of the sprite's size.
inline grSpritePiece WholePiece(const grDeviceTexture* tex, int w, int h)
{
    grSpritePiece p;
    p.tx1 = w;
    p.ty1 = h;
    p.texture = tex;
    return p;
}

class RenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grResetServices();
        grServices().exitProcess = [] { throw FatalExit{}; };
        grServices().messageBox = [this](const char* text, const char* caption)
        { messages.push_back(std::string(caption) + ": " + text); };
        grServices().errorLog = [this](const char* text) { log += text; };
        grSetDevice(&device);
    }

    void TearDown() override
    {
        grResetServices(); // hooks may point into the finished test
        grDone(false);
        grSetDevice(nullptr);
    }

    // Windowed logical screen at the given display scale.
    int Init(int w = 1024, int h = 768, float scale = 1.0f, bool fullScreen = false)
    {
        grServices().windowScale = [scale](void*) { return scale; };
        return grInit(w, h, 32, fullScreen, 0, this);
    }

    std::vector<host::RecordedDraw> DrawsOfFrame(const std::function<void()>& draw)
    {
        EXPECT_TRUE(grBeginScene());
        device.ClearLog();
        draw();
        grCloseScene();
        return device.draws;
    }

    host::RecordingDevice device;
    std::vector<std::string> messages;
    std::string log;
};
