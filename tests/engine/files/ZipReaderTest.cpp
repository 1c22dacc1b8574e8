/*
 * Tests a reader that mounts an uncompressed zip pack, either a whole file or a byte window inside
 * a larger one. It registers each non-empty entry under a name matched in any case with backslash
 * separators, and opens entries as read-only files that read from the pack in place. The fixture
 * routes every message box into g_Boxes and exposes the debug log, so a failed mount can be
 * checked by its one box and its log line. The last two tests mount the pack through cFileManager,
 * which serves pack entries ahead of the disk.
 */
#include <gtest/gtest.h>

#include "testkit/EngineFolderFixture.h"
#include "testkit/ZipWriter.h"
#include "testkit/Mutations.h"

#include "engine/app/MemAlloc.h"
#include "engine/files/ZipReader.h"
#include "host/MessageBox.h"

#include <cstring>
#include <thread>

namespace
{
// Each box raised while the hook is installed, stored as caption, text and button set joined by
// bars; SetUp clears it so each test sees only its own boxes.
std::vector<std::string> g_Boxes;
host::MessageBoxAnswer recordBox(const std::string& caption, const std::string& text,
                                 host::MessageBoxButtons b)
{
    g_Boxes.push_back(caption + "|" + text + (b == host::MessageBoxButtons::OkCancel ? "|ok-cancel" : "|ok"));
    // Answering Cancel returns at once, so no dialog waits on a user during the run.
    return host::MessageBoxAnswer::Cancel;
}

// Deterministic filler: byte i is (i * 7 + seed) mod 256, so pattern(3, 1) holds 1, 8, 15.
// Different seeds give different contents, so tests can tell entries apart and find an entry's
// data inside the pack by searching for it.
std::string pattern(std::size_t n, int seed)
{
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = char((i * 7 + seed) & 0xFF);
    return s;
}

// Reads chunk bytes at a time until Read returns 0, appending a short last read only as far as it
// goes; 30 bytes with chunk 100 take one read of 30 and one of 0.
std::string readAll(cFileBase* f, std::uint32_t chunk = 100)
{
    std::string out;
    std::vector<char> buf(chunk);
    while (std::uint32_t n = f->Read(buf.data(), chunk))
        out.append(buf.data(), n);
    return out;
}

// Stores v little-endian, the layout of zip header fields; at + 3 must lie inside bytes.
void putLE32(std::string& bytes, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((v >> (8 * i)) & 0xFF);
}
} // namespace

class ZipReader : public EngineFolderTest
{
protected:
    void SetUp() override
    {
        EngineFolderTest::SetUp();
        g_Boxes.clear();
        host::setMessageBoxHook(recordBox);
    }
    void TearDown() override
    {
        host::setMessageBoxHook(nullptr);
        EngineFolderTest::TearDown();
    }

    // A failed mount writes a line to this file in the debug folder.
    std::string Log() { return Read(std::string(appGetDebugFolder()) + "/Log.txt"); }

    // A 30-byte entry body shared by several tests.
    const std::string click = pattern(30, 1);
};

TEST_F(ZipReader, RegistersStoredEntriesByNormalisedName)
{
    ASSERT_TRUE(WriteZip(program + "data.zip", {{"Data/Sounds/Click.wav", click},
                                                {"Data/Empty.txt", ""},
                                                {"Data/Folder/", ""},
                                                {"data/sounds/CLICK.WAV", pattern(12, 2)}}));
    cZipReader reader;
    // A null name with offset and size 0 mounts the program folder's data.zip whole: the path is
    // that file and the window is its full size.
    reader.Mount(nullptr, 0, 0);
    EXPECT_EQ(reader.Path().c_str(), program + "data.zip");
    EXPECT_EQ(reader.WindowSize(), ReadBytes(program + "data.zip").size());
    EXPECT_TRUE(g_Boxes.empty());

    // Lookups take backslash separators in any case; the same name with forward slashes is not
    // found.
    EXPECT_TRUE(reader.Contains("data\\sounds\\click.wav"));
    EXPECT_TRUE(reader.Contains("DATA\\SOUNDS\\CLICK.WAV"));
    EXPECT_FALSE(reader.Contains("data/sounds/click.wav"));
    // A later entry of the same normalised name replaces the earlier one; empty entries are not kept.
    EXPECT_EQ(reader.EntrySize("Data\\Sounds\\Click.wav"), 12u);
    // Both spellings of Click.wav normalise to one key, so the later 12-byte body wins; with the
    // empty file and the folder entry dropped, one entry remains.
    EXPECT_EQ(reader.EntryCount(), 1u);
    EXPECT_FALSE(reader.Contains("data\\empty.txt"));
    EXPECT_FALSE(reader.Contains("data\\folder\\"));
    EXPECT_EQ(reader.EntrySize("data\\missing"), 0u);
    EXPECT_EQ(reader.OpenEntry("data\\missing"), nullptr);
}

