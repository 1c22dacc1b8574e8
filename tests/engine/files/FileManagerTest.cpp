/*
 * Drives the engine file manager, through its free functions and the cFileManager singleton,
 * against a real folder tree set up by EngineFolderTest, where Put writes files under the program
 * folder. Relative names are matched without regard to case against folder listings. Added folders
 * and the current language's folder under data/_localization are searched before the plain tree,
 * and answers come back as the program folder plus a lower-case path with backslashes.
 * MemoryArchive lets a test mount a pack from a static map through SetArchiveFactory, so its
 * entries must be set before OpenPack. Further tests cover path rules, confined opens, writing,
 * font look-up, and the disk and archive file classes used directly.
 */
#include <gtest/gtest.h>

#include "testkit/EngineFolderFixture.h"

#include "engine/app/MemAlloc.h"

#include <cstring>
#include <map>

namespace
{
std::string resolve(const char* name)
{
    // The result is copied into a std::string while out is still alive.
    gString out;
    return fileResolvePath(out, name).c_str();
}

std::string load(const char* name)
{
    void* data = nullptr;
    // A load of zero bytes leaves data as it was (see LoadingAndSizes), so memFree is called only
    // when something was loaded.
    std::uint32_t n = fileLoadToMemory(name, &data);
    std::string s(static_cast<const char*>(data), n);
    if (n)
        memFree(data);
    return s;
}

// An archive held in memory, standing in for the pack reader.
class MemoryArchive : public cArchiveReader
{
public:
    // These are static so that each fresh instance made by the factory sees what the test set;
    // tests assign them before OpenPack.
    static inline std::map<std::string, std::string> s_Entries;
    static inline std::string s_Mounted;
    // An entry that claims more bytes than it can deliver, like a pack shortened after mounting.
    static inline std::uint32_t s_ClaimedExtra = 0;

    void Mount(const char* name, std::uint32_t, std::uint32_t) override { s_Mounted = name; }
    bool Contains(const char* name) const override { return s_Entries.count(name) != 0; }
    std::uint32_t EntrySize(const char* name) const override
    {
        // Reports the real length plus s_ClaimedExtra, so a nonzero extra makes the entry look
        // longer than its bytes.
        return Contains(name) ? std::uint32_t(s_Entries.at(name).size()) + s_ClaimedExtra : 0;
    }
    cFileBase* OpenEntry(const char* name) override
    {
        const std::string& bytes = s_Entries.at(name);
        // The bytes go to an anonymous temporary file that cFileArchive reads from offset 0, with
        // a length that includes any claimed extra.
        std::FILE* f = std::tmpfile();
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        return new cFileArchive(f, 0, std::uint32_t(bytes.size()) + s_ClaimedExtra);
    }
};
} // namespace

using FileManager = EngineFolderTest;

