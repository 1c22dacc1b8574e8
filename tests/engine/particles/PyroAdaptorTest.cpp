/*
 * Tests the layer that lets the particle kit draw through the engine. CPyroGraphics makes textures
 * whose pixels go as sprite pieces onto shared 512-wide particle pages, vertex buffers that the
 * kit fills with quads, and quad draws that reach the recording device as batches. Pages form a
 * list, newest first, reached from CPyroBitmapTexture::First(), and each goes away with its last
 * sprite. Each test ends in pyroDone, so globals made by pyroInit do not outlive it.
 */
#include "PyroTestEffect.h"
#include "engine/texture/TextureTestSupport.h"

#include "testkit/EngineFolderFixture.h"

#include "engine/particles/Pyro.h"
#include "engine/particles/PyroGraphicsAdaptor.h"
#include "engine/particles/PyroSprite.h"
#include "engine/render/RenderTarget.h"
#include "engine/sprite/Sprite.h"
#include "host/particles/PyroEmitter.h"
#include "host/particles/PyroErrors.h"
#include "host/particles/PyroFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace PyroParticles;
using host::PyroGraphics::BitmapData;
using host::PyroGraphics::ITexture;
using host::PyroGraphics::IVertexBuffer2;

namespace
{

class PyroAdaptor : public textest::TextureTest
{
protected:
    // Particle state is cleared before the base fixture's own teardown runs.
    void TearDown() override
    {
        pyroDone();
        textest::TextureTest::TearDown();
    }

    // Each pixel gets rgba split from the high byte down, so 0x11223344 gives R 0x11, G 0x22, B
    // 0x33, A 0x44. The returned pointer owns the texture and is null when creation fails.
    std::unique_ptr<ITexture> MakeTexture(CPyroGraphics& g, int w, int h, uint32_t rgba = 0x11223344)
    {
        std::vector<uint8_t> px(size_t(w * h) * 4);
        for (size_t i = 0; i < px.size(); i += 4)
            for (int c = 0; c < 4; ++c)
                px[i + size_t(c)] = uint8_t(rgba >> (24 - 8 * c));
        ITexture* t = nullptr;
        EXPECT_EQ(g.CreateTexture(&t, BitmapData{px.data(), w, h}), 0);
        return std::unique_ptr<ITexture>(t);
    }

    // The ARGB word the recording device holds at a page pixel.
    uint32_t PagePixel(const CBaseTexture* page, int x, int y)
    {
        const auto& tex = device.textures.at(page->deviceObject);
        uint32_t v;
        std::memcpy(&v, tex.pixels.data() + (size_t(y) * size_t(tex.width) + size_t(x)) * 4, 4);
        return v;
    }

    // Four vertices of 24 bytes make one 96-byte quad: x, y, a z of 7, a slot that the colour
    // overwrites at byte 12, then u and v of 0 or 1 from the corner table.
    static void PutQuad(uint8_t* q, float x, float y, float size, uint32_t colour)
    {
        const float corners[4][4] = {{0, 0, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}};
        for (const auto& c : corners)
        {
            float f[6] = {x + c[0] * size, y + c[1] * size, 7.0f, 0, c[2], c[3]};
            std::memcpy(q, f, 24);
            std::memcpy(q + 12, &colour, 4);
            q += 24;
        }
    }
};

} // namespace

TEST_F(PyroAdaptor, BlendFactorsAreStoredOnePlusEach)
{
    CPyroGraphics g;
    // The default matches SetBlend(4, 5). The low nibble holds src + 1 and the high nibble holds
    // dst + 1, so (4, 1) gives 0x25 and (0, 9) gives 0xA1.
    EXPECT_EQ(g.State().blend, 0x65);
    struct Case
    {
        int src, dst;
        uint8_t blend;
    };
    for (Case c : {Case{4, 5, 0x65}, Case{4, 1, 0x25}, Case{1, 0, 0x12}, Case{0, 9, 0xA1}})
    {
        g.SetBlend(c.src, c.dst);
        EXPECT_EQ(g.State().blend, c.blend) << c.src << "," << c.dst;
    }
}

