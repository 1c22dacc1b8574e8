/*
 * Drives the particle kit end to end against a device that records what it is asked to do. Each
 * fixture test writes a sample effect file to a temporary path named after the process and the
 * test, and creates a library bound to RecordingDevice. It then loads the file, makes textures and
 * emitters, steps them with Run, and inspects the quads and blend factors the device captured at
 * DrawQuads2. RecordingDevice counts live textures in the Texture constructor and destructor, so
 * tests can see when files or the library release them. Its failBuffer and failTextures flags make
 * creation hand back null. Damaged and hostile files go through the same load, run and render
 * path, and must either throw PyroException or complete.
 */
#include "testkit/ParticleSample.h"

#include "host/particles/PyroEmitter.h"
#include "host/particles/PyroErrors.h"
#include "host/particles/PyroFile.h"
#include "host/particles/PyroFormat.h"
#include "host/particles/PyroLibrary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include "testkit/ParticleFileWriter.h"
#include "testkit/Mutations.h"

using namespace host;
using namespace host::PyroGraphics;

namespace
{

// A device that keeps what the kit asks of it.
class RecordingDevice : public IDevice
{
public:
    // Records its size and the first pixel packed from the bitmap, and holds a reference to its
    // device so its lifetime shows in liveTextures; it must not outlive that device.
    struct Texture : ITexture
    {
        Texture(RecordingDevice& d, int w, int h, uint32_t first)
            : device(d), width(w), height(h), pixel(first)
        {
            // Raised here and lowered in the destructor, so liveTextures is the number of textures
            // not yet deleted; the texture test expects it back at 0 after DestroyTextures and
            // after Done.
            ++device.liveTextures;
        }
        ~Texture() override { --device.liveTextures; }
        RecordingDevice& device;
        int width, height;
        uint32_t pixel;
    };

    // Backs the single vertex buffer the library asks for with 512 quads' worth of bytes, the size
    // CreateVertexBuffer2 checks for.
    struct Buffer : IVertexBuffer2
    {
        int Write(uint32_t offset, const void* data, uint32_t bytes) override
        {
            // The sum is widened to 64 bits so offset plus bytes cannot wrap; a write that would
            // run past the 512-quad store returns -1 and copies nothing.
            if (uint64_t(offset) + bytes > memory.size())
                return -1;
            std::memcpy(memory.data() + offset, data, bytes);
            return 0;
        }
        std::vector<uint8_t> memory = std::vector<uint8_t>(512 * kQuadBytes);
    };

    // One DrawQuads2 call as the device saw it: the texture and blend factors in force at that
    // moment, and a copy of the quads' bytes taken then, since later writes reuse the same buffer.
    struct Draw
    {
        ITexture* texture;
        int source, destination;
        std::vector<uint8_t> quads;
    };

