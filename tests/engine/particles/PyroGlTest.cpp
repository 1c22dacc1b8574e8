// A particle effect drawn on the OpenGL device and read back from the window.

#include "testkit/GlTestWindow.h"
#include "PyroTestEffect.h"

#include "engine/render/Graphics.h"
#include "engine/particles/Pyro.h"
#include "engine/render/RenderServices.h"
#include "host/particles/PyroEmitter.h"
#include "host/particles/PyroFile.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

TEST(PyroGl, OneFrameShowsTheParticlesWhereTheEmitterIs)
{
    // Opens a real OpenGL window, resets the render services, selects the OpenGL device and opens
    // a 64 x 48 frame before the particle system starts; teardown below undoes these steps in
    // reverse.
    SDL_Window* window = glTestWindow();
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
    // Steps of 0.05 s up to 0.2 s at 100 particles a second should leave some still particles at
    // (20, 24) before anything is drawn.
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
    // An 8-pixel particle at (20, 24) spans roughly 16..23 by 20..27, so these probes keep a
    // pixel's margin from its edges. White times the red factor gives opaque red.
    for (int y = 21; y <= 26; ++y)
        for (int x = 17; x <= 22; ++x)
            EXPECT_EQ(at(x, y), 0xFFFF0000u) << x << "," << y;
    // Probes 8 or more pixels clear of the particles must keep the black clear.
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