TEST_F(PyroAdaptor, TexturesArePackedOnParticlePagesNewestFirst)
{
    CPyroGraphics g;
    auto a = MakeTexture(g, 10, 6, 0x11223344);
    ASSERT_NE(a, nullptr);
    CPyroSprite* sa = static_cast<CPyroTexture*>(a.get())->Sprite();
    ASSERT_TRUE(sa->IsLoaded());
    const CSpritePiece* piece = sa->Piece();
    CPyroBitmapTexture* first = CPyroBitmapTexture::First();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(piece->texture, first);
    EXPECT_EQ(first->width, 512);
    EXPECT_EQ(first->m_format, grChooseFormat(true, false));
    EXPECT_EQ(piece->tx1 - piece->tx0, 10);
    EXPECT_EQ(piece->ty1 - piece->ty0, 6);
    // R, G, B, A bytes land as the page's ARGB word, padding included.
    EXPECT_EQ(PagePixel(first, piece->tx0, piece->ty0), 0x44112233u);
    // The bytes 0x11, 0x22, 0x33, 0x44 become 0x44112233. The same word sits at (tx0 - 1, ty1),
    // which is one column left of and one row below the 10 by 6 area.
    EXPECT_EQ(PagePixel(first, piece->tx0 - 1, piece->ty1), 0x44112233u);

    // A second image shares the page; one that fills a whole page needs a new one, which goes
    // to the head of the list.
    auto b = MakeTexture(g, 20, 20);
    EXPECT_EQ(static_cast<CPyroTexture*>(b.get())->Sprite()->Piece()->texture, first);
    auto big = MakeTexture(g, 510, 510);
    CPyroBitmapTexture* second = CPyroBitmapTexture::First();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Next(), first);
    EXPECT_EQ(static_cast<CPyroTexture*>(big.get())->Sprite()->Piece()->texture, second);

    // The last sprite on a page takes the page with it.
    big.reset();
    EXPECT_EQ(CPyroBitmapTexture::First(), first);
    EXPECT_EQ(first->Next(), nullptr);
    // The first page stays until both a and b are released; after that no page and no device
    // texture remain.
    a.reset();
    b.reset();
    EXPECT_EQ(CPyroBitmapTexture::First(), nullptr);
    EXPECT_EQ(grTextureCount(), 0);
}

TEST_F(PyroAdaptor, FailuresAreReportedAndHandNothing)
{
    CPyroGraphics g;
    // t starts non-null, so the test can see CreateTexture write null on failure.
    ITexture* t = reinterpret_cast<ITexture*>(1);
    std::vector<uint8_t> px(513 * 4 * 2);
    EXPECT_NE(g.CreateTexture(&t, BitmapData{px.data(), 513, 2}), 0); // wider than a page
    EXPECT_EQ(t, nullptr);
    // A null pixel pointer is refused too, and neither failure leaves a page or a device texture
    // behind.
    EXPECT_NE(g.CreateTexture(&t, BitmapData{nullptr, 4, 4}), 0);
    EXPECT_EQ(CPyroBitmapTexture::First(), nullptr);
    EXPECT_EQ(grTextureCount(), 0);

    device.config.caps.maxTextureWidth = 256; // pages can no longer be made
    // Here the failure comes from page creation, not from the image size, and t is still set to
    // null.
    EXPECT_NE(g.CreateTexture(&t, BitmapData{px.data(), 4, 4}), 0);
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(CPyroBitmapTexture::First(), nullptr);
}

TEST_F(PyroAdaptor, SecondKindBufferWritesAtAnOffset)
{
    CPyroGraphics g;
    IVertexBuffer2* raw = nullptr;
    ASSERT_EQ(g.CreateVertexBuffer2(&raw, 2048, 24, 0), 0);
    std::unique_ptr<IVertexBuffer2> vb(raw);
    auto* adaptor = static_cast<PyroGraphics::CVertexBuffer2Adaptor*>(raw);
    const uint8_t bytes[5] = {1, 2, 3, 4, 5};
    // Write copies at a byte offset: bytes 96 to 100 change, while bytes 95 and 101 stay zero.
    EXPECT_EQ(vb->Write(96, bytes, 5), 0);
    const uint8_t* mem = static_cast<const uint8_t*>(adaptor->Buffer()->GetData());
    EXPECT_EQ(std::memcmp(mem + 96, bytes, 5), 0);
    EXPECT_EQ(mem[95], 0);
    EXPECT_EQ(mem[101], 0);
    // A write ending exactly at kBytes succeeds and one ending a byte past it is refused. So is an
    // offset whose sum with the length passes 32 bits.
    EXPECT_EQ(vb->Write(CPyroVertexBuffer::kBytes - 5, bytes, 5), 0);
    EXPECT_NE(vb->Write(CPyroVertexBuffer::kBytes - 4, bytes, 5), 0);
    EXPECT_NE(vb->Write(0xFFFFFFF0u, bytes, 0x20), 0);
}