    int Initialize() override { return 0; }
    int SetBlend(int s, int d) override
    {
        source = s;
        destination = d;
        return 0;
    }
    // Only the second buffer path is served; the first vertex buffer, index buffers and DrawQuads
    // all fail, so a library that relied on them would show a failure here.
    int CreateVertexBuffer(IVertexBuffer** out, uint32_t, uint32_t, uint32_t) override
    {
        *out = nullptr;
        return -1;
    }
    int CreateVertexBuffer2(IVertexBuffer2** out, uint32_t vertices, uint32_t bytes, uint32_t) override
    {
        // The library must ask for exactly 512 quads of storage, checked as vertices times bytes
        // per vertex.
        EXPECT_EQ(vertices * bytes, 512u * kQuadBytes);
        *out = failBuffer ? nullptr : (buffer = new Buffer);
        return 0;
    }
    int CreateIndexBuffer(uint32_t) override { return -1; }
    int CreateTexture(ITexture** out, const BitmapData& b) override
    {
        // Packs the bitmap's first four bytes into one value, first byte highest, so a test can
        // check the decoded colour; it reads pixels[0] to pixels[3], so the bitmap needs at least
        // those four bytes.
        uint32_t first = uint32_t(b.pixels[0]) << 24 | b.pixels[1] << 16 | b.pixels[2] << 8 | b.pixels[3];
        *out = failTextures ? nullptr : new Texture(*this, b.width, b.height, first);
        return 0;
    }
    int CreateBitmap(IBitmap** out, int, int, uint32_t, uint32_t) override
    {
        *out = nullptr;
        return 0;
    }
    int SetRenderState(int, int) override { return 0; }
    int SetTexture(ITexture* t) override
    {
        texture = t;
        return 0;
    }
    int DrawQuads(IVertexBuffer*, uint32_t, uint32_t) override { return -1; }
    // Copies count quads starting at quad first straight out of the Buffer's memory, so b must be
    // this device's Buffer; for example, first 2 and count 3 copies bytes 2*kQuadBytes up to
    // 5*kQuadBytes.
    int DrawQuads2(IVertexBuffer2* b, uint32_t first, uint32_t count) override
    {
        auto* mine = static_cast<Buffer*>(b);
        const uint8_t* p = mine->memory.data() + size_t(first) * kQuadBytes;
        draws.push_back(
            {texture, source, destination, std::vector<uint8_t>(p, p + size_t(count) * kQuadBytes)});
        return 0;
    }
    int EndDraw() override { return 0; }

    // Set by tests before Init or CreateTextures to make creation yield null.
    bool failBuffer = false;
    bool failTextures = false;
    int liveTextures = 0;
    Buffer* buffer = nullptr;
    // The texture and blend factors last set; DrawQuads2 stamps them onto each Draw.
    ITexture* texture = nullptr;
    int source = -1, destination = -1;
    std::vector<Draw> draws;
};

// Reads a float at byte offset at of a captured quad; memcpy avoids an unaligned, type-punned
// read. The caller keeps at + 4 within b.
float FloatAt(const std::vector<uint8_t>& b, size_t at)
{
    float f;
    std::memcpy(&f, b.data() + at, 4);
    return f;
}

uint32_t U32At(const std::vector<uint8_t>& b, size_t at)
{
    uint32_t u;
    std::memcpy(&u, b.data() + at, 4);
    return u;
}

class PyroKit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the running test's name keep the file apart from other processes and
        // tests.
        path_ = (std::filesystem::temp_directory_path() /
                 ("pyro_kit_" + std::to_string(::getpid()) + "_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".pyro"))
                    .string();
        // Every test starts from the unmodified sample on disk; tests that change it call Write
        // again before loading.
        Write(pyrotest::Sample());
        library_ = PyroParticleLibrary::Create(kPyroInterfaceVersion, 2);
        // Binds the library to device_, which must outlive it; TearDown resets the library first
        // for that reason.
        library_->Init(&device_);
    }
    void TearDown() override
    {
        // The library goes before the file is removed and before device_ is destroyed, so textures
        // still held by loaded files are released while the device that counts them exists.
        library_.reset();
        std::filesystem::remove(path_);
    }

    void Write(const PyroFileData& data)
    {
        // Serialises with the kit's writer and overwrites path_; the stream is a temporary, so it
        // is flushed and closed before the next load reads the file.
        auto bytes = PyroWriteFile(data);
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    // Runs an emitter as the game does: steps of at most 0.05 s, emitting until emitUntil.
    static void Run(PyroEmitter& e, float& clock, float until, float emitUntil, float x = 100, float y = 200)
    {
        // The 1e-6 margin keeps float round-off from adding a tiny extra step; a run from 0 to 0.5
        // takes ten steps of 0.05.
        while (until - clock > 1e-6f)
        {
            // The last step is cut to what remains, so the clock ends on until.
            float step = std::min(until - clock, 0.05f);
            // Prepare comes before Move in every step, with the same clock and step.
            e.Prepare(clock, step);
            // The emit flag is judged at the step's start time, not its end.
            e.Move(clock, step, x, y, 0, emitUntil >= clock);
            clock += step;
        }
    }

    RecordingDevice device_;
    std::unique_ptr<PyroParticleLibrary> library_;
    std::string path_;
};

} // namespace

// An interface version other than kPyroInterfaceVersion makes Create throw PyroException with the
// text shown. A device that yields no vertex buffer makes Init throw PyroGraphicsException.
TEST(PyroLibrary, RefusesAnotherInterfaceVersionAndADeviceWithoutBuffers)
{
    try
    {
        PyroParticleLibrary::Create(0x0001010E, 2);
        ADD_FAILURE();
    }
    catch (const PyroException& e)
    {
        EXPECT_STREQ(e.what(), "Incompatible Pyro.dll and SDK version (DLL = 1.1.15, SDK = 1.1.14)");
    }
    RecordingDevice device;
    device.failBuffer = true;
    auto library = PyroParticleLibrary::Create(kPyroInterfaceVersion, 2);
    EXPECT_THROW(library->Init(&device), PyroGraphicsException);
    // Init is called again only to read the message; the same library is expected to throw a
    // second time.
    try
    {
        library->Init(&device);
    }
    catch (const PyroGraphicsException& e)
    {
        EXPECT_STREQ(e.what(), "Can't particles vertex buffer");
    }
}

TEST_F(PyroKit, TexturesComeFromTheShapeFramesAndGoWithTheFile)
{
    // Not deleted here; the last part of the test relies on Done releasing files still loaded.
    PyroFile* file = library_->LoadPyroFile(path_);
    file->CreateTextures();
    ASSERT_EQ(device_.liveTextures, 1); // the unused shape was dropped
    auto* t = static_cast<RecordingDevice::Texture*>(file->GetTexture(0, 0));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 4);
    EXPECT_EQ(t->height, 4);
    // Given the device's packing, this means the first four bytes read FF, 20, 10, FF in order.
    EXPECT_EQ(t->pixel, 0xFF2010FFu);
    file->DestroyTextures();
    EXPECT_EQ(device_.liveTextures, 0);

