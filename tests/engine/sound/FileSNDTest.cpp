/*
 * Checks the sound-file readers: picking one by extension, parsing WAV chunks and OGG streams into
 * a wave format and data size, and reading that data either wrapping to the start or padding with
 * zeros at the end. Open returns 0 on success. WAV failures return 1; for OGG a missing file gives
 * 1 and an undecodable one 2. A reader that failed reads 0 bytes. Damaged, cut and oversized
 * inputs go through both readers to show that reads stay within the caller's buffer. CFileOGG
 * keeps a count of open readers that Close and destruction bring back down, and the last tests
 * route both readers through the engine's file manager and a zip pack.
 */
#include "engine/sound/FileSND.h"
#include "engine/sound/FileOGG.h"
#include "engine/sound/FileWAV.h"

#include <gtest/gtest.h>

#include "testkit/SoundWriters.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/ZipWriter.h"
#include "testkit/Mutations.h"

#include <cmath>
#include <numeric>

using namespace soundtest;

namespace
{

std::vector<uint8_t> Counting(size_t n)
{
    std::vector<uint8_t> bytes(n);
    // Bytes run 1, 2, 3 …, so any misplaced or repeated byte shows; past 255 the value wraps to 0.
    std::iota(bytes.begin(), bytes.end(), uint8_t{1});
    return bytes;
}

std::vector<uint8_t> DecodeAll(const char* name)
{
    CFileOGG reader;
    if (reader.Open(name) != 0)
    {
        return {};
    }
    std::vector<uint8_t> out(reader.GetDataSize());
    out.resize(
        static_cast<size_t>(std::max(0, reader.Read(out.data(), static_cast<int>(out.size()), false))));
    return out;
}

std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const std::string path = TempPath(name);
    WriteBytes(path, bytes);
    return path;
}

} // namespace

TEST(SoundReaders, ChosenByExtension)
{
    struct Case
    {
        const char* name;
        const char* kind;
    };
    const Case cases[] = {
        {"data\\sfx\\BOOM.WAV", "wav"},
        {"boom.wav", "wav"},
        {"music.Ogg", "ogg"},
        {"song.mp3", ""},
        {"wav", ""},
        {"x.wav.bak", ""},
        {"x.wave", ""},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        auto reader = sndCreateReader(c.name);
        // No reader means an unsupported name; '?' would flag a reader of some other type.
        const std::string kind = !reader                                            ? ""
                                 : dynamic_cast<CFileWAV*>(reader.get()) != nullptr ? "wav"
                                 : dynamic_cast<CFileOGG*>(reader.get()) != nullptr ? "ogg"
                                                                                    : "?";
        EXPECT_EQ(kind, c.kind) << c.name;
    }
}

TEST(WavReader, ReadsFormatAndDataPastOtherChunks)
{
    // A LIST chunk of odd size (padded) before "fmt ", a "fact" chunk before "data".
    std::vector<uint8_t> wav = MakeWav(2, 22050, 16, Counting(40));
    const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 12 is just past the RIFF header. The LIST chunk declares 3 bytes and is padded to 4,
    // 12 bytes in all, so the reader must honour the padding to find "fmt ".
    wav.insert(wav.begin() + 12, list.begin(), list.end());
    const std::vector<uint8_t> fact = {'f', 'a', 'c', 't', 4, 0, 0, 0, 9, 9, 9, 9};
    // 12 header + 12 LIST + 24 fmt (8 header, 16 body) puts the fact chunk right before "data".
    wav.insert(wav.begin() + 12 + 12 + 24, fact.begin(), fact.end());

    CFileWAV reader;
    ASSERT_EQ(reader.Open(WriteFile("chunks.wav", wav).c_str()), 0);
    EXPECT_EQ(reader.GetFormat().formatTag, 1);
    EXPECT_EQ(reader.GetFormat().channels, 2);
    EXPECT_EQ(reader.GetFormat().samplesPerSec, 22050u);
    // 22050 frames/s × 4-byte blocks (2 channels × 16 bits) = 88200.
    EXPECT_EQ(reader.GetFormat().avgBytesPerSec, 88200u);
    EXPECT_EQ(reader.GetFormat().blockAlign, 4);
    EXPECT_EQ(reader.GetFormat().bitsPerSample, 16);
    EXPECT_EQ(reader.GetDataSize(), 40u);
    std::vector<uint8_t> got(40);
    EXPECT_EQ(reader.Read(got.data(), 40, false), 40);
    EXPECT_EQ(got, Counting(40));
}