TEST_F(PyroAdaptor, KitQuadsBecomeOneBatchOnTheSpritesArea)
{
    CPyroGraphics g;
    auto other = MakeTexture(g, 30, 14); // so that the next area does not start at the origin
    auto t = MakeTexture(g, 16, 8);
    const CSpritePiece& p = *static_cast<CPyroTexture*>(t.get())->Sprite()->Piece();
    IVertexBuffer2* raw = nullptr;
    ASSERT_EQ(g.CreateVertexBuffer2(&raw, 2048, 24, 0), 0);
    std::unique_ptr<IVertexBuffer2> vb(raw);
    // Three quads written at byte 384 (96 × 4) fill quads 4, 5 and 6.
    uint8_t quads[3 * 96];
    PutQuad(quads, 10, 20, 5, 0x80FF0000);
    PutQuad(quads + 96, 100, 50, 8, 0xFF00FF00);
    PutQuad(quads + 192, 300, 300, 8, 0xFF0000FF);
    ASSERT_EQ(vb->Write(96 * 4, quads, sizeof quads), 0);

    auto draws = DrawsOfFrame(
        [&]
        {
            g.SetTexture(t.get());
            g.SetBlend(4, 1);
            // A count of zero succeeds and draws nothing, and the call starting at quad 511 is
            // refused, so only the second call gives vertices.
            EXPECT_EQ(g.DrawQuads2(vb.get(), 4, 0), 0);
            EXPECT_EQ(g.DrawQuads2(vb.get(), 5, 2), 0); // the last two quads
            EXPECT_NE(g.DrawQuads2(vb.get(), 511, 2), 0);
        });
    ASSERT_EQ(draws.size(), 1u);
    const auto& d = draws[0];
    EXPECT_EQ(d.primitiveCount, 4); // two quads as an indexed triangle list
    EXPECT_EQ(d.textures[0], p.texture->deviceObject);
    ASSERT_EQ(d.vertices.size(), 12u); // six per quad through the indices
    // The first vertex is quad 5's top-left corner at (100, 50). Its z of 7 arrives as 0 and its
    // specular as 0.
    const auto& v0 = d.vertices[0];
    EXPECT_FLOAT_EQ(v0.x, 100);
    EXPECT_FLOAT_EQ(v0.y, 50);
    EXPECT_FLOAT_EQ(v0.z, 0);
    EXPECT_EQ(v0.diffuse, 0xFF00FF00u);
    EXPECT_EQ(v0.specular, 0u);
    float W = 512, H = 512;
    // u' = u (x1 - x0) / W + x0 / W, and the same for v'. The device shows the quad's
    // vertices through the indices 0, 1, 2, 2, 1, 3.
    const int corner[6] = {0, 1, 2, 2, 1, 3};
    // Worked example: corner 3 gives u = 1 and v = 1, so u0 = tx1 / 512 and v0 = ty1 / 512.
    for (int i = 0; i < 6; ++i)
    {
        const auto& v = d.vertices[size_t(i)];
        int k = corner[i];
        float u = float(k & 1), vv = float(k >> 1);
        EXPECT_FLOAT_EQ(v.u0, u * float(p.tx1 - p.tx0) / W + float(p.tx0) / W);
        EXPECT_FLOAT_EQ(v.v0, vv * float(p.ty1 - p.ty0) / H + float(p.ty0) / H);
    }
    EXPECT_GT(p.tx0 + p.ty0, 1); // the area is not at the page's origin
    // SetBlend(4, 1) reaches the device as a destination blend of BlendOne.
    EXPECT_EQ(device.renderStates[size_t(host::RenderState::DestBlend)], host::gpu::BlendOne);
}