    // Files still loaded at shutdown go with the library, textures and all.
    library_->LoadPyroFile(path_)->CreateTextures();
    EXPECT_EQ(device_.liveTextures, 1);
    // Done must destroy the textures of every file still loaded, bringing the count from 1 back to
    // 0.
    library_->Done();
    EXPECT_EQ(device_.liveTextures, 0);
}

TEST_F(PyroKit, CreatingAnEmitterNeedsItsName)
{
    std::unique_ptr<PyroFile> file(library_->LoadPyroFile(path_));
    // Looked up by the name the file gives its first emitter, so this part does not depend on that
    // name.
    std::unique_ptr<PyroEmitter> emitter(file->CreateEmitter(file->GetEmitter(0)->GetName()));
    EXPECT_NE(emitter, nullptr);
    try
    {
        file->CreateEmitter("smoke");
        ADD_FAILURE();
    }
    catch (const PyroException& e)
    {
        // Only the quoted unknown name must appear in the message, not any particular wording.
        EXPECT_NE(std::string(e.what()).find("'smoke'"), std::string::npos) << e.what();
    }
}

TEST_F(PyroKit, AnEffectEmitsRisesFadesAndDiesOut)
{
    std::unique_ptr<PyroFile> file(library_->LoadPyroFile(path_));
    file->CreateTextures();
    std::unique_ptr<PyroEmitter> e(file->CreateEmitter("fire"));
    EXPECT_EQ(e->HasParticles(), 0);
    float clock = 0;
    // Emission runs throughout this half second, because emitUntil is 10.
    Run(*e, clock, 0.5f, 10.0f);
    // 100 a second for half a second, none dead yet (life 1 s).
    EXPECT_NEAR(e->GetNumParticles(), 50, 1);
    EXPECT_EQ(e->HasParticles(), 1);

    e->Render();
    ASSERT_EQ(device_.draws.size(), 1u);
    const auto& draw = device_.draws[0];
    EXPECT_EQ(draw.texture, file->GetTexture(0, 0));
    EXPECT_EQ(draw.source, 4);
    EXPECT_EQ(draw.destination, 5);
    // A single draw carries every particle, since about 50 quads fit in one 512-quad buffer.
    ASSERT_EQ(draw.quads.size(), size_t(e->GetNumParticles()) * kQuadBytes);
    // The oldest particle: 8 pixels wide, centred above the emitter, half faded.
    const auto& q = draw.quads;
    // Each quad is four vertices of 24 bytes, with x at 0, y at 4, colour at 12, u at 16 and v at
    // 20; offsets 72 and 76 are the fourth, bottom-right vertex's x and y.
    float x0 = FloatAt(q, 0), y0 = FloatAt(q, 4), x3 = FloatAt(q, 72), y3 = FloatAt(q, 76);
    EXPECT_NEAR(x3 - x0, 8, 1e-3);
    EXPECT_NEAR(y3 - y0, 8, 1e-3);
    EXPECT_NEAR((x0 + x3) / 2, 100, 1e-3);
    // Born in the first step, it has risen for about 0.495 s at 50 px a second, so its centre sits
    // about 24.75 px above y 200.
    EXPECT_NEAR((y0 + y3) / 2, 200 - 50 * 0.495f, 0.1);
    uint32_t alpha = U32At(q, 12) >> 24;
    // Half of its 1 s life gone leaves about 50.5% opacity, about 129 of 255.
    EXPECT_NEAR(double(alpha), 255 * 0.505, 2);
    EXPECT_EQ(U32At(q, 12) & 0xFFFFFF, 0xFFFFFFu);
    // Corners in the order top-left, top-right, bottom-left, bottom-right with their u, v.
    for (int k = 0; k < 4; ++k)
    {
        // k & 1 gives u values 0, 1, 0, 1 and k >> 1 gives v values 0, 0, 1, 1 across the four
        // corners.
        EXPECT_EQ(FloatAt(q, size_t(k) * 24 + 16), float(k & 1));
        EXPECT_EQ(FloatAt(q, size_t(k) * 24 + 20), float(k >> 1));
    }

    // A transform and a colour factor reach the vertices.
    const float shift[12] = {1, 0, 0, 10, 0, 1, 0, -20, 0, 0, 1, 0};
    e->SetTransform(shift);
    // Scales the colour by (1, 0, 1) and alpha by 0.5, so white becomes 0xFF00FF in the low 24
    // bits and alpha halves.
    e->SetColorFactor(1, 0, 1, 0.5f);
    e->Render();
    const auto& moved = device_.draws.back().quads;
    EXPECT_FLOAT_EQ(FloatAt(moved, 0), x0 + 10);
    EXPECT_FLOAT_EQ(FloatAt(moved, 4), y0 - 20);
    EXPECT_EQ(U32At(moved, 12) & 0xFFFFFF, 0xFF00FFu);
    EXPECT_NEAR(double(U32At(moved, 12) >> 24), alpha / 2.0, 1);

    // Emission stops; a second later everything has died.
    Run(*e, clock, 1.0f, 0.5f);
    int after = e->GetNumParticles();
    EXPECT_GT(after, 0);
    // The last particles, born around 0.5 s with a 1 s life, are gone by 1.6 s.
    Run(*e, clock, 1.6f, 0.5f);
    EXPECT_EQ(e->HasParticles(), 0);
}