TEST_F(ZipReader, EntriesReadInPlace)
{
    const std::string other = pattern(50, 9);
    ASSERT_TRUE(WriteZip(program + "data.zip", {{"Data/Sounds/Click.wav", click}, {"Other.bin", other}}));
    cZipReader reader;
    reader.Mount("data.zip", 0, 0);

    cFileBase* f = reader.OpenEntry("data\\sounds\\click.wav");
    ASSERT_NE(f, nullptr);
    char buf[100];
    // A read larger than the entry returns only its 30 bytes; the next read returns 0 and the file
    // reports end of file.
    EXPECT_EQ(f->Read(buf, 100), 30u);
    EXPECT_EQ(std::string(buf, 30), click);
    EXPECT_EQ(f->Read(buf, 100), 0u);
    EXPECT_TRUE(f->IsEOF());
    EXPECT_EQ(f->GetSize(), 30u);

    // Another entry read between the seek and the read changes nothing.
    cFileBase* g = reader.OpenEntry("other.bin");
    ASSERT_NE(g, nullptr);
    // Each opened entry keeps its own position: f stays at 10 while g is read to its end in 7-byte
    // chunks.
    EXPECT_TRUE(f->Seek(10));
    EXPECT_EQ(readAll(g, 7), other);
    EXPECT_EQ(f->Read(buf, 5), 5u);
    EXPECT_EQ(std::string(buf, 5), click.substr(10, 5));
    EXPECT_EQ(f->Tell(), 15u);
    EXPECT_FALSE(f->IsEOF());
    // From 15, a relative seek of -5 lands at 10, so the next three bytes are click[10..13).
    EXPECT_TRUE(f->SeekRelative(-5));
    EXPECT_EQ(f->Read(buf, 3), 3u);
    EXPECT_EQ(std::string(buf, 3), click.substr(10, 3));
    // Seeking past the 30-byte end succeeds, but a read there returns nothing.
    EXPECT_TRUE(f->Seek(40));
    EXPECT_EQ(f->Read(buf, 5), 0u);

    // Entries are read only.
    EXPECT_EQ(f->Write("xx", 2), 0u);
    f->Seek(0);
    EXPECT_EQ(readAll(f), click);
    static_cast<cFileBaseImpl*>(f)->Release();
    static_cast<cFileBaseImpl*>(g)->Release();
}

TEST_F(ZipReader, ShortenedPackReadsWhatIsLeftAndMissingPackOpensNothing)
{
    ASSERT_TRUE(WriteZip(program + "data.zip", {{"a.bin", pattern(200, 3)}}));
    cZipReader reader;
    reader.Mount("data.zip", 0, 0);
    cFileBase* f = reader.OpenEntry("a.bin");
    ASSERT_NE(f, nullptr);
    const std::string bytes = ReadBytes(program + "data.zip");
    // The pack is cut 120 bytes into a.bin's data while the entry is open; the data is located by
    // searching the pack for its pattern. The entry then reads exactly those 120 bytes and stops.
    std::filesystem::resize_file(program + "data.zip", bytes.find(pattern(200, 3)) + 120);
    EXPECT_EQ(readAll(f, 64), pattern(120, 3));
    static_cast<cFileBaseImpl*>(f)->Release();

    // With the pack file gone and fileForgetListings called, the name stays registered from the
    // mount, but opening it fails.
    std::filesystem::remove(program + "data.zip");
    fileForgetListings();
    EXPECT_TRUE(reader.Contains("a.bin"));
    EXPECT_EQ(reader.OpenEntry("a.bin"), nullptr);
}

TEST_F(ZipReader, DeflatedEntryStopsTheWalkWithOneBox)
{
    ASSERT_TRUE(WriteZip(program + "pack.zip", {{"one.txt", "first"},
                                                {"two.txt", "second"},
                                                {"three.txt", pattern(500, 4), true},
                                                {"four.txt", "fourth"}}));
    cZipReader reader;
    reader.Mount("pack.zip", 0, 0);
    // Entries are taken in directory order and the walk stops at the first compressed one, which
    // the true flag marks, so four.txt after it is not registered either.
    EXPECT_TRUE(reader.Contains("one.txt"));
    EXPECT_TRUE(reader.Contains("two.txt"));
    EXPECT_FALSE(reader.Contains("three.txt"));
    EXPECT_FALSE(reader.Contains("four.txt"));
    ASSERT_EQ(g_Boxes.size(), 1u);
    EXPECT_EQ(g_Boxes[0], "Respack error|Respack pack.zip must be an archive with NO COMPRESSION|ok-cancel");
}