TEST_F(PyroAdaptor, AResetUploadsThePixelCopiesAgain)
{
    pyroInit();
    ASSERT_NE(gPyroGraphics, nullptr);
    auto t = MakeTexture(*gPyroGraphics, 6, 6, 0xAABBCCDD);
    CPyroSprite* s = static_cast<CPyroTexture*>(t.get())->Sprite();
    host::GpuTexture before = s->Piece()->texture->deviceObject;

    device.SimulateDeviceLoss();
    EXPECT_FALSE(grBeginScene());
    ASSERT_TRUE(grBeginScene()); // the reset: resources released and restored
    grEndScene(nullptr, nullptr);
    // The old device object is gone, and the piece names a new one that has received uploads. It
    // holds 0xAABBCCDD again as 0xDDAABBCC at an inner pixel.
    EXPECT_EQ(device.textures.count(before), 0u);
    ASSERT_TRUE(s->IsLoaded());
    const CSpritePiece& p = *s->Piece();
    ASSERT_EQ(device.textures.count(p.texture->deviceObject), 1u);
    EXPECT_FALSE(device.textures.at(p.texture->deviceObject).uploads.empty());
    EXPECT_EQ(PagePixel(p.texture, p.tx0 + 5, p.ty0 + 5), 0xDDAABBCCu);
}

TEST_F(PyroAdaptor, InitAndDoneOwnEverything)
{
    pyroInit();
    ASSERT_NE(gPyroLibrary, nullptr);
    ASSERT_NE(gPyroGraphics, nullptr);
    // The effect emits 200 particles a second, each 8 pixels wide, living one second and moving at
    // speed 30.
    std::string path = pyrotest::SaveTemp(pyrotest::Effect(200, 8, 1, 0xFFFFFFFF, 30), "adaptor.pyro");
    host::PyroFile* file = gPyroLibrary->LoadPyroFile(path);
    file->CreateTextures();
    EXPECT_EQ(sprCount(), 1); // the particle image is a registered sprite
    host::PyroEmitter* e = file->CreateEmitter(file->GetEmitter(0)->GetName());
    for (float t = 0; t < 0.3f; t += 0.05f)
    {
        e->Prepare(t, 0.05f);
        e->Move(t, 0.05f, 200, 100, 0, true);
    }
    // After six steps of 0.05 seconds, Render gives one draw with six vertices per live particle.
    auto draws = DrawsOfFrame([&] { e->Render(); });
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].vertices.size(), size_t(e->GetNumParticles()) * 6);
    // The emitter is the test's to delete; the file is not.
    delete e;
    // The file, its textures, sprites and pages all go with the library.
    pyroDone();
    EXPECT_EQ(gPyroLibrary, nullptr);
    EXPECT_EQ(gPyroGraphics, nullptr);
    EXPECT_EQ(sprCount(), 0);
    EXPECT_EQ(CPyroBitmapTexture::First(), nullptr);
    EXPECT_EQ(grTextureCount(), 0);
    std::remove(path.c_str());
}

namespace
{

TEST_F(PyroAdaptor, ParticleFilesAreFoundThroughTheFileLayer)
{
    EngineFolder folder;
    folder.Create();
    const std::vector<uint8_t> effect = pyrotest::Effect(100, 4, 1, 0xFFFFFFFF);
    // The file is stored with forward slashes and in mixed case, unlike the path it is later
    // loaded by.
    folder.Put("data/FX/Spark.pyro", std::string(effect.begin(), effect.end()));
    pyroInit();
    // An engine path: backslashes, any letter case.
    std::unique_ptr<host::PyroFile> file(gPyroLibrary->LoadPyroFile("data\\fx\\SPARK.pyro"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetNumEmitters(), 1);
    // A missing file throws PyroException rather than returning null.
    EXPECT_THROW(gPyroLibrary->LoadPyroFile("data\\fx\\missing.pyro"), host::PyroException);
    file.reset();
    pyroDone();
    folder.Destroy();
}

TEST_F(PyroAdaptor, ParticleSpritesAreListedAndReloadedWithTheOthers)
{
    CPyroGraphics g;
    auto t = MakeTexture(g, 6, 4);
    CPyroSprite* s = static_cast<CPyroTexture*>(t.get())->Sprite();
    EXPECT_EQ(sprCount(), 1);
    // Unload and reload reach particle sprites too, and the reloaded piece is again 6 wide.
    sprUnloadAll();
    EXPECT_FALSE(s->IsLoaded());
    sprReloadAll();
    ASSERT_TRUE(s->IsLoaded());
    EXPECT_EQ(s->Piece()->tx1 - s->Piece()->tx0, 6);
    // The log is cleared so that the search below sees only the dump.
    log.clear();
    sprDumpRegistry();
    EXPECT_NE(log.find("Sprite[0]: 6x4x1"), std::string::npos) << log;
    // Releasing the texture unregisters its sprite.
    t.reset();
    EXPECT_EQ(sprCount(), 0);
}

} // namespace