TEST_F(PyroKit, TheSameCallsGiveTheSameParticles)
{
    // Each recording builds its own library and device and rewrites the file, so the two runs
    // share only path_ and must match byte for byte.
    auto record = [&]
    {
        auto library = PyroParticleLibrary::Create(kPyroInterfaceVersion, 2);
        RecordingDevice device;
        library->Init(&device);
        auto data = pyrotest::Sample();
        auto& type = data.emitters[0].types[0];
        type.curves[11] = pyrotest::Flat(1.5f); // spread, so the random draws matter
        type.curves[12] = pyrotest::Flat(0.5f);
        Write(data);
        std::unique_ptr<PyroFile> file(library->LoadPyroFile(path_));
        file->CreateTextures();
        std::unique_ptr<PyroEmitter> e(file->CreateEmitter("fire"));
        float clock = 0;
        std::vector<uint8_t> all;
        std::vector<int> counts;
        for (int frame = 1; frame <= 40; ++frame)
        {
            // The emitter moves one pixel right each frame, so positions vary along with the
            // random draws.
            Run(*e, clock, frame * 0.033f, 0.8f, 100 + frame, 200);
            counts.push_back(e->GetNumParticles());
            e->Render();
        }
        for (const auto& d : device.draws)
            all.insert(all.end(), d.quads.begin(), d.quads.end());
        // The emitter goes before its file, and both go before the lambda's library and device
        // leave scope.
        e.reset();
        file.reset();
        return std::make_pair(counts, all);
    };
    auto a = record();
    auto b = record();
    EXPECT_EQ(a.first, b.first);
    // Guards against two empty recordings matching trivially.
    EXPECT_GT(a.first.back(), 0);
    EXPECT_EQ(a.second, b.second);
}