TEST_F(ZipReader, UnreadablePackGivesTheLogLineAndTheBox)
{
    // good is a valid one-entry pack. badDirectory is the same bytes with the end record's central
    // directory offset, 16 bytes after its PK\5\6 signature, moved far past the end of the file.
    const std::string good = ZipBytes(root + "/good.zip", {{"a.txt", "aaa"}});
    std::string badDirectory = good;
    putLE32(badDirectory, badDirectory.rfind("PK\5\6") + 16, 0x7FFFFFF0u);
    struct Case
    {
        const char* name;
        std::string bytes; // none: the file is missing
    };
    const std::vector<Case> cases = {
        {"missing.zip", ""}, {"text.zip", "this is not a zip archive at all"}, {"far.zip", badDirectory}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_Boxes.clear();
        if (!c.bytes.empty())
            WriteBytes(program + c.name, c.bytes);
        cZipReader reader;
        reader.Mount(c.name, 0, 0);
        // Each failure registers nothing and raises exactly one box, and the same text also
        // appears in the log.
        EXPECT_EQ(reader.EntryCount(), 0u);
        ASSERT_EQ(g_Boxes.size(), 1u);
        EXPECT_EQ(g_Boxes[0],
                  std::string("Respack error|Failed to initialize resource pack: ") + c.name + "|ok-cancel");
        EXPECT_NE(Log().find(std::string("Failed to initialize resource pack: ") + c.name),
                  std::string::npos);
    }

    // The library still opens a pack cut inside its end record, but finds no entry in it.
    g_Boxes.clear();
    // Each cut takes that many bytes off the tail, where the end record lies and, before it, the
    // central directory.
    for (std::size_t cut : {10u, 30u, 60u})
    {
        WriteBytes(program + "cut.zip", good.substr(0, good.size() - cut));
        cZipReader reader;
        reader.Mount("cut.zip", 0, 0);
        EXPECT_EQ(reader.EntryCount(), 0u) << cut;
    }
}

TEST_F(ZipReader, EntryWhoseHeaderLiesOutsideTheWindowIsRefused)
{
    std::string bytes = ZipBytes(root + "/two.zip", {{"near.txt", "near"}, {"far.txt", "far"}});
    // The second central directory header is the next PK\1\2 signature after the first; 42 bytes
    // into a header lies its local header offset, here moved far outside the pack.
    std::size_t second = bytes.find("PK\1\2", bytes.find("PK\1\2") + 4);
    putLE32(bytes, second + 42, 0x7FFFFFF0u);
    WriteBytes(program + "data.zip", bytes);
    cZipReader reader;
    reader.Mount("data.zip", 0, 0);
    // Only the damaged entry is refused: the entry before it stays registered.
    EXPECT_TRUE(reader.Contains("near.txt"));
    EXPECT_FALSE(reader.Contains("far.txt"));
}

TEST_F(ZipReader, PackInsideALargerFileReadsOnlyItsWindow)
{
    // Zip archives before and after the window: an unconfined reader would find the last one's directory.
    const std::string before = ZipBytes(root + "/b.zip", {{"before.txt", "before"}});
    const std::string pack = ZipBytes(root + "/p.zip", {{"Data/In.txt", "inside the window"}});
    const std::string after = ZipBytes(root + "/a.zip", {{"after.txt", "after"}});
    WriteBytes(root + "/game.bin", before + pack + after);

    cZipReader reader;
    // The window starts at before.size() and spans pack.size() bytes, so the end record must be
    // sought inside it; the after archive's end record lies past the window.
    reader.Mount((root + "/game.bin").c_str(), std::uint32_t(before.size()), std::uint32_t(pack.size()));
    EXPECT_TRUE(g_Boxes.empty());
    EXPECT_EQ(reader.EntryCount(), 1u);
    EXPECT_FALSE(reader.Contains("after.txt"));
    cFileBase* f = reader.OpenEntry("data\\in.txt");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(readAll(f), "inside the window");
    static_cast<cFileBaseImpl*>(f)->Release();
}

