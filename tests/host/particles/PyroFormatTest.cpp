/*
 * Checks the .pyro reader and writer against files built by pyrotest::Sample and PyroWriteFile.
 * Each accepted version loads, and newer ones write back to the same bytes. Header, truncation and
 * unsupported-record failures throw fixed texts, and strings use short and long length forms. Old
 * files are converted to the newer layout, and references become indexes, with -1 for none. Files
 * load by path from a per-test temporary folder, or from a MemoryStream.
 */
#include "testkit/ParticleSample.h"

#include "host/particles/PyroArchive.h"
#include "host/particles/PyroErrors.h"
#include "host/particles/PyroFile.h"
#include "host/particles/PyroFormat.h"
#include "host/particles/PyroLibrary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "testkit/ParticleFileWriter.h"

using namespace host;

namespace
{

// Serves a byte vector as a PyroInputStream; at the end, Read returns fewer bytes than asked,
// which is how a truncated file shows to the loader.
class MemoryStream : public PyroInputStream
{
public:
    explicit MemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    uint64_t GetSize() override { return bytes_.size(); }
    uint32_t Read(void* out, uint32_t n) override
    {
        uint32_t k = uint32_t(std::min<size_t>(n, bytes_.size() - pos_));
        std::memcpy(out, bytes_.data() + pos_, k);
        pos_ += k;
        return k;
    }

private:
    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
};

class PyroFormat : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The second argument is a flag set, as the later 2 | kPyroKeepUnusedShapes shows.
        library_ = PyroParticleLibrary::Create(kPyroInterfaceVersion, 2);
        // The process id and test name keep concurrent runs and tests apart; TearDown removes the
        // folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("pyro_format_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Save(const std::vector<uint8_t>& bytes)
    {
        std::string path = (dir_ / "effect.pyro").string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }

    std::unique_ptr<PyroFile> LoadPath(const std::vector<uint8_t>& bytes)
    {
        return std::unique_ptr<PyroFile>(library_->LoadPyroFile(Save(bytes)));
    }

    std::unique_ptr<PyroFile> LoadStream(const std::vector<uint8_t>& bytes)
    {
        // The stream lives only through the call, so the loader must be done reading when it
        // returns.
        MemoryStream s(bytes);
        return std::unique_ptr<PyroFile>(library_->LoadPyroFile(s));
    }

    // Returns the message of an exception of type E thrown by load, or "no failure"; an exception
    // of another type is not caught here and fails the test.
    template <class E, class F> std::string Failure(F&& load)
    {
        try
        {
            load();
        }
        catch (const E& e)
        {
            return e.what();
        }
        return "no failure";
    }

    std::unique_ptr<PyroParticleLibrary> library_;
    std::filesystem::path dir_;
};

// Writes v over four bytes at offset at, lowest byte first, to damage a written file in place.
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

} // namespace

TEST_F(PyroFormat, EveryAcceptedVersionReadsBackWhatWasWritten)
{
    // Runs from 0x24000 to 0x28000 in steps of 0x1000; the header test shows 0x23FFF and 0x28001
    // refused.
    for (uint32_t v : {0x24000u, 0x25000u, 0x26000u, 0x27000u, 0x28000u})
    {
        SCOPED_TRACE(v);
        auto file = LoadPath(PyroWriteFile(pyrotest::Sample(v)));
        const PyroFileData& d = file->Data();
        EXPECT_EQ(d.version, v);
        ASSERT_EQ(file->GetNumEmitters(), 1);
        EXPECT_EQ(file->GetEmitter(0)->GetName(), "fire");
        EXPECT_EQ(file->GetEmitter(1), nullptr);
        const auto& type = d.emitters[0].types[0];
        EXPECT_EQ(type.name, "flame");
        EXPECT_EQ(type.curves[7].keys[1].v[6], 0.25f);
        EXPECT_EQ(type.keyTable[0][4], 5u);
        ASSERT_EQ(type.nested.size(), 1u);
        EXPECT_EQ(type.nested[0].name, "spark");
        EXPECT_EQ(type.nested[0].types[0].name, "bit");
        EXPECT_EQ(d.emitters[0].flags, 3);
        EXPECT_EQ(d.materials[0].values[13], 0xDEADBEEFu);
        EXPECT_EQ(d.geometries[0].mesh.channels[0].faces[0][2], 2);
        EXPECT_EQ(d.shapes[0].frames[0].values[1], 4u);
        EXPECT_EQ(d.trailerValues[11], 0x3F800000u);
        // Written again, the file is the same bytes, less the shape nothing used (old files
        // are converted as read, so only the newer ones compare).
        auto expected = pyrotest::Sample(v);
        // Loading drops the last shape, which nothing uses, so the expected data drops it too
        // before both are written.
        expected.shapes.pop_back();
        if (v >= 0x25000)
        {
            EXPECT_EQ(PyroWriteFile(d), PyroWriteFile(expected));
        }
    }
}