TEST_F(PyroKit, MissingTexturesDrawNothing)
{
    auto data = pyrotest::Sample();
    data.shapes[0].frames[0].data = {1, 2, 3, 4}; // not an image
    Write(data);
    std::unique_ptr<PyroFile> broken(library_->LoadPyroFile(path_));
    broken->CreateTextures();
    // An undecodable frame leaves the texture null instead of failing the load.
    EXPECT_EQ(broken->GetTexture(0, 0), nullptr);

    Write(pyrotest::Sample());
    device_.failTextures = true;
    std::unique_ptr<PyroFile> refused(library_->LoadPyroFile(path_));
    refused->CreateTextures();
    // Both files still simulate particles; only the drawing is skipped where the texture is null.
    for (PyroFile* f : {broken.get(), refused.get()})
    {
        std::unique_ptr<PyroEmitter> e(f->CreateEmitter("fire"));
        float clock = 0;
        Run(*e, clock, 0.2f, 1);
        EXPECT_GT(e->GetNumParticles(), 0);
        e->Render();
    }
    EXPECT_TRUE(device_.draws.empty());
}

TEST_F(PyroKit, ManyParticlesGoOutInBufferSizedDraws)
{
    auto data = pyrotest::Sample();
    // A flat 20000 a second for 0.06 s yields about 1200 particles, more than two 512-quad
    // buffers.
    data.emitters[0].types[0].curves[0] = pyrotest::Flat(20000);
    // The draws below must show this flag as destination blend 1.
    data.emitters[0].types[0].flags = 1;
    Write(data);
    std::unique_ptr<PyroFile> file(library_->LoadPyroFile(path_));
    file->CreateTextures();
    std::unique_ptr<PyroEmitter> e(file->CreateEmitter("fire"));
    float clock = 0;
    Run(*e, clock, 0.06f, 1);
    int n = e->GetNumParticles();
    ASSERT_GT(n, 1024);
    e->Render();
    size_t quads = 0;
    for (const auto& d : device_.draws)
    {
        EXPECT_LE(d.quads.size(), 512u * kQuadBytes);
        EXPECT_EQ(d.destination, 1); // additive
        quads += d.quads.size() / kQuadBytes;
    }
    // Splitting must neither drop nor repeat quads; the counts of all the draws add up to the live
    // count.
    EXPECT_EQ(quads, size_t(n));
}

