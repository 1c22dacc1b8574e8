/*
 * Tests FileStream over a memory block and over files. ReadLine splits on CR, LF or CRLF, and Read
 * and ReadByte must stay inside the data. Open searches the program folder, or only the user
 * folder when its flag is set, while OpenWrite writes into the user folder. The Lines helper reads
 * until Position reaches Size, which is how these tests count lines.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "testkit/EngineFolderFixture.h"

#include "engine/data/FileStream.h"

namespace
{
std::vector<std::string> Lines(FileStream& s)
{
    std::vector<std::string> lines;
    // Stops at Size, so a trailing terminator adds no empty final line.
    while (s.Position() < s.Size())
        lines.push_back(Narrow(s.ReadLine()));
    return lines;
}
} // namespace

TEST(FileStreamMemory, LineTerminators)
{
    struct Case
    {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"last line", {"last line"}},
        {"x\r", {"x"}},
        {"\n\n", {"", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
    };
    for (const Case& c : cases)
    {
        FileStream s;
        s.FromMemory(c.bytes.data(), int32_t(c.bytes.size()));
        EXPECT_EQ(Lines(s), c.lines) << c.bytes;
        EXPECT_EQ(s.Position(), s.Size());
        // At the end a further line is empty, not an error.
        EXPECT_EQ(Narrow(s.ReadLine()), "");
    }
}

TEST(FileStreamMemory, ReadsStayInsideTheBlock)
{
    const char bytes[] = {1, 2, 3};
    FileStream s;
    s.FromMemory(bytes, 3);
    uint8_t out[4] = {9, 9, 9, 9};
    // A 4-byte read from a 3-byte block fails before copying or advancing: out and Position keep
    // their values.
    EXPECT_TRUE(ThrowsZero([&] { s.Read(out, 4); }));
    EXPECT_EQ(out[0], 9);
    EXPECT_EQ(s.Position(), 0);
    s.Read(out, 3);
    EXPECT_EQ(out[2], 3);
    // A zero-length read at the end is allowed.
    s.Read(out, 0);
    EXPECT_TRUE(ThrowsZero([&] { s.Read(out, 1); }));
    EXPECT_TRUE(ThrowsZero([&] { s.ReadByte(); }));
    s.Close();
    EXPECT_FALSE(s.IsOpen());
    EXPECT_EQ(s.Size(), 0);
    // A second Close on a closed stream is allowed.
    s.Close();
}

using FileStreamFiles = EngineFolderTest;

TEST_F(FileStreamFiles, OpenFindsProgramAndUserFilesOnly)
{
    Put("data/beside.txt", "abc");
    FileStream s;
    // Returns the file size and keeps the path as given, backslash included.
    EXPECT_EQ(s.Open(PoolString("data\\beside.txt"), false), 3);
    EXPECT_EQ(Narrow(s.Path()), "data\\beside.txt");
    s.Close();

    EXPECT_TRUE(ThrowsZero([&] { s.Open(PoolString("data\\missing.txt"), false); }));
    EXPECT_FALSE(s.IsOpen());
    // The user-folder flag looks only there.
    EXPECT_TRUE(ThrowsZero([&] { s.Open(PoolString("data\\beside.txt"), true); }));
}

TEST_F(FileStreamFiles, WriteThenReadBackFromTheUserFolder)
{
    // Larger than the read-ahead, with a CR LF split across its edge.
    std::string text(4095, 'x');
    // The CR sits at offset 4095 and the LF at 4096.
    text += "\r\nsecond\rthird";
    {
        // Scoped so that w is destroyed, and the file finished, before it is opened for reading.
        FileStream w;
        w.OpenWrite(PoolString("notes.txt"));
        w.Write(text.data(), int32_t(text.size()));
        EXPECT_EQ(w.Size(), int32_t(text.size()));
        EXPECT_EQ(w.Position(), int32_t(text.size()));
    }
    FileStream r;
    ASSERT_EQ(r.Open(PoolString("notes.txt"), true), int32_t(text.size()));
    const std::vector<std::string> lines = Lines(r);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(4095, 'x'));
    EXPECT_EQ(lines[1], "second");
    EXPECT_EQ(lines[2], "third");

    // A rewind and a whole read after byte reads return the same bytes.
    r.Seek(0);
    EXPECT_EQ(r.ReadByte(), 'x');
    std::string rest(text.size() - 1, '\0');
    r.Read(rest.data(), int32_t(rest.size()));
    EXPECT_EQ("x" + rest, text);
    uint8_t b;
    // After the whole file has been read, even one more byte fails.
    EXPECT_TRUE(ThrowsZero([&] { r.Read(&b, 1); }));
}