TEST_F(ZipReader, TwoThreadsReadTwoEntriesAtOnce)
{
    // Two 300000-byte entries with different contents, read in chunk sizes 997 and 1009 so the two
    // threads' reads fall out of step.
    const std::string a = pattern(300000, 5), b = pattern(300000, 6);
    ASSERT_TRUE(WriteZip(program + "data.zip", {{"a.bin", a}, {"b.bin", b}}));
    cZipReader reader;
    reader.Mount("data.zip", 0, 0);
    cFileBase* fa = reader.OpenEntry("a.bin");
    cFileBase* fb = reader.OpenEntry("b.bin");
    ASSERT_TRUE(fa && fb);
    std::string gotA, gotB;
    std::thread ta([&] { gotA = readAll(fa, 997); });
    std::thread tb([&] { gotB = readAll(fb, 1009); });
    ta.join();
    tb.join();
    EXPECT_TRUE(gotA == a);
    EXPECT_TRUE(gotB == b);
    static_cast<cFileBaseImpl*>(fa)->Release();
    static_cast<cFileBaseImpl*>(fb)->Release();
}

TEST_F(ZipReader, DamagedPacksNeverReadOutsideTheirEntries)
{
    const std::string good =
        ZipBytes(root + "/good.zip", {{"Data/A.txt", pattern(40, 1)}, {"b.bin", pattern(70, 2)}, {"c/", ""}});
    // Mounts any bytes as data.zip and reads each entry that opens; no entry may yield more bytes
    // than the size registered for it.
    auto mountAndReadAll = [&](const std::string& bytes)
    {
        WriteBytes(program + "data.zip", bytes);
        cZipReader reader;
        reader.Mount("data.zip", 0, 0);
        for (const char* name : {"data\\a.txt", "b.bin"})
            if (cFileBase* f = reader.OpenEntry(name))
            {
                EXPECT_LE(readAll(f, 16).size(), reader.EntrySize(name));
                static_cast<cFileBaseImpl*>(f)->Release();
            }
    };
    WriteBytes(program + "data.zip", good);
    cZipReader intact;
    intact.Mount("data.zip", 0, 0);
    // The folder entry c/ is dropped, so the intact pack holds two entries; the damage below
    // starts from a pack that mounts.
    ASSERT_EQ(intact.EntryCount(), 2u);
    // Every prefix, from no bytes up to one byte short of the whole pack.
    for (std::size_t cut = 0; cut < good.size(); ++cut)
        mountAndReadAll(good.substr(0, cut));
    // Every single byte, set in turn to 0 and to 0xFF.
    for (std::size_t at = 0; at < good.size(); ++at)
        for (char value : {'\0', '\xFF'})
        {
            std::string bytes = good;
            bytes[at] = value;
            mountAndReadAll(bytes);
        }
    // Sizes, offsets and counts set to values that point past the pack.
    for (const testkit::Mutation& m : testkit::Mutations(good.size(), 12, 300))
        if (m.width > 1)
            mountAndReadAll(testkit::Mutated(good, m));
}