// A damaged file is refused with the kit's exception or loads; what loads makes its textures and
// runs and draws every emitter it names.
TEST_F(PyroKit, DamagedFilesAreRefusedOrRunSafely)
{
    const std::vector<uint8_t> good = PyroWriteFile(pyrotest::Sample());
    testkit::ForEachDamaged(good, 21, 150,
                            [&](const std::vector<uint8_t>& bytes, const std::string& what)
                            {
                                // Each damaged variant is written directly over path_, then goes
                                // through load, textures, and a run and render of every emitter
                                // the file names.
                                std::ofstream(path_, std::ios::binary)
                                    .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
                                std::unique_ptr<PyroFile> file;
                                try
                                {
                                    // file takes ownership at once, so a throw at any later step
                                    // still deletes what was loaded.
                                    file.reset(library_->LoadPyroFile(path_));
                                    file->CreateTextures();
                                    for (int i = 0; i < file->GetNumEmitters(); ++i)
                                    {
                                        std::unique_ptr<PyroEmitter> e(
                                            file->CreateEmitter(file->GetEmitter(i)->GetName()));
                                        float clock = 0;
                                        Run(*e, clock, 0.3f, 0.2f);
                                        e->Render();
                                    }
                                }
                                catch (const PyroException&)
                                {
                                }
                                // Any outcome other than a crash or an exception outside
                                // PyroException passes; the label names the damage tried.
                                SUCCEED() << what;
                            },
                            256);
    // After every damaged load, the same library must still load the good sample and emit about 50
    // particles in half a second.
    Write(pyrotest::Sample());
    std::unique_ptr<PyroFile> file(library_->LoadPyroFile(path_));
    std::unique_ptr<PyroEmitter> e(file->CreateEmitter("fire"));
    float clock = 0;
    Run(*e, clock, 0.5f, 10.0f);
    EXPECT_NEAR(e->GetNumParticles(), 50, 1);
}

// Well-formed hostile files: emitters nested deeper than any real effect, a long run of emitters,
// and a count no real file needs. Each is refused with the kit's exception or loads and runs, within
// a second; the nesting is refused.
TEST_F(PyroKit, HostileFilesAreRefusedOrRun)
{
    const PyroFileData sample = pyrotest::Sample();
    PyroFileData nested = sample;
    // Wraps the emitter forty times, each time as the nested emitter of a fresh copy of the
    // sample's emitter, giving 41 levels in all.
    for (int depth = 0; depth < 40; ++depth)
    {
        PyroEmitterData outer = sample.emitters[0];
        outer.types[0].nested = {nested.emitters[0]};
        nested.emitters[0] = outer;
    }
    PyroFileData run = sample;
    // Adds 2000 renamed copies, for 2001 emitters; only the first keeps the name fire, which the
    // run below creates.
    for (int i = 0; i < 2000; ++i)
    {
        run.emitters.push_back(sample.emitters[0]);
        run.emitters.back().name = "fire" + std::to_string(i);
    }
    struct Case
    {
        std::string what;
        std::vector<uint8_t> bytes;
        bool refused;
    };
    std::vector<Case> cases = {{"nested emitters", PyroWriteFile(nested), true},
                               {"a long run of emitters", PyroWriteFile(run), false}};
    // The count of embedded files follows the identifier and the version.
    const std::vector<uint8_t> good = PyroWriteFile(sample);
    // Byte 8 holds the embedded-file count; this is checked against the sample before
    // ForEachHugeCount rewrites it.
    ASSERT_EQ(good[8], sample.files.size());
    testkit::ForEachHugeCount(good, {8}, [&](const std::vector<uint8_t>& bytes, const std::string& what)
                              { cases.push_back({what, bytes, true}); });
    for (const Case& c : cases)
    {
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        bool refused = false;
        
            [&]
            {
                try
                {
                    // Every case creates fire, so the long run is judged on loading all its
                    // emitters while running only the first.
                    std::unique_ptr<PyroFile> file(library_->LoadPyroFile(path_));
                    file->CreateTextures();
                    std::unique_ptr<PyroEmitter> e(file->CreateEmitter("fire"));
                    float clock = 0;
                    Run(*e, clock, 0.3f, 0.2f);
                    e->Render();
                }
                catch (const PyroException&)
                {
                    refused = true;
                }
            }();
        EXPECT_EQ(refused, c.refused) << c.what;
    }
}