TEST(WavReader, EndOfDataWrapsOrPadsWithZeros)
{
    const std::string path = WriteFile("wrap.wav", MakeWav(1, 8000, 8, Counting(20)));
    for (bool wrap : {true, false})
    {
        CFileWAV reader;
        ASSERT_EQ(reader.Open(path.c_str()), 0);
        std::vector<uint8_t> head(16);
        ASSERT_EQ(reader.Read(head.data(), 16, wrap), 16);
        std::vector<uint8_t> got(10, 0xEE);
        // 16 of the 20 bytes are already read, so 4 remain: 17 to 20, then either bytes 1 to 6
        // from a wrap or six zeros.
        EXPECT_EQ(reader.Read(got.data(), 10, wrap), 10);
        const std::vector<uint8_t> expected = wrap ? std::vector<uint8_t>{17, 18, 19, 20, 1, 2, 3, 4, 5, 6}
                                                   : std::vector<uint8_t>{17, 18, 19, 20, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(got, expected) << "wrap " << wrap;
        // With wrap the position is 6 into the second pass; without it, the position stays at the
        // end, 20.
        EXPECT_EQ(reader.GetPosition(), wrap ? 6u : 20u);
    }

    // A read longer than the data wraps more than once.
    CFileWAV reader;
    ASSERT_EQ(reader.Open(path.c_str()), 0);
    std::vector<uint8_t> got(45);
    EXPECT_EQ(reader.Read(got.data(), 45, true), 45);
    EXPECT_EQ(got[20], 1);
    // Index 20 is the first byte of the second pass, and 44 = 40 + 4 is the fifth byte of the
    // third.
    EXPECT_EQ(got[44], 5);
    EXPECT_EQ(reader.Read(got.data(), 0, true), 0);
    // A zero or negative length reads nothing.
    EXPECT_EQ(reader.Read(got.data(), -3, true), 0);
}

TEST(WavReader, MalformedFilesFailToOpen)
{
    const std::vector<uint8_t> good = MakeWav(1, 8000, 16, Counting(8));
    auto without = [&](const char* tag)
    {
        std::vector<uint8_t> bytes = good;
        // Renames every occurrence of the tag after the 12-byte RIFF header, so the chunk is still
        // there but no longer recognised.
        for (size_t i = 12; i + 4 <= bytes.size(); ++i)
        {
            if (std::equal(tag, tag + 4, bytes.begin() + static_cast<long>(i)))
            {
                bytes[i] = 'x';
            }
        }
        return bytes;
    };
    std::vector<uint8_t> shortFmt = good;
    // Byte 16 is the low byte of the fmt chunk size; 12 is less than the 16 bytes a PCM format
    // needs.
    shortFmt[16] = 12;
    std::vector<uint8_t> hugeChunk = without("fmt ");
    // With fmt renamed, its size field becomes 0xFFFFFFFF, so skipping it would jump far past the
    // end of the file.
    hugeChunk[16] = hugeChunk[17] = hugeChunk[18] = hugeChunk[19] = 0xFF;
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Each case is a file Open must reject: cut or missing headers and chunks, impossible sizes,
    // and float, ADPCM and 24-bit sample formats whose chunks are otherwise well formed.
    const Case cases[] = {
        {"empty", {}},
        {"short header", {'R', 'I', 'F', 'F', 4, 0}},
        {"not riff", std::vector<uint8_t>(good.begin() + 4, good.end())},
        {"no fmt", without("fmt ")},
        {"no data", without("data")},
        {"fmt too short", shortFmt},
        {"chunk past the end", hugeChunk},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
        {"float", MakeWav(1, 8000, 32, Counting(8), 3)},
        {"adpcm", MakeWav(1, 8000, 4, Counting(8), 2)},
        {"24-bit", MakeWav(1, 8000, 24, Counting(9))},
    };
    for (const Case& c : cases)
    {
        CFileWAV reader;
        EXPECT_EQ(reader.Open(WriteFile("bad.wav", c.bytes).c_str()), 1) << c.what;
        uint8_t byte = 0;
        // A reader that failed to open must read nothing, even when asked to wrap.
        EXPECT_EQ(reader.Read(&byte, 1, true), 0) << c.what;
    }
    CFileWAV reader;
    EXPECT_EQ(reader.Open(TempPath("missing.wav").c_str()), 1);
}

TEST(WavReader, TruncatedDataReadsWhatTheFileHolds)
{
    std::vector<uint8_t> wav = MakeWav(1, 8000, 8, Counting(10));
    wav[40] = 0xE8; // the data chunk claims 1,000 bytes
    wav[41] = 0x03;
    CFileWAV reader;
    ASSERT_EQ(reader.Open(WriteFile("cut.wav", wav).c_str()), 0);
    // The data size is cut to the 10 bytes really present, and wrapping goes back to byte 1 after
    // them.
    EXPECT_EQ(reader.GetDataSize(), 10u);
    std::vector<uint8_t> got(14);
    EXPECT_EQ(reader.Read(got.data(), 14, true), 14);
    EXPECT_EQ(got[10], 1);
}

TEST(WavReader, EveryCutAndChangedFieldOpensOrIsRefused)
{
    const std::vector<uint8_t> good = MakeWav(2, 8000, 16, Counting(40));
    // Each damaged copy must either open or be refused with 1. Either way, the reported data size
    // cannot exceed the file and a 100-byte read returns 0 to 100.
    testkit::ForEachDamaged(good, 11, 300,
                            [](const std::vector<uint8_t>& bytes, const std::string& what)
                            {
                                CFileWAV reader;
                                const int r = reader.Open(WriteFile("damaged.wav", bytes).c_str());
                                ASSERT_TRUE(r == 0 || r == 1) << what;
                                std::vector<uint8_t> out(100);
                                const int got = reader.Read(out.data(), 100, true);
                                if (r == 1)
                                {
                                    EXPECT_EQ(got, 0) << what;
                                }
                                EXPECT_LE(reader.GetDataSize(), bytes.size()) << what;
                                EXPECT_GE(got, 0) << what;
                                EXPECT_LE(got, 100) << what;
                            });
    // The undamaged file, read last, shows the refusals came from the changes alone.
    CFileWAV reader;
    ASSERT_EQ(reader.Open(WriteFile("good.wav", good).c_str()), 0);
    EXPECT_EQ(reader.GetDataSize(), 40u);
    std::vector<uint8_t> out(40);
    ASSERT_EQ(reader.Read(out.data(), 40, false), 40);
    EXPECT_EQ(out, Counting(40));
}

TEST(OggReader, DecodesAnEncodedStream)
{
    const auto source = Sine(2, 44100, 44100, 440);
    const std::string path = WriteFile("tone.ogg", EncodeOgg(2, 44100, source));
    // Counts are compared against this starting value, so the checks do not depend on readers
    // opened elsewhere.
    const int openBefore = CFileOGG::GetOpenCount();
    {
        CFileOGG reader;
        ASSERT_EQ(reader.Open(path.c_str()), 0);
        EXPECT_EQ(CFileOGG::GetOpenCount(), openBefore + 1);
        const host::WaveFormat& f = reader.GetFormat();
        EXPECT_EQ(f.formatTag, 1);
        EXPECT_EQ(f.channels, 2);
        EXPECT_EQ(f.samplesPerSec, 44100u);
        EXPECT_EQ(f.bitsPerSample, 16);
        EXPECT_EQ(f.blockAlign, 4);
        EXPECT_EQ(f.avgBytesPerSec, 176400u);
        // 44100 frames × 2 channels × 2 bytes.
        ASSERT_EQ(reader.GetDataSize(), 44100u * 4);

        std::vector<uint8_t> decoded(reader.GetDataSize());
        ASSERT_EQ(reader.Read(decoded.data(), static_cast<int>(decoded.size()), false),
                  static_cast<int>(decoded.size()));
        // Lossy, but close to the source.
        double error = 0;
        double power = 0;
        for (size_t i = 0; i < source.size(); ++i)
        {
            // Decoded bytes are little-endian 16-bit samples in the source's interleaved order, so
            // the squared error is summed sample by sample alongside the source's power.
            const auto s = static_cast<int16_t>(decoded[2 * i] | (decoded[2 * i + 1] << 8));
            error += std::pow(s - source[i], 2);
            power += std::pow(source[i], 2);
        }
        // The error energy must stay under 1% of the signal energy.
        EXPECT_LT(error / power, 0.01);

        // Past the end: zeros without wrap, the start again with it.
        std::vector<uint8_t> tail(8, 0xEE);
        EXPECT_EQ(reader.Read(tail.data(), 8, false), 8);
        EXPECT_EQ(tail, std::vector<uint8_t>(8, 0));
        // After the no-wrap read the position sits at the end, so a wrapped read starts from byte
        // 0 and leaves the position at 8.
        EXPECT_EQ(reader.Read(tail.data(), 8, true), 8);
        EXPECT_TRUE(std::equal(tail.begin(), tail.end(), decoded.begin()));
        EXPECT_EQ(reader.GetPosition(), 8u);

        reader.Rewind();
        EXPECT_EQ(reader.GetPosition(), 0u);
        // Close returns the value passed to it and lowers the open count. Reading afterwards gives
        // 0, and the later destruction does not lower the count again.
        EXPECT_EQ(reader.Close(7), 7);
        EXPECT_EQ(CFileOGG::GetOpenCount(), openBefore);
        EXPECT_EQ(reader.Read(tail.data(), 8, true), 0);
    }
    EXPECT_EQ(CFileOGG::GetOpenCount(), openBefore);
}

TEST(OggReader, BadFilesFailToOpenAndCutOnesReadSafely)
{
    const std::vector<uint8_t> ogg = EncodeOgg(1, 22050, Sine(1, 22050, 22050, 300));
    CFileOGG reader;
    EXPECT_EQ(reader.Open(TempPath("none.ogg").c_str()), 1);
    // A file that exists but is no decodable stream fails with 2, including an empty file and the
    // first 60 bytes of a real stream.
    EXPECT_EQ(reader.Open(WriteFile("junk.ogg", Counting(200)).c_str()), 2);
    EXPECT_EQ(reader.Open(WriteFile("empty.ogg", {}).c_str()), 2);
    EXPECT_EQ(reader.Open(WriteFile("head.ogg", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 60)).c_str()),
              2);
    // No failed open leaves a reader counted as open.
    EXPECT_EQ(CFileOGG::GetOpenCount(), 0);

    // Cut in the middle, or with bytes flipped: opens or fails, reads never run wild.
    std::vector<uint8_t> flipped = ogg;
    // From a third of the way in, every 97th byte is XORed with 0x5A, leaving the first third
    // intact.
    for (size_t i = flipped.size() / 3; i < flipped.size(); i += 97)
    {
        flipped[i] ^= 0x5A;
    }
    for (const auto& bytes :
         {std::vector<uint8_t>(ogg.begin(), ogg.begin() + static_cast<long>(ogg.size() / 2)), flipped})
    {
        CFileOGG damaged;
        if (damaged.Open(WriteFile("damaged.ogg", bytes).c_str()) == 0)
        {
            std::vector<uint8_t> out(200000);
            // Reading 200000 bytes with wrap from a damaged stream must return a count within the
            // buffer.
            const int got = damaged.Read(out.data(), static_cast<int>(out.size()), true);
            EXPECT_GE(got, 0);
            EXPECT_LE(got, static_cast<int>(out.size()));
        }
    }
}