TEST(FileNames, RootedPaths)
{
    struct Case
    {
        const char* path;
        bool rooted;
    } cases[] = {{"/x", true},   {"C:\\x", true}, {"c:/x", true},     {"./x", true},    {".\\x", true},
                 {"\\x", false}, {"C:x", false},  {"data\\x", false}, {"..\\x", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(fileIsRootedPath(c.path), c.rooted) << c.path;
}

TEST(FileNames, ConfinedNames)
{
    struct Case
    {
        const char* name;
        bool allowed;
    } cases[] = {{"data\\sprites\\a.xml", true},
                 {"data/..x/a", true},
                 {"data/x..", true},
                 {"/etc/passwd", false},
                 {"\\etc\\passwd", false},
                 {"C:\\w\\a", false},
                 {"../secret", false},
                 {"data\\..\\..\\x", false},
                 {"data/..", false},
                 {"./data/a", false}};
    for (const Case& c : cases)
        EXPECT_EQ(fileIsConfinedName(c.name), c.allowed) << c.name;
}

TEST_F(FileManager, LocalisedFolderWinsOverPlainOne)
{
    Put("data/a.txt", "plain");
    // The answer is the program folder plus the name, lower-cased and with backslashes.
    EXPECT_EQ(resolve("data/a.txt"), program + "data\\a.txt");
    EXPECT_EQ(load("data/a.txt"), "plain");

    // Once the file exists under the English folder, that copy is found first.
    Put("data/_localization/en/data/a.txt", "english");
    EXPECT_EQ(resolve("data/a.txt"), program + "data\\_localization\\en\\data\\a.txt");
    EXPECT_EQ(load("data/a.txt"), "english");

    // A language switch rebuilds the folder list before the next search.
    Put("data/_localization/de/data/a.txt", "deutsch");
    s_Language = "de";
    EXPECT_EQ(load("data/a.txt"), "deutsch");
    // No "fr" folder exists, so the search falls back to the plain file.
    s_Language = "fr";
    EXPECT_EQ(load("data/a.txt"), "plain");
}

TEST_F(FileManager, NamesMatchDiskWithoutRegardToCase)
{
    Put("Data/A.txt", "x");
    std::string full = resolve("DATA\\A.TXT");
    // The returned path takes the lower-case form, not the case on disk (Data/A.txt).
    EXPECT_EQ(full, program + "data\\a.txt");
    EXPECT_EQ(resolve("data/a.txt"), full);
    EXPECT_TRUE(fileExists("data\\a.txt"));
    EXPECT_EQ(load("Data\\A.txt"), "x");

    // A rooted name is used as given, case included.
    std::string absolute = program + "Data/A.txt";
    EXPECT_EQ(resolve(absolute.c_str()), absolute);
    std::string wrongCase = root + "/GAME/Data/A.txt";
    // Rooted names are taken as given, so one whose case differs from the disk is not found.
    EXPECT_FALSE(fileExists(wrongCase.c_str()));

    // A file added behind the engine's back after the folder was listed is still found.
    Put("Data/B.TXT", "late");
    EXPECT_EQ(load("data/b.txt"), "late");
}

// Once a folder is listed, later look-ups answer from its listing: what is added, removed or renamed on
// the disk behind the engine's back must show at the very next look-up, at any depth.
TEST_F(FileManager, DiskChangesShowAtTheNextLookUp)
{
    Put("Data/Sub/Old.txt", "old");
    Put("Data/Keep.txt", "keep");
    EXPECT_TRUE(fileExists("data/sub/old.txt"));
    EXPECT_FALSE(fileExists("data/sub/new.txt"));
    EXPECT_FALSE(fileExists("data/later/a.txt"));
    EXPECT_TRUE(fileExists("data/keep.txt"));

    Put("Data/Sub/NEW.txt", "new");
    EXPECT_EQ(resolve("data/sub/new.txt"), program + "data\\sub\\new.txt");
    EXPECT_EQ(load("data/sub/new.txt"), "new");
    std::filesystem::remove(program + "Data/Sub/Old.txt");
    EXPECT_FALSE(fileExists("data/sub/old.txt"));
    EXPECT_EQ(load("data/sub/old.txt"), "");

    // A folder made where none was, and a file turned into a folder of the same name.
    Put("Data/Later/A.txt", "a");
    EXPECT_EQ(load("data/later/a.txt"), "a");
    std::filesystem::remove(program + "Data/Keep.txt");
    std::filesystem::create_directories(program + "Data/Keep.txt");
    // Keep.txt is now a folder, and a folder never counts as a file.
    EXPECT_FALSE(fileExists("data/keep.txt"));

    // A folder renamed and another tree put in its place: what was listed below the old one must not
    // answer for the new one.
    std::filesystem::rename(program + "Data", program + "Old");
    EXPECT_FALSE(fileExists("data/sub/new.txt"));
    EXPECT_TRUE(fileExists("old/sub/new.txt"));
    Put("Data/Sub/Other.txt", "other");
    // new.txt existed only under the renamed tree, so the rebuilt Data must not report it.
    EXPECT_FALSE(fileExists("data/sub/new.txt"));
    EXPECT_EQ(load("data/sub/other.txt"), "other");

    // The program folder itself moved away and back.
    std::filesystem::rename(program, root + "/moved");
    EXPECT_FALSE(fileExists("data/sub/other.txt"));
    std::filesystem::rename(root + "/moved", program);
    EXPECT_EQ(load("data/sub/other.txt"), "other");
}

// A process that moves to another data tree finds its files there from the next look-up, and no
// longer those of the first tree.
TEST_F(FileManager, AnotherProgramFolderAnswersFromTheNextLookUp)
{
    Put("Data/First.txt", "first");
    EXPECT_EQ(load("data/first.txt"), "first");
    const std::string second = root + "/second/";
    std::filesystem::create_directories(second + "Data");
    std::ofstream(second + "Data/Second.txt", std::ios::binary) << "second";

    // The program folder is switched first and the cached listings are dropped after, so the next
    // look-up lists the new tree.
    appSetProgramFolder(second.c_str());
    fileForgetListings();
    EXPECT_FALSE(fileExists("data/first.txt"));
    EXPECT_EQ(resolve("data/second.txt"), second + "data\\second.txt");
    EXPECT_EQ(load("data/second.txt"), "second");
}

TEST_F(FileManager, FoldersAreNeverFiles)
{
    Put("data/sub/x.txt", "x");
    // A folder does not exist or open as a file, whether named relatively or absolutely, and
    // fileDelete refuses it and leaves it in place.
    EXPECT_FALSE(fileExists("data/sub"));
    EXPECT_EQ(fileOpen("data/sub", FILE_MODE_READ), nullptr);
    std::string dir = program + "data/sub";
    EXPECT_EQ(fileOpen(dir.c_str(), FILE_MODE_READ), nullptr);
    EXPECT_FALSE(fileDelete(dir.c_str()));
    EXPECT_TRUE(std::filesystem::exists(dir));
}

TEST_F(FileManager, LoadingAndSizes)
{
    Put("data/empty.bin", "");
    // The sentinel pointer shows that empty, missing and empty-named loads all return 0 without
    // writing to it.
    void* untouched = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(fileLoadToMemory("data/empty.bin", &untouched), 0u);
    EXPECT_EQ(untouched, reinterpret_cast<void*>(0x1234));
    EXPECT_EQ(fileLoadToMemory("data/missing.bin", &untouched), 0u);
    EXPECT_EQ(fileLoadToMemory("", &untouched), 0u);
    EXPECT_EQ(untouched, reinterpret_cast<void*>(0x1234));

    Put("data/seven.bin", "1234567");
    // GetFileSize gives the byte count, and 0 for a missing file.
    EXPECT_EQ(cFileManager::GetInstance()->GetFileSize("data/seven.bin"), 7u);
    EXPECT_EQ(load("data/seven.bin"), "1234567");
    EXPECT_EQ(cFileManager::GetInstance()->GetFileSize("data/missing.bin"), 0u);
}

TEST_F(FileManager, NonAsciiNameOpens)
{
    Put("data/caf\xC3\xA9.txt", "ok");
    // The ASCII letters differ in case from the name on disk while the non-ASCII bytes are the
    // same, and the file still opens.
    cFileBase* f = fileOpen("data/CAF\xC3\xA9.txt", FILE_MODE_READ);
    ASSERT_NE(f, nullptr);
    char buf[4] = {};
    // Asked for 4 bytes, the read stops at the file's 2. buf was zeroed, so it ends as a C string.
    EXPECT_EQ(fileRead(f, buf, 4), 2u);
    EXPECT_STREQ(buf, "ok");
    fileClose(f);
}

TEST_F(FileManager, WritingCountsFromProgramFolder)
{
    // SaveFile writes relative to the program folder and returns the number of bytes written.
    EXPECT_EQ(cFileManager::GetInstance()->SaveFile("out.bin", "abc", 3), 3u);
    EXPECT_EQ(Read(program + "out.bin"), "abc");
    // The existing file is found whatever the case of the name.
    EXPECT_EQ(cFileManager::GetInstance()->SaveFile("OUT.BIN", "de", 2), 2u);
    // The second save replaces the whole file, so 3 bytes become 2.
    EXPECT_EQ(Read(program + "out.bin"), "de");
    // An empty name writes nothing and returns 0.
    EXPECT_EQ(cFileManager::GetInstance()->SaveFile("", "x", 1), 0u);

    // Read-write mode opens the existing file without truncating it: seek to 1, write "X", and
    // "de" becomes "dX" at size 2.
    cFileBase* f = fileOpen("out.bin", FILE_MODE_READWRITE);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(fileSeek(f, 1));
    EXPECT_EQ(fileWrite(f, "X", 1), 1u);
    EXPECT_EQ(fileGetSize(f), 2u);
    fileClose(f);
    EXPECT_EQ(Read(program + "out.bin"), "dX");
    // Read-write mode does not create a missing file.
    EXPECT_EQ(fileOpen("nothere.bin", FILE_MODE_READWRITE), nullptr);

    EXPECT_TRUE(fileDelete((program + "out.bin").c_str()));
    EXPECT_FALSE(fileExists("out.bin"));
}

TEST_F(FileManager, FontsPreferDescriptions)
{
    Put("fonts/main.fh", "fh");
    FontLocation loc = cFileManager::GetInstance()->FindFont("fonts/main");
    EXPECT_EQ(std::string(loc.path.c_str()), program + "fonts\\main.fh");
    EXPECT_FALSE(loc.isFxml);

    Put("fonts/Main.fxml", "x");
    // The extension is dropped and the name matched without regard to case. With both main.fh and
    // main.fxml in one folder, the .fxml file is chosen.
    loc = cFileManager::GetInstance()->FindFont("Fonts/Main.png");
    EXPECT_EQ(std::string(loc.path.c_str()), program + "fonts\\main.fxml");
    EXPECT_TRUE(loc.isFxml);

    // An earlier folder wins whatever the kind.
    Put("data/_localization/en/fonts/main.fh", "fh");
    loc = cFileManager::GetInstance()->FindFont("fonts/main");
    EXPECT_FALSE(loc.isFxml);

    // A font with neither file gives an empty path.
    EXPECT_TRUE(cFileManager::GetInstance()->FindFont("fonts/none").path.IsEmpty());

    std::string rooted = root + "/x/font";
    // A rooted name gets ".fh" appended and is returned even though no such file was written.
    loc = cFileManager::GetInstance()->FindFont(rooted.c_str());
    EXPECT_EQ(std::string(loc.path.c_str()), rooted + ".fh");
}

TEST_F(FileManager, PackEntriesComeBeforeTheDisk)
{
    // Pack keys are lower-case with backslashes. both.txt also exists on disk, to show which copy
    // wins.
    MemoryArchive::s_Entries = {{"data\\packed.txt", "from pack"}, {"data\\both.txt", "pack copy"}};
    MemoryArchive::s_ClaimedExtra = 0;
    cFileManager::SetArchiveFactory([]() -> std::unique_ptr<cArchiveReader>
                                    { return std::make_unique<MemoryArchive>(); });
    Put("data/both.txt", "disk copy");
    Put("data/disk.txt", "on disk");
    cFileManager* fm = cFileManager::GetInstance();
    // The archive name reaches Mount through the reader the factory made.
    fm->OpenPack("data.zip", 0, 0);
    EXPECT_EQ(MemoryArchive::s_Mounted, "data.zip");

    cFileBase* f = fileOpen("data/packed.txt", FILE_MODE_READ);
    ASSERT_NE(f, nullptr);
    // A hit in the pack yields a cFileArchive rather than a disk file.
    EXPECT_NE(dynamic_cast<cFileArchive*>(f), nullptr);
    fileClose(f);
    EXPECT_EQ(load("DATA/PACKED.TXT"), "from pack");
    EXPECT_EQ(load("data/both.txt"), "pack copy");
    EXPECT_EQ(load("data/disk.txt"), "on disk");
    // 9 is the length of "from pack".
    EXPECT_EQ(fm->GetFileSize("data/packed.txt"), 9u);
    // Resolving a packed name still gives the program-folder path, although no such file is on
    // disk.
    EXPECT_EQ(resolve("data/packed.txt"), program + "data\\packed.txt");

    // Files under the program folder are not removed while a pack is mounted.
    EXPECT_FALSE(fileDelete((program + "data/disk.txt").c_str()));
    EXPECT_TRUE(std::filesystem::exists(program + "data/disk.txt"));
}

TEST_F(FileManager, LoadStopsWhenReadsRunDry)
{
    MemoryArchive::s_Entries = {{"data\\short.bin", "abcd"}};
    // The entry claims 4 + 6 = 10 bytes but holds only 4, so the load must stop at what was read
    // and return just "abcd".
    MemoryArchive::s_ClaimedExtra = 6;
    cFileManager::SetArchiveFactory([]() -> std::unique_ptr<cArchiveReader>
                                    { return std::make_unique<MemoryArchive>(); });
    cFileManager::GetInstance()->OpenPack("data.zip", 0, 0);
    EXPECT_EQ(load("data/short.bin"), "abcd");
}

TEST_F(FileManager, ConfinedOpensRefuseNamesOutsideTheGame)
{
    Put("data/a.txt", "in");
    std::filesystem::create_directories(root + "/secret");
    std::ofstream(root + "/secret/key.txt") << "out";
    void* data = nullptr;
    // Climbing out with "..", a rooted path and a relative ".." are each refused by the confined
    // calls.
    EXPECT_EQ(fileLoadConfined("data/../../secret/key.txt", &data), 0u);
    EXPECT_EQ(fileOpenConfined((root + "/secret/key.txt").c_str()), nullptr);
    EXPECT_FALSE(fileExistsConfined("../secret/key.txt"));
    gString out("x");
    // out starts as "x", so the check shows that a refused resolve empties it.
    EXPECT_TRUE(fileResolveConfined(out, "..\\secret\\key.txt").IsEmpty());

    EXPECT_TRUE(fileExistsConfined("data/a.txt"));
    std::uint32_t n = fileLoadConfined("data/a.txt", &data);
    ASSERT_EQ(n, 2u);
    memFree(data);
}

TEST_F(FileManager, StripRootAndAddedFolders)
{
    cFileManager* fm = cFileManager::GetInstance();
    // The program-folder prefix is removed even with a doubled slash after it, and the rest is
    // turned to backslashes. A name not under the root gives an empty string.
    EXPECT_STREQ(fm->StripRoot((program + "/data/x/a.png").c_str()).c_str(), "data\\x\\a.png");
    EXPECT_STREQ(fm->StripRoot("short").c_str(), "");

    Put("mods/data/a.txt", "mod");
    Put("data/a.txt", "base");
    // An added folder is searched before the program tree, and ClearFolders takes it out again.
    fm->AddFolder("mods");
    EXPECT_EQ(load("data/a.txt"), "mod");
    fm->ClearFolders();
    EXPECT_EQ(load("data/a.txt"), "base");
}

TEST(OpenFiles, DiskAndArchiveFileSemantics)
{
    std::FILE* f = std::tmpfile();
    std::string bytes;
    // 40 bytes cycling from A to Z, so every offset holds a known letter.
    for (int i = 0; i < 40; ++i)
        bytes.push_back(char('A' + i % 26));
    std::fwrite(bytes.data(), 1, bytes.size(), f);

    // An entry of 30 bytes starting 5 bytes into the file.
    cFileArchive entry(f, 5, 30);
    char buf[100];
    // Reads are capped at the entry's 30 bytes, taken from file offsets 5 to 34, and a further
    // read gives 0.
    EXPECT_EQ(entry.Read(buf, 100), 30u);
    EXPECT_EQ(std::string(buf, 30), bytes.substr(5, 30));
    EXPECT_EQ(entry.Read(buf, 100), 0u);
    EXPECT_TRUE(entry.IsEOF());
    // Seek is relative to the entry start, so 10 lands on file offset 15.
    EXPECT_TRUE(entry.Seek(10));
    EXPECT_EQ(entry.Read(buf, 5), 5u);
    EXPECT_EQ(std::string(buf, 5), bytes.substr(15, 5));
    // Going back 5 from entry offset 15 gives 10.
    EXPECT_TRUE(entry.SeekRelative(-5));
    EXPECT_EQ(entry.Tell(), 10u);
    // An archive entry cannot be written, so Write returns 0.
    EXPECT_EQ(entry.Write("x", 1), 0u);
    entry.Close();
    // After Close, Seek fails and Tell reports 0.
    EXPECT_FALSE(entry.Seek(0));
    EXPECT_EQ(entry.Tell(), 0u);

    // A stream that cannot seek reports the failure.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    cFileUsual piped(fdopen(fds[0], "rb"));
    // A pipe cannot seek, so Seek returns false.
    EXPECT_FALSE(piped.Seek(3));
    piped.Close();
    close(fds[1]);

    // A null stream reads nothing, has size 0 and cannot seek.
    cFileUsual closed(nullptr);
    EXPECT_FALSE(closed.Seek(0));
    EXPECT_EQ(closed.GetSize(), 0u);
    EXPECT_EQ(closed.Read(buf, 1), 0u);
}
