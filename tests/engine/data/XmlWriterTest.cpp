/*
 * Checks XmlWriter, which builds a binary element tree in memory and writes it to the user folder
 * on Save. Two tests compare the saved bytes with an image built by hand in Bytes. Those images
 * show that every name goes into one table, lower-cased and sorted, and that each entry keeps the
 * id given at its first use. The other tests read files back through XmlBinReader, push the writer
 * past its count limits, or block the temporary file so that Save must keep the older file. Saved
 * calls Save and then loads the file from appGetUserFolder under the given name, so a test must
 * pass the same name it gave the writer.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "testkit/EngineFolderFixture.h"

#include "engine/data/XmlBinReader.h"
#include "engine/data/XmlWriter.h"

#include <cstring>
#include <random>

namespace
{
class XmlWriterFiles : public EngineFolderTest
{
protected:
    std::string Saved(XmlWriter& w, const char* name)
    {
        w.Save();
        return Read(std::string(appGetUserFolder()) + "/" + name);
    }
};
} // namespace

TEST_F(XmlWriterFiles, OneEmptyElement)
{
    XmlWriter w(PoolString("one.xml"));
    w.BeginElement(PoolString("Player"));
    w.EndElement();
    // There is one name, so the table holds a single entry: "player", lower-cased from "Player",
    // with id 0. The element record that follows refers to it by that id, and its attribute count
    // is 0.
    const Bytes expected =
        Bytes().Raw("BIN").U32(1).Wide(u"player").U16(0).U32(2).U16(0).U8(0).U8(0).U16(0).U8(1);
    EXPECT_EQ(Saved(w, "one.xml"), expected.Str());
}

TEST_F(XmlWriterFiles, NamesLowerCasedAndSorted)
{
    XmlWriter w(PoolString("sorted.xml"));
    w.BeginElement(PoolString("zeta"));
    w.WriteAttributeInt(PoolString("Alpha"), -2);
    w.WriteAttributeFloat(PoolString("ALPHA"), 0.5f);
    w.WriteAttributeBool(PoolString("zeta"), true);
    w.WriteAttribute(PoolString("b"), PoolWString(u"\u0416!"));
    w.EndElement();
    Bytes expected;
    // Ids follow first use: "zeta" gets 0 as the element name, "Alpha" gets 1 and "b" gets 2. The
    // table is then sorted, so it lists alpha, b and zeta with ids 1, 2 and 0.
    expected.Raw("BIN").U32(3).Wide(u"alpha").U16(1).Wide(u"b").U16(2).Wide(u"zeta").U16(0);
    // "Alpha" and "ALPHA" share id 1, and the attribute "zeta" reuses the element's id 0. The four
    // attributes keep the order they were written in, not name order. Each is stored as a name id,
    // a one-byte tag that differs per value kind, and then the value, with -2 stored as its 32-bit
    // two's complement.
    expected.U32(2).U16(0).U8(0).U8(4);
    expected.U16(1).U8(2).U32(uint32_t(-2)).U16(1).U8(3).F32(0.5f).U16(0).U8(5).U8(1);
    expected.U16(2).U8(0).Wide(u"\u0416!");
    expected.U16(0).U8(1);
    EXPECT_EQ(Saved(w, "sorted.xml"), expected.Str());
}

TEST_F(XmlWriterFiles, TextsLongerThanTheBlock)
{
    // The name is all 'n', so lower-casing leaves it unchanged and it can be compared directly
    // with what the reader returns. The check goes through XmlBinReader, so only the round trip is
    // asserted, not the byte layout.
    std::string longName(1500, 'n');
    std::u16string longText(3000, u'\u00e9');
    XmlWriter w(PoolString("long.xml"));
    w.BeginElement(PoolString(longName.c_str()));
    w.WriteAttribute(PoolString(longName.c_str()), PoolWString(longText.c_str()));
    w.EndElement();
    w.Save();
    XmlBinReader r;
    r.Open(PoolString("long.xml"), true);
    ASSERT_TRUE(r.Read());
    EXPECT_EQ(Narrow(r.GetElementName()), longName);
    EXPECT_EQ(Wide(r.GetAttribute(0).AsString()), longText);
}

TEST(XmlWriter, MisuseAndLimitsThrow)
{
    XmlWriter w(PoolString("x.xml"));
    // With no element begun, neither an attribute nor an end has anything to act on, so both must
    // throw.
    EXPECT_TRUE(ThrowsZero([&] { w.WriteAttributeInt(PoolString("a"), 1); }));
    EXPECT_TRUE(ThrowsZero([&] { w.EndElement(); }));

    w.BeginElement(PoolString("e"));
    // 255 is the most a one-byte attribute count can hold, so all of these go in.
    for (int i = 0; i < 255; ++i)
        w.WriteAttributeInt(PoolString("a"), i);
    // A 256th attribute would not fit the one-byte count.
    EXPECT_TRUE(ThrowsZero([&] { w.WriteAttributeInt(PoolString("a"), 255); }));

    // Names in increasing order, so the map only appends. Ids 0 and 1 are taken by "e" and "a".
    char name[16];
    // Zero-padded names sort in numeric order and after "a" and "e". From 2 to 65535 they fill
    // every 16-bit id, 65536 names in all.
    for (int i = 2; i < 65536; ++i)
    {
        std::snprintf(name, sizeof name, "n%05d", i);
        w.GetNameId(PoolString(name));
    }
    // "n65535" is already known, so this call returns its existing id without adding one and does
    // not throw.
    EXPECT_EQ(w.GetNameId(PoolString("n65535")), 65535);
    // The 65,537th name would reuse id 0.
    EXPECT_TRUE(ThrowsZero([&] { w.GetNameId(PoolString("z")); }));
}

TEST_F(XmlWriterFiles, RandomDocumentsReadBackIdentically)
{
    // The seed is fixed, so every run builds the same 300 documents and a failing document number
    // can be rebuilt.
    std::mt19937 rng(20261212);
    auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    // Mixed case and non-ASCII bytes exercise lower-casing, and drawing the same names for
    // elements and attributes exercises id reuse.
    const char* const names[] = {"item", "Level", "x", "\xC4\xE9name", "a_b", "VALUE", "k9"};
    for (int doc = 0; doc < 300; ++doc)
    {
        XmlWriter w(PoolString("round.xml"));
        std::string expected;
        int depth = 0;
        const int steps = 1 + pick(40);
        // The loop runs at least steps times, then continues only to close open elements, so every
        // document ends balanced.
        for (int s = 0; s < steps || depth > 0; ++s)
        {
            // At depth 0 an element must be opened because there is nothing to close. Once steps
            // is used up, only ends are written.
            if (s < steps && (depth == 0 || pick(3) != 0))
            {
                const PoolString name(names[pick(7)]);
                w.BeginElement(name);
                ++depth;
                // expected is a text trace with one line per start, including its attributes, and
                // one "E" per end. The reader side below builds got in the same form, so any
                // difference in names, order, kinds or values shows as a string mismatch.
                expected += "S " + Narrow(name.ToLower());
                const int attributes = pick(4);
                for (int a = 0; a < attributes; ++a)
                {
                    const PoolString an(names[pick(7)]);
                    expected += " " + Narrow(an.ToLower()) + "=";
                    switch (pick(4))
                    {
                    case 0:
                    {
                        std::u16string t;
                        for (int k = pick(6); k > 0; --k)
                            t += char16_t(pick(2) ? 'a' + pick(26) : 0x80 + pick(0xFF00));
                        w.WriteAttribute(an, PoolWString(t.data(), int32_t(t.size())));
                        expected += "t";
                        for (char16_t u : t)
                            expected += std::to_string(u) + ",";
                        break;
                    }
                    case 1:
                    {
                        const int32_t v = int32_t(rng());
                        w.WriteAttributeInt(an, v);
                        expected += "i" + std::to_string(v);
                        break;
                    }
                    case 2:
                    {
                        // Whole numbers divided by 64 are exact in a float, so the value read back
                        // prints the same through to_string. For example, a draw of 50064 gives
                        // (50064 - 50000) / 64 = 1.0.
                        const float f = float(int32_t(rng() % 100000) - 50000) / 64.0f;
                        w.WriteAttributeFloat(an, f);
                        expected += "f" + std::to_string(f);
                        break;
                    }
                    default:
                    {
                        const bool b = pick(2) != 0;
                        w.WriteAttributeBool(an, b);
                        expected += b ? "b1" : "b0";
                        break;
                    }
                    }
                }
                expected += "\n";
            }
            else
            {
                w.EndElement();
                --depth;
                expected += "E\n";
            }
        }
        w.Save();

        XmlBinReader r;
        r.Open(PoolString("round.xml"), true);
        std::string got;
        while (r.Read())
        {
            // An end node carries no name or attributes, so only its marker is recorded.
            if (r.nodeType == XmlBinReader::NodeEnd)
            {
                got += "E\n";
                continue;
            }
            got += "S " + Narrow(r.GetElementName());
            for (int32_t i = 0; i < r.attributeCount; ++i)
            {
                const XmlBinAttribute& a = r.GetAttribute(i);
                got += " " + Narrow(a.GetName()) + "=";
                // Any kind other than text, int or float is read as bool, matching the default
                // branch of the writer side.
                switch (a.type)
                {
                case XmlBinAttribute::TypeText:
                    got += "t";
                    for (char16_t u : Wide(a.AsString()))
                        got += std::to_string(u) + ",";
                    break;
                case XmlBinAttribute::TypeInt32:
                    got += "i" + std::to_string(a.AsInt());
                    break;
                case XmlBinAttribute::TypeFloat:
                    got += "f" + std::to_string(a.AsFloat());
                    break;
                default:
                    got += a.AsBool() ? "b1" : "b0";
                    break;
                }
            }
            got += "\n";
        }
        ASSERT_EQ(got, expected) << "document " << doc;
    }
}

// A save that cannot finish leaves the older file byte for byte and no temporary file behind; the
// next save that can replaces it whole.
TEST_F(XmlWriterFiles, SaveReplacesTheFileOnlyWhenTheNewOneIsWhole)
{
    // Each call builds the same document apart from the int, so values 1 and 2 give files of equal
    // size but different content.
    const auto document = [](int32_t value) {
        XmlWriter w(PoolString("safe.xml"));
        w.BeginElement(PoolString("Players"));
        w.WriteAttributeInt(PoolString("value"), value);
        w.EndElement();
        return w;
    };
    const std::string folder = std::string(appGetUserFolder()) + "/";
    XmlWriter first = document(1);
    const std::string before = Saved(first, "safe.xml");
    // A completed save leaves no temporary file next to the target.
    EXPECT_FALSE(std::filesystem::exists(folder + "safe.xml.tmp"));

    // The temporary file cannot be created: a folder stands in its place.
    std::filesystem::create_directory(folder + "safe.xml.tmp");
    // The folder at safe.xml.tmp blocks the temporary file, so Save must throw an int and leave
    // safe.xml exactly as the first save wrote it.
    XmlWriter second = document(2);
    EXPECT_THROW(second.Save(), int);
    EXPECT_EQ(Read(folder + "safe.xml"), before);
    // The folder is removed again so the later saves are not blocked by it.
    std::filesystem::remove(folder + "safe.xml.tmp");

    // The folder cannot be written at all (only when the permission bits hold for this user).
    if (geteuid() != 0)
    {
        // Removing owner write permission on the user folder makes creating any file there fail;
        // root ignores these bits, hence the geteuid guard. The bit is restored before the check
        // so the read and the last save can work.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        EXPECT_THROW(second.Save(), int);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
        EXPECT_EQ(Read(folder + "safe.xml"), before);
    }

    // With the obstacles gone, the same writer saves again, now holding value 2.
    const std::string after = Saved(second, "safe.xml");
    EXPECT_NE(after, before);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_FALSE(std::filesystem::exists(folder + "safe.xml.tmp"));
}