TEST(OggReader, EveryCutAndChangedFieldOpensOrIsRefusedAndReadsEnd)
{
    const std::vector<uint8_t> good = EncodeOgg(1, 8000, Sine(1, 8000, 800, 300));
    const std::vector<uint8_t> decoded = DecodeAll(WriteFile("good.ogg", good).c_str());
    // 800 mono 16-bit samples decode to 1600 bytes.
    ASSERT_EQ(decoded.size(), 1600u);
    const int openBefore = CFileOGG::GetOpenCount();
    testkit::ForEachDamaged(good, 5, 120,
                            [&](const std::vector<uint8_t>& bytes, const std::string& what)
                            {
                                CFileOGG reader;
                                const int r = reader.Open(WriteFile("damaged.ogg", bytes).c_str());
                                // A refusal here is always 2, since every damaged copy exists on
                                // disk.
                                ASSERT_TRUE(r == 0 || r == 2) << what;
                                // Twice the stream, wrapping: ends even when the decoding stops early.
                                std::vector<uint8_t> out(2 * decoded.size() + 64);
                                const int got = reader.Read(out.data(), static_cast<int>(out.size()), true);
                                EXPECT_GE(got, 0) << what;
                                EXPECT_LE(got, static_cast<int>(out.size())) << what;
                                if (r == 2)
                                {
                                    EXPECT_EQ(got, 0) << what;
                                }
                            },
                            256);
    // Every damaged reader was destroyed, so the count is back where it began.
    EXPECT_EQ(CFileOGG::GetOpenCount(), openBefore);
}