TEST_F(PyroFormat, HeaderFailuresGiveTheLibraryTexts)
{
    auto withVersion = [](uint32_t v)
    {
        auto f = PyroWriteFile(pyrotest::Sample());
        // Overwrites the four bytes at offset 4, where the version is read, and leaves the rest of
        // the file valid.
        PutU32(f, 4, v);
        return f;
    };
    EXPECT_EQ(Failure<PyroException>([&] { LoadPath(withVersion(0x23FFF)); }),
              "File was saved using old Pyro editor. Please, update this .pyro file.");
    EXPECT_EQ(Failure<PyroException>([&] { LoadStream(withVersion(0x28001)); }),
              "File was saved using new Pyro editor. Please, make sure your are using SDK from the same "
              "distribution.");
    auto bad = PyroWriteFile(pyrotest::Sample());
    bad[0] = 'Q';
    EXPECT_EQ(Failure<PyroException>([&] { LoadPath(bad); }), "Invalid .pyro file ID");
    EXPECT_EQ(Failure<PyroException>([&] { library_->LoadPyroFile((dir_ / "missing.pyro").string()); }),
              "Unable to open .pyro file '" + (dir_ / "missing.pyro").string() + "'");
}

TEST_F(PyroFormat, ShortAndOverlongFiles)
{
    auto bytes = PyroWriteFile(pyrotest::Sample());
    // Six bytes hold the 4-byte ID and half of the 4-byte version, hence the text's 2 of 4 bytes.
    std::vector<uint8_t> shortFile(bytes.begin(), bytes.begin() + 6);
    // By path the archive error passes as it is; from a file object it becomes the plain one.
    EXPECT_EQ(Failure<PyroArchiveException>([&] { LoadPath(shortFile); }),
              "Archive serialization error: Cannot read 4 bytes, 2 readed");
    std::string viaStream = Failure<PyroException>([&] { LoadStream(shortFile); });
    EXPECT_EQ(viaStream, "Archive serialization error: Cannot read 4 bytes, 2 readed");
    // The first catch fails the test if the archive exception type leaves the stream loader
    // instead of a plain PyroException.
    try
    {
        LoadStream(shortFile);
    }
    catch (const PyroArchiveException&)
    {
        ADD_FAILURE() << "the archive error left the stream loader";
    }
    catch (const PyroException&)
    {
    }

    // One byte past a complete file is refused as well; by path the text names the file, while
    // from a stream it ends in a space.
    bytes.push_back(0);
    std::string path = Save(bytes);
    EXPECT_EQ(Failure<PyroException>([&] { library_->LoadPyroFile(path); }),
              "Invalid or corrupted .pyro file '" + path + "'");
    EXPECT_EQ(Failure<PyroException>([&] { LoadStream(bytes); }), "Invalid or corrupted .pyro file ");
}

TEST_F(PyroFormat, EveryTruncationFailsCleanly)
{
    auto bytes = PyroWriteFile(pyrotest::Sample());
    // Every prefix, from empty to one byte short, must throw PyroException from the stream loader.
    for (size_t n = 0; n < bytes.size(); ++n)
    {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + ptrdiff_t(n));
        EXPECT_THROW(LoadStream(cut), PyroException) << n;
    }
}

TEST_F(PyroFormat, StringLengthForms)
{
    auto written = [](size_t n)
    {
        PyroArchiveWriter w;
        w.String(std::string(n, 'x'));
        return w.Data();
    };
    auto s300 = written(300);
    // 300 characters take 303 bytes: a 255 marker, then the length in two bytes low first, then
    // the text. 254 characters still fit a one-byte length, 255 bytes in all.
    ASSERT_EQ(s300.size(), 303u);
    EXPECT_EQ(s300[0], 255);
    EXPECT_EQ(s300[1] | s300[2] << 8, 300);
    EXPECT_EQ(s300[3], 'x');
    EXPECT_EQ(written(254).size(), 255u);
    // Lengths on each side of 255 and 0xFFFE, and one beyond 16 bits, must read back whole and
    // leave no bytes unread.
    for (size_t n : {0u, 254u, 255u, 300u, 0xFFFDu, 0xFFFEu, 70000u})
    {
        auto b = written(n);
        PyroArchiveReader r(b.data(), b.size());
        EXPECT_EQ(r.String().size(), n);
        EXPECT_EQ(r.Remaining(), 0u) << n;
    }
}