// Well-formed hostile packs: a long run of entries mounts in its stride, and every count, size and
// offset field of the directory set to a value no real pack holds mounts what it can
// without a read past an entry.
TEST_F(ZipReader, HostilePacksMountAndStayInside)
{
    std::vector<ZipFixtureEntry> many;
    for (int i = 0; i < 5000; ++i)
        many.push_back({"f" + std::to_string(i) + ".txt", "x"});
    WriteBytes(program + "data.zip", ZipBytes(root + "/many.zip", many));
    
        // Called at once, so the reader is destroyed before data.zip is written over.
        [&]
        {
            cZipReader reader;
            reader.Mount("data.zip", 0, 0);
            EXPECT_EQ(reader.EntryCount(), 5000u);
        }();

    const std::string good = ZipBytes(root + "/good.zip", {{"a.txt", pattern(40, 1)}, {"b.bin", pattern(70, 2)}});
    auto mountAndReadAll = [&](const std::string& bytes, const std::string& what)
    {
        WriteBytes(program + "data.zip", bytes);
        
            [&]
            {
                cZipReader reader;
                reader.Mount("data.zip", 0, 0);
                for (const char* name : {"a.txt", "b.bin"})
                    if (cFileBase* f = reader.OpenEntry(name))
                    {
                        EXPECT_LE(readAll(f, 16).size(), reader.EntrySize(name)) << what;
                        static_cast<cFileBaseImpl*>(f)->Release();
                    }
            }();
    };
    const std::size_t end = good.rfind("PK\5\6");
    const std::size_t first = good.find("PK\1\2");
    const std::size_t second = good.find("PK\1\2", first + 4);
    ASSERT_NE(end, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    // Directory size and offset; each entry's sizes and local header offset.
    std::vector<std::size_t> wide = {end + 12, end + 16};
    // Entry counts of the end record; each entry's name, extra field and comment lengths.
    std::vector<std::size_t> narrow = {end + 8, end + 10};
    // In a central directory header, bytes 20, 24 and 42 hold the compressed size, uncompressed
    // size and local header offset, and bytes 28, 30 and 32 hold the name, extra field and comment
    // lengths. In the end record, bytes 8 and 10 hold the entry counts, and 12 and 16 the
    // directory size and offset.
    for (std::size_t header : {first, second})
    {
        wide.insert(wide.end(), {header + 20, header + 24, header + 42});
        narrow.insert(narrow.end(), {header + 28, header + 30, header + 32});
    }
    testkit::ForEachHugeCount(good, wide, mountAndReadAll);
    // Each two-byte field is set to 0x8000 and to 0xFFFF, and the message names the field and the
    // value.
    for (std::size_t at : narrow)
        for (std::uint32_t value : {0x8000u, 0xFFFFu})
            mountAndReadAll(testkit::Mutated(good, testkit::Mutation{at, 2, value}),
                            "count at " + std::to_string(at) + " set to " + std::to_string(value));
}

class PackInTheFileManager : public ZipReader
{
};

TEST_F(PackInTheFileManager, PackServesItsEntriesAndTheDiskTheRest)
{
    // The pack stores Data/Empty.txt empty, so the pack does not register it; both.txt exists in
    // the pack and on disk, disk.txt only on disk.
    ASSERT_TRUE(
        WriteZip(program + "data.zip",
                 {{"Data/Sounds/Click.wav", click}, {"Data/Empty.txt", ""}, {"Data/Both.txt", "pack copy"}}));
    Put("data/empty.txt", "");
    Put("data/both.txt", "disk copy");
    Put("data/disk.txt", "on disk");
    cFileManager* fm = cFileManager::GetInstance();
    fm->OpenPack("data.zip", 0, 0);
    EXPECT_TRUE(g_Boxes.empty());

    // A pack entry opens as a cFileArchive and accepts no writes; the file manager also finds its
    // size from a forward-slash name.
    cFileBase* f = fileOpen("DATA\\SOUNDS\\CLICK.WAV", FILE_MODE_READ);
    ASSERT_NE(dynamic_cast<cFileArchive*>(f), nullptr);
    EXPECT_EQ(readAll(f), click);
    EXPECT_EQ(fileWrite(f, "x", 1), 0u);
    fileClose(f);
    EXPECT_EQ(fm->GetFileSize("data/sounds/click.wav"), 30u);

    // The empty file, kept only on disk, opens as a cFileUsual.
    cFileBase* empty = fileOpen("data/empty.txt", FILE_MODE_READ);
    EXPECT_NE(dynamic_cast<cFileUsual*>(empty), nullptr);
    fileClose(empty);

    auto load = [](const char* name)
    {
        void* data = nullptr;
        // The buffer handed back is copied into the string and then freed with memFree.
        std::uint32_t n = fileLoadToMemory(name, &data);
        std::string s(static_cast<char*>(data), n);
        memFree(data);
        return s;
    };
    // For a name found in both places, the pack copy is loaded.
    EXPECT_EQ(load("data/both.txt"), "pack copy");
    EXPECT_EQ(load("data/disk.txt"), "on disk");
    // fileDelete on the disk-only file reports failure, and the file stays.
    EXPECT_FALSE(fileDelete((program + "data/disk.txt").c_str()));
    EXPECT_TRUE(std::filesystem::exists(program + "data/disk.txt"));
}

TEST_F(PackInTheFileManager, BrokenPackFallsBackToTheDisk)
{
    Put("data.zip", "not a zip");
    Put("data/a.txt", "on disk");
    // A pack that is not a zip raises its one box, and the disk keeps serving files.
    cFileManager::GetInstance()->OpenPack("data.zip", 0, 0);
    ASSERT_EQ(g_Boxes.size(), 1u);
    cFileBase* f = fileOpen("data/a.txt", FILE_MODE_READ);
    EXPECT_NE(dynamic_cast<cFileUsual*>(f), nullptr);
    fileClose(f);
}