TEST(OggReader, DisagreeingAverageRateIsWarnedAndReplaced)
{
    // The final granule claims 2^31 + 1,000 samples: the 32-bit data size wraps
    // and no longer matches the length in seconds.
    const auto bytes = EncodeOgg(1, 8000, Sine(1, 8000, 8000, 200), (int64_t{1} << 31) + 1000);
    testing::internal::CaptureStderr();
    CFileOGG reader;
    ASSERT_EQ(reader.Open(WriteFile("long.ogg", bytes).c_str()), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    // 2^31 + 1000 samples × 2 bytes = 2^32 + 2000, whose low 32 bits are 2000.
    EXPECT_EQ(reader.GetDataSize(), 2000u);
    // The warning shows the two rates, 0 and 16000 (8000 Hz × 2 bytes), and the field ends as 0.
    EXPECT_EQ(reader.GetFormat().avgBytesPerSec, 0u);
    EXPECT_NE(log.find("CFileOGG::Open Warning: 2 different values of AvgBytesPerSec detected! 0 16000"),
              std::string::npos)
        << log;
}

class SoundFilesInTheGame : public EngineFolderTest
{
};

TEST_F(SoundFilesInTheGame, OggComesThroughTheFileManagerAndThePackWavFromTheDiskOnly)
{
    const auto ogg = EncodeOgg(1, 22050, Sine(1, 22050, 11025, 500));
    const auto wav = MakeWav(1, 8000, 8, Counting(64));
    Put("Music/Theme.ogg", std::string(ogg.begin(), ogg.end()));
    // The name differs from the stored "Music/Theme.ogg" in case and separator, so the lookup
    // ignores both; 11025 mono 16-bit samples give 22050 bytes.
    const std::vector<uint8_t> onDisk = DecodeAll("music\\THEME.OGG");
    ASSERT_EQ(onDisk.size(), 11025u * 2);

    ASSERT_TRUE(WriteZip(program + "data.zip", {{"Music/Packed.ogg", std::string(ogg.begin(), ogg.end())},
                                                {"Sfx/Packed.wav", std::string(wav.begin(), wav.end())}}));
    cFileManager::GetInstance()->OpenPack("data.zip", 0, 0);
    // Once the pack is open, the packed OGG decodes to the same bytes as the one on disk.
    EXPECT_EQ(DecodeAll("music/packed.ogg"), onDisk);

    CFileWAV packedWav;
    // The WAV reader does not find the packed file; the same kind of file opens once it is written
    // to disk.
    EXPECT_EQ(packedWav.Open("sfx\\packed.wav"), 1);
    Put("SFX/Disk.WAV", std::string(wav.begin(), wav.end()));
    CFileWAV diskWav;
    EXPECT_EQ(diskWav.Open("sfx\\disk.wav"), 0);
    EXPECT_EQ(diskWav.GetDataSize(), 64u);
}

// A stream whose last page claims a sample count no real sound has: the reader opens it with the
// size's low 32 bits, computed without overflow, and reads without running wild.
TEST(OggReader, HugeSampleCountsOpenWithASizeThatFits)
{
    const std::vector<int16_t> samples = Sine(2, 8000, 800, 300);
    for (int64_t granule : {int64_t(1) << 31, int64_t(1) << 40, int64_t(1) << 62, INT64_MAX})
    {
        CFileOGG reader;
        ASSERT_EQ(reader.Open(WriteFile("huge.ogg", EncodeOgg(2, 8000, samples, granule)).c_str()), 0) << granule;
        // For INT64_MAX, 4 × (2^63 − 1) wraps in 64 bits to 2^64 − 4, whose low 32 bits are
        // 0xFFFFFFFC; the three powers of two all give 0.
        EXPECT_EQ(reader.GetDataSize(), uint32_t(uint64_t(granule) * 4u)) << granule;
        std::vector<uint8_t> out(64000);
        // Without wrap, a stream whose claimed size is far beyond its audio still returns a count
        // within the buffer.
        const int got = reader.Read(out.data(), static_cast<int>(out.size()), false);
        EXPECT_GE(got, 0) << granule;
        EXPECT_LE(got, static_cast<int>(out.size())) << granule;
    }
}
