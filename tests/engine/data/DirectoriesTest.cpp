/*
 * Tests DirectoryInfo. It reads a directory listing, either XML text or the binary form XmlWriter
 * saves, into a tree of nodes, each with a backslash-joined path, its own file names and its
 * children. ListFiles appends one node's matching files to a result array. GetInstance keeps a
 * single tree read from data/directories.xml until the fixture's Reset.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "testkit/EngineFolderFixture.h"

#include "engine/data/Directories.h"
#include "engine/data/XmlWriter.h"

namespace
{
using Names = std::vector<std::string>;
} // namespace

using DirectoryFiles = EngineFolderTest;

TEST_F(DirectoryFiles, NestedDirectoriesAndExtensions)
{
    // Element and attribute names match in any case; each file belongs to the node whose element
    // encloses it.
    Put("data/dirs.xml",
        "<Directories><directory name=\"a\"><file name=\"top.pyro\"/><DIRECTORY NAME=\"b\">"
        "<file name=\"x.anm2\"/><file name=\"X.ANM2\"/><file name=\"y.anm2.bak\"/></DIRECTORY>"
        "</directory><file name=\"root.anm2\"/></Directories>");
    DirectoryInfo root;
    root.ReadFrom(PoolString("data\\dirs.xml"));
    // The root's path is empty; a child's path is its parent's path and its own name joined by a
    // backslash.
    EXPECT_EQ(Narrow(root.path), "");
    EXPECT_EQ(Strings(root.files), Names{"root.anm2"});
    ASSERT_EQ(root.children.Count(), 1);
    const DirectoryInfo& a = root.children.At(0);
    EXPECT_EQ(Narrow(a.path), "a");
    EXPECT_EQ(Strings(a.files), Names{"top.pyro"});
    ASSERT_EQ(a.children.Count(), 1);
    const DirectoryInfo& b = a.children.At(0);
    EXPECT_EQ(Narrow(b.path), "a\\b");

    PoolArray<PoolString> found;
    // Of b's three files only x.anm2 is listed; X.ANM2 and y.anm2.bak are not.
    DirectoryInfo::ListFiles(b, PoolString(".anm2"), found);
    EXPECT_EQ(Strings(found), Names{"x.anm2"});
    // Only the node's own files, appended to what the result holds.
    DirectoryInfo::ListFiles(root, PoolString(".anm2"), found);
    DirectoryInfo::ListFiles(a, PoolString(".anm2"), found);
    // a has no .anm2 files of its own and b's are not visited again, so only root.anm2 is added
    // after x.anm2.
    EXPECT_EQ(Strings(found), (Names{"x.anm2", "root.anm2"}));
}

TEST_F(DirectoryFiles, UnnamedDirectoryEndsItsParentEarly)
{
    // The unnamed directory's file f1 goes to a, but a's reading ends there: f2 lands in the root
    // and f3 is never read.
    Put("data/dirs.xml", "<d><directory name=\"a\"><directory><file name=\"f1\"/></directory>"
                         "<file name=\"f2\"/></directory><file name=\"f3\"/></d>");
    DirectoryInfo root;
    root.ReadFrom(PoolString("data\\dirs.xml"));
    ASSERT_EQ(root.children.Count(), 1);
    EXPECT_EQ(Strings(root.children.At(0).files), Names{"f1"});
    EXPECT_EQ(root.children.At(0).children.Count(), 0);
    EXPECT_EQ(Strings(root.files), (Names{"f2"}));
}

TEST_F(DirectoryFiles, BinaryFileWithTwoNamesOnOneFile)
{
    // XmlWriter saves into the user folder, so ReadFrom is given the full path there.
    XmlWriter w(PoolString("dirs.bin"));
    w.BeginElement(PoolString("root"));
    w.BeginElement(PoolString("file"));
    w.WriteAttribute(PoolString("name"), PoolWString(u"one.pyro"));
    // Two name attributes on one file element each add a file name.
    w.WriteAttribute(PoolString("name"), PoolWString(u"two.pyro"));
    w.EndElement();
    w.BeginElement(PoolString("file"));
    // Not text: the fault ends the reading, what came before stays.
    w.WriteAttributeInt(PoolString("name"), 3);
    w.EndElement();
    w.EndElement();
    w.Save();
    DirectoryInfo root;
    root.ReadFrom(PoolString((std::string(appGetUserFolder()) + "/dirs.bin").c_str()));
    EXPECT_EQ(Strings(root.files), (Names{"one.pyro", "two.pyro"}));
}

TEST_F(DirectoryFiles, InstanceIsReadOnce)
{
    Put("data/directories.xml", "<d><file name=\"first.anm2\"/></d>");
    // The first GetInstance reads the file; rewriting it afterwards leaves the tree unchanged.
    DirectoryInfo& root = DirectoryInfo::GetInstance();
    Put("data/directories.xml", "<d><file name=\"second.anm2\"/></d>");
    EXPECT_EQ(&DirectoryInfo::GetInstance(), &root);
    EXPECT_EQ(Strings(root.files), Names{"first.anm2"});
}

TEST_F(DirectoryFiles, AnotherProgramFolderIsReadAfresh)
{
    Put("data/directories.xml", "<d><file name=\"first.anm2\"/></d>");
    EXPECT_EQ(Strings(DirectoryInfo::GetInstance().files), Names{"first.anm2"});
    // A second data tree in the same process, as when the game is started again on another one.
    program = root + "/other/";
    Put("data/directories.xml", "<d><file name=\"second.anm2\"/></d>");
    // After Reset, GetInstance reads from the new program folder.
    Reset();
    EXPECT_EQ(Strings(DirectoryInfo::GetInstance().files), Names{"second.anm2"});
}