TEST_F(PyroFormat, OldFilesAreBroughtToTheNewLayout)
{
    auto old = LoadPath(PyroWriteFile(pyrotest::Sample(0x24000)));
    const auto& fire = old->Data().emitters[0];
    // The fourteenth curve is the thirteenth as stored; the thirteenth's values are doubled.
    EXPECT_EQ(fire.curves[13].keys[1].v[1], 3.0f);
    EXPECT_EQ(fire.curves[12].keys[0].v[1], 2.0f);
    EXPECT_EQ(fire.curves[12].keys[1].v[1], 6.0f);
    EXPECT_EQ(fire.curves[12].keys[1].v[0], 2.0f);
    EXPECT_EQ(fire.value4, 42u);
    const auto& type = fire.types[0];
    // A converted old file gets curve 26 of its type with one key whose second value is 0.
    EXPECT_EQ(type.curves[26].keys.size(), 1u);
    EXPECT_EQ(type.curves[26].keys[0].v[1], 0.0f);

    // What 0x24000 leaves out against 0x25000: per shape (two) the third boolean; per emitter
    // ("fire" and the nested "spark") the fourteenth curve and the second value.
    auto newer = PyroWriteFile(pyrotest::Sample(0x25000));
    auto older = PyroWriteFile(pyrotest::Sample(0x24000));
    // The difference is 2 bytes for the two shapes' boolean, 8 + 28 + 8 for the fourteenth curve,
    // and 4 bytes for each emitter's second value: 2 + 44 + 8 = 54.
    size_t fourteenth = (8 + 28) + 8; // one key in "fire", none in "spark"
    EXPECT_EQ(newer.size() - older.size(), 2 + fourteenth + 2 * 4);
}

TEST_F(PyroFormat, ReferencesAndUnusedShapes)
{
    auto bytes = PyroWriteFile(pyrotest::Sample());
    auto file = LoadPath(bytes);
    const auto& d = file->Data();
    // Indexes are counted after the unused shape is dropped, so "dot" is index 0.
    ASSERT_EQ(d.shapes.size(), 1u); // "spare" is used by nothing
    EXPECT_EQ(d.shapes[0].name, "dot");
    const auto& type = d.emitters[0].types[0];
    EXPECT_EQ(type.shape, 0);
    EXPECT_EQ(type.links[0].geometryRef, 0);
    EXPECT_EQ(type.links[1].geometryRef, -1);
    EXPECT_EQ(d.geometryRefs[0].geometry, 0);
    EXPECT_EQ(d.geometries[0].material, 0);
    EXPECT_EQ(d.materials[0].mapFile, 0);

    auto keeping = PyroParticleLibrary::Create(kPyroInterfaceVersion, 2 | kPyroKeepUnusedShapes);
    MemoryStream s(bytes);
    std::unique_ptr<PyroFile> kept(keeping->LoadPyroFile(s));
    EXPECT_EQ(kept->Data().shapes.size(), 2u);

    auto dangling = pyrotest::Sample();
    dangling.emitters[0].types[0].shapeId = 8;
    dangling.geometries[0].materialId = 12;
    // Ids that match no record load as -1, and with the type's shape unresolved no shape is used,
    // so none is kept.
    auto loose = LoadPath(PyroWriteFile(dangling));
    EXPECT_EQ(loose->Data().emitters[0].types[0].shape, -1);
    EXPECT_EQ(loose->Data().geometries[0].material, -1);
    EXPECT_TRUE(loose->Data().shapes.empty());
}

TEST_F(PyroFormat, UnsupportedAndDamagedRecordsAreRefused)
{
    auto geometry = pyrotest::Sample();
    geometry.geometries[0].type = 2;
    auto channels = pyrotest::Sample();
    channels.geometries[0].mesh.channels.resize(129);
    auto external = pyrotest::Sample();
    external.shapes[0].flags = 1;
    external.shapes[0].externalFile = "dot.png";
    EXPECT_EQ(Failure<PyroException>([&] { LoadPath(PyroWriteFile(geometry)); }),
              "Unsupported .pyro file: geometry type 2");
    EXPECT_EQ(Failure<PyroException>([&] { LoadPath(PyroWriteFile(channels)); }),
              "Unsupported .pyro file: 129 texture channels (at most 128)");
    EXPECT_EQ(Failure<PyroException>([&] { LoadPath(PyroWriteFile(external)); }),
              "Unsupported .pyro file: shape 'dot' names the external file 'dot.png'");

    // A huge count is refused before anything is allocated for it.
    auto bytes = PyroWriteFile(pyrotest::Sample());
    // rfind from 0 only checks that the text starts with the short-read message, whatever byte
    // counts follow it.
    PutU32(bytes, 8, 0xFFFFFFFF); // the embedded-file count
    EXPECT_EQ(Failure<PyroException>([&] { LoadStream(bytes); })
                  .rfind("Archive serialization error: Cannot read ", 0),
              0u);
}
