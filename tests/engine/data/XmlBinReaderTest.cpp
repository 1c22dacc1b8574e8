/*
 * Tests that XmlBinReader reads both a compact binary form starting with "BIN" and plain XML text
 * through the same Read loop, exposing node type, element name id, depth and typed attributes.
 * Binary files are built with Bytes. A file holds a name count, then each name as wide text ended
 * by a zero unit with a 16-bit id, then a record count. Each record is a 16-bit name id and a flag
 * byte; a start record (flag 0) adds an attribute count and, per attribute, a name id, a type byte
 * and the value. Other cases cover name announcements to the OnName hook and to listeners, value
 * conversions, how texts are stored, scopes, skipping, encodings and malformed input.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "testkit/EngineFolderFixture.h"

#include "engine/data/XmlBinReader.h"

#include <cmath>

namespace
{
// Records the names the reader announces, through the hook and through a listener.
class RecordingReader : public XmlBinReader
{
public:
    // Called once for each name as it is announced; records name=id in arrival order so a test can
    // compare the sequence.
    void OnName(const PoolString& name, int32_t id) override
    {
        announced.push_back(Narrow(name) + "=" + std::to_string(id));
    }
    std::vector<std::string> announced;
};

// Name listener callback: context is the int counter passed to AddNameListener, bumped once per
// announced name.
void CountName(void* context, const PoolString&, int32_t)
{
    ++*static_cast<int*>(context);
}

// Owns the bytes in data so their buffer stays alive as long as stream reads from it.
struct MemoryReader
{
    explicit MemoryReader(const std::string& bytes) : data(bytes)
    {
        stream.FromMemory(data.data(), int32_t(data.size()));
    }
    std::string data;
    FileStream stream;
};

// Names "root" (id 0) and "value" (id 7), then <root value=...> with one attribute of the given type.
Bytes OneAttribute(uint8_t type, const Bytes& value, uint8_t endFlag = 1)
{
    Bytes b;
    // Signature, a name count of 2, then "value" with id 7 and "root" with id 0.
    b.Raw("BIN").U32(2).Wide(u"value").U16(7).Wide(u"root").U16(0);
    // Two records: a start of id 0 (flag 0) with one attribute named by id 7, followed by its type
    // byte and then the value bytes.
    b.U32(2).U16(0).U8(0).U8(1).U16(7).U8(type);
    b.data.insert(b.data.end(), value.data.begin(), value.data.end());
    // The end record of id 0; its flag is 1 unless a test passes another value.
    b.U16(0).U8(endFlag);
    return b;
}

// Every node as a line: S/E/T/P, the name (or text), the attributes as name=text.
std::string Nodes(XmlBinReader& r)
{
    std::string out;
    while (r.Read())
    {
        // "?SETP" is indexed by nodeType, so types 1 to 4 print as S, E, T, P and 0 as '?'.
        out += "?SETP"[r.nodeType];
        // A node with a name id prints its element name; a text node has a negative id and prints
        // its text instead.
        out.append(":").append(r.nameId >= 0 ? Narrow(r.GetElementName()) : Narrow(r.text.ToNarrow()));
        for (int32_t i = 0; i < r.attributeCount; ++i)
        {
            XmlBinAttribute& a = r.GetAttribute(i);
            out.append(" ").append(Narrow(a.GetName()) + "=" + Narrow(a.AsString().ToNarrow()));
        }
        out += "\n";
    }
    return out;
}
} // namespace

TEST(XmlBinReader, BinaryNamesAndNodes)
{
    MemoryReader m(OneAttribute(0, Bytes().Wide(u"t\u00e9xt")).Str());
    RecordingReader r;
    int listened = 0;
    // Added before OpenStream so the listener hears the names read there.
    r.AddNameListener(&listened, CountName);
    r.OpenStream(m.stream);
    // OpenStream leaves the stream closed, and both names have already been announced, in file
    // order, when it returns.
    EXPECT_FALSE(m.stream.IsOpen());
    EXPECT_EQ(r.announced, (std::vector<std::string>{"value=7", "root=0"}));
    EXPECT_EQ(listened, 2);

    ASSERT_TRUE(r.Read());
    EXPECT_EQ(r.nodeType, XmlBinReader::NodeStart);
    EXPECT_EQ(Narrow(r.GetElementName()), "root");
    // Depth counts open elements, so inside root it is 1 and after root's end it is 0.
    EXPECT_EQ(r.depth, 1);
    ASSERT_EQ(r.attributeCount, 1);
    XmlBinAttribute& a = r.GetAttribute(0);
    EXPECT_EQ(a.nameId, 7);
    EXPECT_EQ(Narrow(a.GetName()), "value");
    EXPECT_EQ(Wide(a.AsString()), u"t\u00e9xt");
    // Ids 1 to 6 were never named: the table has eight entries, the gaps empty.
    a.nameId = 3;
    EXPECT_EQ(Narrow(a.GetName()), "");
    a.nameId = 8;
    // Id 8 is past the eight-entry table and throws 0.
    EXPECT_TRUE(ThrowsZero([&] { a.GetName(); }));

    ASSERT_TRUE(r.Read());
    EXPECT_EQ(r.nodeType, XmlBinReader::NodeEnd);
    EXPECT_EQ(r.depth, 0);
    EXPECT_FALSE(r.Read());
    // Read keeps returning false once the records are used up.
    EXPECT_FALSE(r.Read());
}

// A name ends at the first unit whose low byte is 0, even when its high byte is not: the id
// follows that unit directly and the records after it stay in step.
TEST(XmlBinReader, NameEndsAtTheFirstUnitWithLowByteZero)
{
    Bytes b;
    b.Raw("BIN").U32(2);
    b.U16('a').U16('b').U16(0x0100).U16(1);   // "ab", ended by 0x0100, id 1
    b.U16('c').U16(0xFF80).U16(0).U16(0);      // "c\x80", ended by a 0 unit, id 0
    b.U32(3).U16(1).U8(0).U8(1).U16(0).U8(2).U32(42); // <ab c\x80=42>
    b.U16(0).U8(0).U8(0);                      // a start of c\x80 without attributes
    b.U16(1).U8(1);
    MemoryReader m(b.Str());
    RecordingReader r;
    r.OpenStream(m.stream);
    EXPECT_EQ(r.announced, (std::vector<std::string>{"ab=1", "c\x80=0"}));
    ASSERT_TRUE(r.Read());
    EXPECT_EQ(Narrow(r.GetElementName()), "ab");
    ASSERT_EQ(r.attributeCount, 1);
    EXPECT_EQ(Narrow(r.GetAttribute(0).GetName()), "c\x80");
    EXPECT_EQ(r.GetAttribute(0).AsInt(), 42);
    ASSERT_TRUE(r.Read());
    EXPECT_EQ(r.nodeType, XmlBinReader::NodeStart);
    // Id 0 is the name "c\x80", which the second start record refers to.
    EXPECT_EQ(r.nameId, 0);
    ASSERT_TRUE(r.Read());
    EXPECT_EQ(r.nodeType, XmlBinReader::NodeEnd);
    EXPECT_EQ(Narrow(r.GetElementName()), "ab");
    EXPECT_FALSE(r.Read());
}

TEST(XmlBinReader, BinaryValueTypes)
{
    struct Case
    {
        uint8_t type;
        Bytes value;
        double asFloat; // NAN: AsFloat throws
        int64_t asInt;  // INT64_MIN: AsInt throws
    };
    // Type 1 reads 0xFFFF unsigned as 65535 and type 4 reads it signed as -1. Type 2 reads 32 bits
    // signed, so 0xFFFFFFF6 is -10. Type 3 is a float that AsInt refuses, and type 5 is a byte
    // that only AsBool accepts.
    const Case cases[] = {
        {1, Bytes().U16(0xFFFF), 65535.0, 65535},
        {4, Bytes().U16(0xFFFF), -1.0, -1},
        {2, Bytes().U32(3), 3.0, 3},
        {2, Bytes().U32(0xFFFFFFF6), -10.0, -10},
        {3, Bytes().F32(2.5f), 2.5, INT64_MIN},
        {5, Bytes().U8(2), NAN, INT64_MIN},
    };
    for (const Case& c : cases)
    {
        MemoryReader m(OneAttribute(c.type, c.value).Str());
        XmlBinReader r;
        r.OpenStream(m.stream);
        ASSERT_TRUE(r.Read());
        const XmlBinAttribute& a = r.GetAttribute(0);
        EXPECT_EQ(a.type, c.type);
        if (std::isnan(c.asFloat))
            EXPECT_TRUE(ThrowsZero([&] { a.AsFloat(); }));
        else
            EXPECT_EQ(a.AsFloat(), float(c.asFloat)) << int(c.type);
        if (c.asInt == INT64_MIN)
            EXPECT_TRUE(ThrowsZero([&] { a.AsInt(); }));
        else
            EXPECT_EQ(a.AsInt(), c.asInt) << int(c.type);
        // No numeric type converts to a string.
        EXPECT_TRUE(ThrowsZero([&] { a.AsString(); }));
        if (c.type == 5)
            EXPECT_TRUE(a.AsBool());
        else
            EXPECT_TRUE(ThrowsZero([&] { a.AsBool(); }));
    }
}

TEST(XmlBinReader, TextValuesConvert)
{
    XmlBinAttribute a;
    a.text = PoolWString(u"-12");
    EXPECT_EQ(a.AsInt(), -12);
    a.text = PoolWString(u"1,5");
    EXPECT_EQ(a.AsFloat(), 1.5f);
    // Upper-case TRUE is accepted, but a word such as yes is not, and throws 0.
    a.text = PoolWString(u"TRUE");
    EXPECT_TRUE(a.AsBool());
    a.text = PoolWString(u"0");
    EXPECT_FALSE(a.AsBool());
    a.text = PoolWString(u"yes");
    EXPECT_TRUE(ThrowsZero([&] { a.AsBool(); }));
    a.text = PoolWString(u"1x");
    EXPECT_TRUE(ThrowsZero([&] { a.AsInt(); }));
}

TEST(XmlBinReader, AnyNonZeroEndFlagEndsAnElement)
{
    // End flag 2 instead of 1 still closes root, so the second Read gives an end node.
    MemoryReader m(OneAttribute(2, Bytes().U32(1), 2).Str());
    XmlBinReader r;
    r.OpenStream(m.stream);
    ASSERT_TRUE(r.Read());
    ASSERT_TRUE(r.Read());
    EXPECT_EQ(r.nodeType, XmlBinReader::NodeEnd);
}

// The texts of a binary file share one block: each keeps its own units and terminator, and a
// text moved out of its attribute stays whole after the reader is gone.
TEST(XmlBinReader, BinaryTextsKeepTheirOwnUnits)
{
    Bytes b;
    b.Raw("BIN").U32(2).Wide(u"root").U16(0).Wide(u"v").U16(1);
    // Four records; the first is a start of root with four attributes.
    b.U32(4).U16(0).U8(0).U8(4);
    // Text "abc", empty text, the integer 5 (type 2), and text "dé".
    b.U16(1).U8(0).Wide(u"abc").U16(1).U8(0).Wide(u"").U16(1).U8(2).U32(5).U16(1).U8(0).Wide(u"d\u00e9");
    // A second start of root with one text attribute "xyz", then two end records.
    b.U16(0).U8(0).U8(1).U16(1).U8(0).Wide(u"xyz");
    b.U16(0).U8(1).U16(0).U8(1);
    MemoryReader m(b.Str());
    PoolWString moved;
    PoolWString copied;
    {
        XmlBinReader r;
        r.OpenStream(m.stream);
        ASSERT_TRUE(r.Read());
        ASSERT_EQ(r.attributeCount, 4);
        // Entry 2 belongs to the integer attribute and is checked through AsInt instead.
        const std::u16string want[] = {u"abc", u"", u"", u"d\u00e9"};
        for (int32_t i : {0, 1, 3})
        {
            EXPECT_EQ(Wide(r.GetAttribute(i).AsString()), want[i]) << i;
            // Each text has its own zero terminator directly after its units in the shared block.
            EXPECT_EQ(r.GetAttribute(i).text.CStr()[want[i].size()], 0) << i;
        }
        EXPECT_EQ(r.GetAttribute(2).AsInt(), 5);
        copied = r.GetAttribute(0).text;
        moved = std::move(r.GetAttribute(3).text);
        // Moving out of an attribute leaves its text empty.
        EXPECT_TRUE(r.GetAttribute(3).text.IsEmpty());
        ASSERT_TRUE(r.Read());
        // After the second Read, attribute 0 is "xyz"; erasing from it must leave copied, taken
        // from the first element, as "abc".
        r.GetAttribute(0).text.Erase(0, 1);
        EXPECT_EQ(Wide(r.GetAttribute(0).AsString()), u"yz");
        EXPECT_EQ(Wide(copied), u"abc");
    }
    // The moved text still reads whole after the reader that produced it is destroyed.
    EXPECT_EQ(Wide(moved), u"d\u00e9");
    EXPECT_EQ(Wide(copied), u"abc");
}

// Text mode hands each value out in the scratch attribute; a value moved out of it stays whole
// while later values, short, long and empty, come in.
TEST(XmlBinReader, TextModeValuesMovedOutStayWhole)
{
    MemoryReader m("<a x=\"one\" y=\"" + std::string(300, 'v') + "\" z=\"\" w=\"two\"/>");
    XmlBinReader r;
    r.OpenStream(m.stream);
    ASSERT_TRUE(r.Read());
    ASSERT_EQ(r.attributeCount, 4);
    // Attribute 0 is moved out before the later values are read, and must survive the long, empty
    // and short values that follow.
    PoolWString first = std::move(r.GetAttribute(0).text);
    EXPECT_EQ(Wide(r.GetAttribute(1).AsString()), std::u16string(300, u'v'));
    const PoolWString copy = r.GetAttribute(1).text;
    EXPECT_TRUE(r.GetAttribute(2).text.IsEmpty());
    EXPECT_EQ(Wide(r.GetAttribute(3).AsString()), u"two");
    EXPECT_EQ(Wide(first), u"one");
    EXPECT_EQ(copy.Length(), 300);
}

TEST(XmlBinReader, MalformedBinaryThrowsWithoutReadingPastTheEnd)
{
    // Type byte 6 is unknown; records are read during OpenStream, so it is OpenStream that throws.
    MemoryReader unknownType(OneAttribute(6, Bytes().U32(1)).Str());
    XmlBinReader r1;
    EXPECT_TRUE(ThrowsZero([&] { r1.OpenStream(unknownType.stream); }));

    // Counts far beyond the file are refused before anything is allocated for them.
    for (const Bytes& b : {Bytes().Raw("BIN").U32(0x7FFFFFFF).U32(0),
                           Bytes().Raw("BIN").U32(0).U32(0x40000000), Bytes().Raw("BIN").U32(0xFFFFFFFF)})
    {
        MemoryReader m(b.Str());
        XmlBinReader r;
        EXPECT_TRUE(ThrowsZero([&] { r.OpenStream(m.stream); }));
    }

    // Every cut of a valid file either throws 0 or reads what is whole; the sanitizer watches the bounds.
    const std::string whole = OneAttribute(0, Bytes().Wide(u"abc")).Str();
    // Each cut keeps the signature and at least the first byte of the name count, so it is still
    // read as binary, and the test expects every cut to throw 0.
    for (size_t n = 4; n < whole.size(); ++n)
    {
        MemoryReader m(whole.substr(0, n));
        XmlBinReader r;
        EXPECT_TRUE(ThrowsZero([&] { r.OpenStream(m.stream); })) << n;
    }
}

TEST(XmlBinReader, TextMode)
{
    MemoryReader m("<Item Name=\"x\" VALUE=3/>");
    RecordingReader r;
    r.OpenStream(m.stream);
    ASSERT_TRUE(r.Read());
    EXPECT_EQ(r.nodeType, XmlBinReader::NodeStart);
    // Text mode lower-cases names, so Item becomes item and VALUE later becomes value.
    EXPECT_EQ(Narrow(r.GetElementName()), "item");
    ASSERT_EQ(r.attributeCount, 2);
    XmlBinAttribute& a = r.GetAttribute(0);
    EXPECT_EQ(a.type, XmlBinAttribute::TypeText);
    EXPECT_EQ(Narrow(a.GetName()), "name");
    EXPECT_EQ(Wide(a.AsString()), u"x");
    // The bare, unquoted value 3 still converts with AsInt.
    EXPECT_EQ(r.GetAttribute(1).AsInt(), 3);
    // The same name met again keeps its id and is announced once.
    EXPECT_EQ(r.GetAttribute(0).nameId, 1);
    ASSERT_TRUE(r.Read());
    EXPECT_EQ(r.nodeType, XmlBinReader::NodeEnd);
    // The end node carries the id of item, the first name met.
    EXPECT_EQ(r.nameId, 0);
    EXPECT_FALSE(r.Read());
    // Names are announced once each, in the order first met, with ids counting up from 0.
    EXPECT_EQ(r.announced, (std::vector<std::string>{"item=0", "name=1", "value=2"}));
}

TEST(XmlBinReader, DeclarationSwitchesTheDecoder)
{
    // No signature: the declaration, read byte by byte, names the encoding of what follows.
    std::string utf16;
    // UTF-16 little-endian without a byte-order mark, so only the declaration can tell the reader.
    for (char16_t u : std::u16string(u"<a>\u0416</a>"))
    {
        utf16 += char(u & 0xFF);
        utf16 += char(u >> 8);
    }
    MemoryReader m16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + utf16);
    // The encoding name is matched regardless of case.
    MemoryReader m8("<?xml version=\"1.0\" encoding=\"Utf-8\"?><a>\xD0\x96</a>");
    MemoryReader mSig("\xEF\xBB\xBF<a>\xD0\x96</a>");
    for (MemoryReader* m : {&m16, &m8, &mSig})
    {
        XmlBinReader r;
        r.OpenStream(m->stream);
        std::u16string text;
        while (r.Read())
            if (r.nodeType == XmlBinReader::NodeText)
                text = Wide(r.text);
        EXPECT_EQ(text, u"\u0416");
        // Each form reads without an error text.
        EXPECT_EQ(Narrow(r.ErrorText()), "");
    }
}

TEST(XmlBinReader, ScopesAndSkipping)
{
    const std::string text = "<r><a x='1'><b/><c>t</c></a><d/></r>";
    Bytes bin;
    bin.Raw("BIN").U32(5);
    const char16_t* names[] = {u"r", u"a", u"b", u"c", u"d"};
    for (int i = 0; i < 5; ++i)
        bin.Wide(names[i]).U16(uint32_t(i));
    // The binary form has no text nodes.
    bin.U32(10).U16(0).U8(0).U8(0).U16(1).U8(0).U8(0).U16(2).U8(0).U8(0).U16(2).U8(1);
    bin.U16(3).U8(0).U8(0).U16(3).U8(1).U16(1).U8(1).U16(4).U8(0).U8(0).U16(4).U8(1).U16(0).U8(1);
    for (const std::string& bytes : {text, bin.Str()})
    {
        MemoryReader m(bytes);
        XmlBinReader r;
        r.OpenStream(m.stream);
        ASSERT_TRUE(r.Read()); // r
        ASSERT_TRUE(r.Read()); // a
        // After the start of a, PushScope makes Read stop at a's end node and return false until
        // PopScope.
        r.PushScope();
        std::string inside;
        while (r.Read())
            inside += "?SETP"[r.nodeType] + Narrow(r.GetElementName()) + " ";
        // The text form has a text node for "t" inside c; the binary form has none.
        EXPECT_EQ(inside, bytes == text ? "Sb Eb Sc T Ec Ea " : "Sb Eb Sc Ec Ea ");
        EXPECT_FALSE(r.Read());
        r.PopScope();
        // A second PopScope with no matching PushScope throws 0.
        EXPECT_TRUE(ThrowsZero([&] { r.PopScope(); }));
        ASSERT_TRUE(r.Read());
        EXPECT_EQ(Narrow(r.GetElementName()), "d");
        // After the scope is popped, reading goes on to d, a child of r at depth 2.
        EXPECT_EQ(r.depth, 2);
    }
    for (const std::string& bytes : {text, bin.Str()})
    {
        MemoryReader m(bytes);
        XmlBinReader r;
        r.OpenStream(m.stream);
        r.Read();
        r.Read();
        // SkipElement, called on the start of a, leaves the reader on a's end node, so the next
        // Read reaches d.
        r.SkipElement();
        EXPECT_EQ(r.nodeType, XmlBinReader::NodeEnd);
        EXPECT_EQ(Narrow(r.GetElementName()), "a");
        ASSERT_TRUE(r.Read());
        EXPECT_EQ(Narrow(r.GetElementName()), "d");
    }
}

TEST(XmlBinReader, SkipsDeepNestingWithoutRecursion)
{
    const int deep = 100000;
    std::string text = "<r>";
    for (int i = 0; i < deep; ++i)
        text += "<e>";
    for (int i = 0; i < deep; ++i)
        text += "</e>";
    text += "<z/></r>";
    MemoryReader m(text);
    XmlBinReader r;
    r.OpenStream(m.stream);
    r.Read();
    r.Read();
    r.SkipElement();
    // After skipping all 100000 nested elements the reader is back at depth 1, inside r.
    EXPECT_EQ(r.depth, 1);
    ASSERT_TRUE(r.Read());
    EXPECT_EQ(Narrow(r.GetElementName()), "z");
}

TEST(XmlBinReader, NameListenersCanBeRemoved)
{
    int a = 0, b = 0;
    MemoryReader m("<x y='1'/>");
    XmlBinReader r;
    r.AddNameListener(&a, CountName);
    r.AddNameListener(&b, CountName);
    r.RemoveNameListener(&a, CountName);
    // Removing a listener that is already gone changes nothing.
    r.RemoveNameListener(&a, CountName);
    r.OpenStream(m.stream);
    Nodes(r);
    EXPECT_EQ(a, 0);
    // Only b hears the two names, x and y.
    EXPECT_EQ(b, 2);
}

using XmlBinReaderFiles = EngineFolderTest;

TEST_F(XmlBinReaderFiles, OpensBothFormsByName)
{
    Put("data/t.xml", "<Doc A=\"1\"><Sub/></Doc>");
    Put("data/b.xml", OneAttribute(2, Bytes().U32(5)).Str());
    XmlBinReader text;
    text.Open(PoolString("data\\t.xml"), false);
    // Names and attribute names from the text file come out lower-cased.
    EXPECT_EQ(Nodes(text), "S:doc a=1\nS:sub\nE:sub\nE:doc\n");
    XmlBinReader bin;
    bin.Open(PoolString("data\\b.xml"), false);
    ASSERT_TRUE(bin.Read());
    EXPECT_EQ(bin.GetAttribute(0).AsInt(), 5);

    // A missing file, and a file found only outside the user folder, read as files without nodes.
    for (bool user : {false, true})
    {
        XmlBinReader missing;
        const char* name = user ? "data\\t.xml" : "data\\none.xml";
        missing.Open(PoolString(name), user);
        EXPECT_FALSE(missing.Read());
        // The error text names the path exactly as given to Open.
        EXPECT_EQ(Narrow(missing.ErrorText()), std::string("Unable to open file ") + name);
    }
}
