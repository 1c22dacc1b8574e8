/*
 * Tests the texture registry. It checks which sizes grCreateTexture accepts and how texture names
 * are normalised into keys. It also checks that holders share a texture and are counted, that
 * unnamed textures get counter keys, and that the last release removes a texture.
 */
#include "engine/texture/TextureTestSupport.h"

using textest::kArgb8888;
using textest::TextureTest;

using TextureRegistry = TextureTest;

TEST_F(TextureRegistry, CreateTextureTakesOnlyPowersOfTwoWithinTheDeviceLimit)
{
    struct Case
    {
        int w, h;
        bool ok;
    } cases[] = {{96, 64, false},   {1, 64, false}, {64, 1, false},   {0, 0, false},   {-64, 64, false},
                 {4096, 64, false}, {2, 2, true},   {64, 2048, true}, {512, 512, true}};
    for (const Case& c : cases)
    {
        host::GpuTexture object = grCreateTexture(c.w, c.h, &kArgb8888);
        EXPECT_EQ(c.ok, object != 0) << c.w << "x" << c.h;
        if (object)
            device.ReleaseTexture(object);
    }
}

TEST_F(TextureRegistry, NamesAreNormalisedAndUnnamedTexturesGetCounterKeys)
{
    CBaseTexture* t = grGetRegularTexture("Data/UI/Button.PNG", 64, 32, &kArgb8888, false);
    ASSERT_NE(nullptr, t);
    // Keys are lowercased and use backslashes; lookups normalise their argument the same way. A
    // different extension is a different key.
    EXPECT_EQ("data\\ui\\button.png", t->m_key);
    EXPECT_EQ(t, grFindTexture("data\\ui\\BUTTON.png"));
    EXPECT_EQ(t, grFindTexture("DATA/ui/button.png"));
    EXPECT_EQ(nullptr, grFindTexture("data/ui/button.tga"));

    // Asking again shares the texture and counts the new holder.
    int refs = t->GetRefCount();
    // An existing name returns the same texture whatever size is asked, and adds a reference.
    EXPECT_EQ(t, grGetRegularTexture("data/ui/button.png", 128, 128, &kArgb8888, false));
    EXPECT_EQ(refs + 1, t->GetRefCount());
    // 96 is not a power of two, so no texture is made or registered.
    EXPECT_EQ(nullptr, grGetRegularTexture("odd.png", 96, 64, &kArgb8888, false));

    CBitmapTexture* a = grCreateBitmapTexture(16, 16);
    CSurfaceTexture* b = grCreateSurfaceTexture(16, 16);
    // Unnamed textures take consecutive numbers from one counter, whatever their class.
    EXPECT_EQ(std::to_string(std::stoi(a->m_key) + 1), b->m_key);
    EXPECT_EQ(a, grFindTexture(a->m_key.c_str()));
    EXPECT_FALSE(a->IsSurface());
    EXPECT_TRUE(b->IsSurface());
    // t, a and b are registered.
    EXPECT_EQ(3, grTextureCount());

    // The last reference removes a texture from the registry.
    a->AddRef();
    // Dropping to zero references removes a, leaving t and b.
    a->Release();
    EXPECT_EQ(2, grTextureCount());
}

TEST_F(TextureRegistry, ReleasingAnUnregisteredTextureLeavesItAlone)
{
    auto* loose = new CBitmapTexture(8, 8, &kArgb8888);
    // A texture that was never registered is left as it is.
    grReleaseTexture(loose);
    loose->AddRef();
    loose->Release(); // OnZeroRefs -> grReleaseTexture: still not registered
    EXPECT_EQ(8, loose->width);
    delete loose;

    auto* built = new CBitmapTexture(64, 64, &kArgb8888);
    // Attaching registers the texture and makes its device object. A width of 60 is refused, so
    // only one texture is counted.
    ASSERT_EQ(built, grAttachTexture(built));
    EXPECT_NE(0u, built->deviceObject);
    EXPECT_EQ(built, grFindTexture(built->m_key.c_str()));
    EXPECT_EQ(nullptr, grAttachTexture(new CBitmapTexture(60, 64, &kArgb8888)));
    EXPECT_EQ(1, grTextureCount());
}
