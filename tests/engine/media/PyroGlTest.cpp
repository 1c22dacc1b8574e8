// A particle effect drawn on the OpenGL device and read back from the window.

#include "PyroTestEffect.h"

#include "engine/media/Graphics.h"
#include "engine/media/Pyro.h"
#include "engine/media/RenderServices.h"
#include "host/particles/PyroEmitter.h"
#include "host/particles/PyroFile.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// One window for the whole run, never destroyed (closing the last one unloads the driver).
SDL_Window* sharedWindow()
{
    static SDL_Window* shared = []
    {
        // The dummy driver has no OpenGL; a display server's driver (under xvfb-run) is kept.
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (!driver || std::string(driver) == "dummy")
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return static_cast<SDL_Window*>(nullptr);
        return SDL_CreateWindow("particles", 0, 0, 64, 48, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    }();
    return shared;
}

} // namespace

TEST(PyroGl, OneFrameShowsTheParticlesWhereTheEmitterIs)
{
    SDL_Window* window = sharedWindow();
    ASSERT_NE(nullptr, window) << SDL_GetError();
    grResetServices();
    grSetDevice(nullptr);
    ASSERT_EQ(0, grInit(64, 48, 32, false, 0, window));
    pyroInit();

    // Still, opaque white particles of 8 pixels at (20, 24), drawn red through the colour factor.
    std::string path = pyrotest::SaveTemp(pyrotest::Effect(100, 8, 2, 0xFFFFFFFF), "gl.pyro");
    host::PyroFile* file = gPyroLibrary->LoadPyroFile(path);
    file->CreateTextures();
    host::PyroEmitter* e = file->CreateEmitter("glow");
    for (float t = 0; t < 0.2f; t += 0.05f)
    {
        e->Prepare(t, 0.05f);
        e->Move(t, 0.05f, 20, 24, 0, true);
    }
    ASSERT_GT(e->GetNumParticles(), 0);
    e->SetColorFactor(1, 0, 0, 1);
    ASSERT_TRUE(grBeginScene());
    e->Render();
    grEndScene(nullptr, nullptr);

    std::vector<uint32_t> px;
    ASSERT_TRUE(grGetDevice()->ReadPixels(0, 0, 0, 64, 48, px));
    auto at = [&](int x, int y) { return px[size_t(y * 64 + x)]; };
    for (int y = 21; y <= 26; ++y)
        for (int x = 17; x <= 22; ++x)
            EXPECT_EQ(at(x, y), 0xFFFF0000u) << x << "," << y;
    EXPECT_EQ(at(12, 24), 0xFF000000u);
    EXPECT_EQ(at(28, 24), 0xFF000000u);
    EXPECT_EQ(at(20, 15), 0xFF000000u);
    EXPECT_EQ(at(50, 40), 0xFF000000u);

    delete e;
    pyroDone();
    grDone(false);
    grSetDevice(nullptr);
    std::remove(path.c_str());
}
