#include "DataTestSupport.h"

#include "engine/data/XMLParser.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/Mutations.h"

#include <gtest/gtest.h>

namespace
{
std::string Utf8(const std::u16string& s)
{
    std::string out;
    for (char16_t u : s)
    {
        if (u < 0x80)
            out.push_back(char(u));
        else
            out += "\\u" + std::to_string(unsigned(u));
    }
    return out;
}

// Every token as one line: S/E/T/P with the name, attributes of start tags in order, then the error.
std::string Tokens(XMLParser& parser)
{
    XmlToken token;
    std::string out;
    while (parser.Next(token))
    {
        out += "SETPC"[token.type - 1];
        out.append(":").append(Utf8(token.name));
        for (int32_t i = 0; i < token.AttributeCount(); ++i)
            out += " " + token.AttributeAt(i).name + "=" + Utf8(token.AttributeAt(i).value);
        if (token.type == XmlToken::Instruction)
            out.append("|").append(Utf8(token.text));
        out += "\n";
    }
    if (parser.HasError())
        out += "error " + Narrow(parser.ErrorText());
    return out;
}

std::string Tokens(const std::string& bytes)
{
    FileStream stream;
    stream.FromMemory(bytes.data(), int32_t(bytes.size()));
    XMLParser parser;
    parser.OpenStream(stream);
    return Tokens(parser);
}
} // namespace

TEST(XMLParser, Tokens)
{
    struct Case
    {
        const char* xml;
        const char* tokens;
    };
    const Case cases[] = {
        {"<Item Name=\"x\"/>", "S:Item Name=x\nE:Item\n"},
        {"<a b = \"1\" c=2 d=''/>", "S:a b=1 c=2 d=''\nE:a\n"},
        {"<a x=\"1\" x=\"2\"></a>", "S:a x=2 x=2\nE:a\n"},
        // A value ending in '/' closes the element, quoted or not.
        {"<a v=\"p/\">", "S:a v=p\nE:a\n"},
        {"<a v=p/>", "S:a v=p\nE:a\n"},
        {"<a />", "S:a\nE:a\n"},
        {"<a>  one \n\t two  </a>", "S:a\nT:one two\nE:a\n"},
        {"<r><!-- note <b> --><c/></r>", "S:r\nS:c\nE:c\nE:r\n"},
        // Without whitespace after "!--" it is an element.
        {"<r><!--x--></r>", "S:r\nS:!--x--\nerror End 'r' Doesn't Match Start '!--x--'"},
        {"<?xml version=\"1.0\"?><a/>", "P:xml| version=\"1.0\"\nS:a\nE:a\n"},
        {"<?pi?>", "P:pi|\n"},
        // A lone double quote swallows tags up to the next one.
        {"<a>x\"<b/>\"y</a>", "S:a\nT:x\"<b/>\"y\nE:a\n"},
        {"<a>&lt;&amp;&gt;&quot;&apos;&nbsp;&cr;</a>", "S:a\nT:<&>\"' \n\nE:a\n"},
        {"<a>&lt;b&gt;</a>", "S:a\nT:<b>\nE:a\n"},
        {"<a t=\"&amp;amp;\">&bogus;x a&b c;d &no</a>", "S:a t=&amp;\nT:&x a&d &no\nE:a\n"},
        {"<a>x > y</a>", "S:a\nerror Unexpected '>'"},
        {">", "error Unexpected '>'"},
        {"<a<b>", "error Unexpected '<'"},
        {"</a>", "error Unexpected End"},
        {"<a></b>", "S:a\nerror End 'b' Doesn't Match Start 'a'"},
        {"<a><b></a>", "S:a\nS:b\nerror End 'a' Doesn't Match Start 'b'"},
        {"<a", "error Unexpected End of File"},
        {"<a>tail", "S:a\nerror Unexpected End of File"},
        {"<a>\x01</a>", "S:a\nerror Illegal Character"},
        {"", ""},
        {"  \r\n ", ""},
        // Multi-byte UTF-8 between one-byte characters, in values, text and next to markup.
        {"\xEF\xBB\xBF<a v=\"\xC3\xA9t\xC3\xA9\">x\xE2\x82\xACy\xC3\xA9</a>",
         "S:a v=\\u233t\\u233\nT:x\\u8364y\\u233\nE:a\n"},
        // Without a signature every byte is its own unit.
        {"<a v=\"\xE9\">\xC3\xA9\xFF</a>", "S:a v=\\u233\nT:\\u195\\u169\\u255\nE:a\n"},
        // '=' inside a value is dropped, quoted or not; spaces, '<' and '>' stay inside quotes.
        {"<a b=\"x=y z<w>&amp;\" c=p=q d = \"\" e= \"s t\"/>", "S:a b=xy z<w>& c=pq d= e=s t\nE:a\n"},
        {"<a>  one&amp;two\t\"q <b> r\"  three </a>", "S:a\nT:one&two \"q <b> r\" three\nE:a\n"},
        {"<r><!-- a > b -- c --><c/></r>", "S:r\nS:c\nE:c\nE:r\n"},
        {"<a\"b c\"d n\"m=\"v>", "S:ab cd nm=v\n"},
        // Quoted attributes one white-space run apart, and where that pattern breaks: a bare '='
        // takes the next name as its value; without a space the next attribute joins the value.
        {"<a b=\"1\"\t\n c=\"x y\" d=\"&lt;\" e=\"\"/>", "S:a b=1 c=x y d=< e=\nE:a\n"},
        {"<a b= c=\"d\" e=\"f\">", "S:a b=cd e=f\n"},
        {"<a b=\"1\" b=\"2\" c=\"3\"x=\"4\" y=\"5\"z>", "S:a b=2 b=2 c=3x4 y=5z\n"},
        {"<a b=\"v/\" c=\"w/\">", "S:a b=v/ c=w\nE:a\n"},
        {"\xEF\xBB\xBF<a b=\"\xC3\xA9\" c=\"x\" \xC3\xA9=\"y\" d=\"z\"/>", "S:a b=\\u233 c=x \xE9=y d=z\nE:a\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tokens(c.xml), c.tokens) << c.xml;
}

TEST(XMLParser, EncodingsReadAlike)
{
    // U+00E9 in text, the same document in each encoding the parser detects.
    const std::string expected = "S:a\nT:caf\\u233\nE:a\n";
    const std::u16string doc = u"<a>caf\u00e9</a>";
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    for (char16_t u : doc)
    {
        le += char(u & 0xFF);
        le += char(u >> 8);
        be += char(u >> 8);
        be += char(u & 0xFF);
    }
    EXPECT_EQ(Tokens("<a>caf\xE9</a>"), expected);
    EXPECT_EQ(Tokens("\xEF\xBB\xBF<a>caf\xC3\xA9</a>"), expected);
    EXPECT_EQ(Tokens(le), expected);
    EXPECT_EQ(Tokens(be), expected);
    // A lone high surrogate ends UTF-16 input inside the token.
    EXPECT_EQ(Tokens(std::string("\xFF\xFE<\0a\0>\0x\0\x00\xD8", 10)), "S:a\nerror Unexpected End of File");
}

TEST(XMLParser, Utf8Errors)
{
    const char* bad[] = {
        "\xEF\xBB\xBF<a>\xC0\x80</a>",     // overlong two-byte form
        "\xEF\xBB\xBF<a>\xE0\x80\x80</a>", // overlong three-byte form
        "\xEF\xBB\xBF<a>\xED\xA0\x80</a>", // a surrogate value
        "\xEF\xBB\xBF<a>\xEF\xBF\xBF</a>", // U+FFFF
        "\xEF\xBB\xBF<a>\x80</a>",         // a continuation byte as lead
        "\xEF\xBB\xBF<a>\xC3",             // input ends inside a sequence
    };
    for (const char* xml : bad)
        EXPECT_EQ(Tokens(xml), "S:a\nerror Illegal Character") << xml;
}

TEST(XMLParser, StartNamesKeepOnlyTheLowByte)
{
    // The start name keeps the sign-extended low byte of U+00E9, the end name the full unit.
    EXPECT_EQ(Tokens("\xEF\xBB\xBF<\xC3\xA9></\xC3\xA9>"),
              "S:\\u65513\nerror End '\xE9' Doesn't Match Start '\xE9'");
}

TEST(XMLParser, MissingFileKeepsTheOpenError)
{
    XMLParser parser;
    EXPECT_FALSE(parser.Open(PoolString("no\\such.xml"), false));
    EXPECT_EQ(Narrow(parser.ErrorText()), "Unable to open file no\\such.xml");
    XmlToken token;
    EXPECT_FALSE(parser.Next(token));
}

using XMLParserFiles = EngineFolderTest;

TEST_F(XMLParserFiles, AFileReadsAsItsBytesInMemoryAcrossTheReadAheadEdges)
{
    // A run of a three-byte character starts at each of its three offsets against the file's
    // 4,096-byte read-ahead edge; one-byte and three-byte characters alternate past it.
    for (int pad = 0; pad < 3; ++pad)
    {
        std::string doc = "\xEF\xBB\xBF<a>" + std::string(size_t(4080 + pad), 'x');
        std::string expected = "S:a\nT:" + std::string(size_t(4080 + pad), 'x');
        for (int i = 0; i < 10; ++i)
        {
            doc += "\xE2\x82\xAC";
            expected += "\\u8364";
        }
        for (int i = 0; i < 2000; ++i)
        {
            doc += i % 2 ? "\xE2\x82\xAC" : "y";
            expected += i % 2 ? "\\u8364" : "y";
        }
        doc += "</a>";
        expected += "\nE:a\n";
        Put("data/big.xml", doc);
        XMLParser parser;
        ASSERT_TRUE(parser.Open(PoolString("data\\big.xml"), false));
        EXPECT_EQ(Tokens(parser), expected) << pad;
        EXPECT_EQ(Tokens(doc), expected) << pad;
    }
}

TEST_F(XMLParserFiles, QuotedAttributesReadAlikeAcrossTheReadAheadEdges)
{
    // Elements of many quoted attributes, each shifted a byte further against the 4,096-byte
    // read-ahead edge, in 8-bit text and in UTF-8 with a multi-byte character in some values.
    for (const bool utf8 : {false, true})
    {
        const std::string high = utf8 ? "\xC3\xA9" : "\xE9";
        std::string element = "<item";
        for (int i = 0; i < 24; ++i)
            element += (i % 3 ? " " : "\n\t") + std::string("attribute") + std::to_string(i) + "=\"value " +
                       std::to_string(i * 7) + (i % 5 ? "" : high) + (i % 7 ? "" : "&amp;") + "\"";
        element += "/>";
        for (int pad = 0; pad < 24; ++pad)
        {
            std::string doc = (utf8 ? "\xEF\xBB\xBF" : "") + std::string("<root>") + std::string(size_t(pad), ' ');
            while (doc.size() < 9000)
                doc += element;
            doc += "</root>";
            Put("data/attributes.xml", doc);
            XMLParser parser;
            ASSERT_TRUE(parser.Open(PoolString("data\\attributes.xml"), false));
            const std::string fromFile = Tokens(parser);
            EXPECT_EQ(fromFile, Tokens(doc)) << utf8 << " " << pad;
            EXPECT_EQ(fromFile.find("error"), std::string::npos) << fromFile.substr(0, 200);
            EXPECT_NE(fromFile.find(" attribute23=value 161\n"), std::string::npos);
        }
    }
}

TEST_F(XMLParserFiles, EveryKindOfRunReadsAlikeAcrossTheReadAheadEdges)
{
    // Long element and attribute names, quoted and bare values, text with a quoted stretch and a
    // comment, repeated past two read-ahead edges and shifted a byte at a time, once as 8-bit text
    // and once as UTF-8 with multi-byte characters inside each stretch.
    for (const bool utf8 : {false, true})
    {
        const std::string high = utf8 ? "\xC3\xA9" : "\xE9";
        std::string block = "<element_" + std::string(150, 'e') + " attribute_" + std::string(120, 'n') +
                            high + "=\"quoted " + std::string(200, 'q') + high + " = <x> '" +
                            std::string(90, 'r') + "\" bare=" + std::string(180, 'b') + "=" + high +
                            std::string(60, 'c') + ">text " + std::string(170, 't') + high + "\t \"in " +
                            std::string(140, 'u') + " <y/> \"" + std::string(80, 'v') + "<!-- " +
                            std::string(230, 'm') + high + " > -- -->tail</element_" +
                            std::string(150, 'e') + ">\n";
        for (int pad = 0; pad < 24; ++pad)
        {
            std::string doc = (utf8 ? "\xEF\xBB\xBF" : "") + std::string("<root>") + std::string(size_t(pad), ' ');
            for (int i = 0; i < 12; ++i)
                doc += block;
            doc += "</root>";
            Put("data/runs.xml", doc);
            XMLParser parser;
            ASSERT_TRUE(parser.Open(PoolString("data\\runs.xml"), false));
            const std::string fromFile = Tokens(parser);
            EXPECT_EQ(fromFile, Tokens(doc)) << utf8 << " " << pad;
            EXPECT_EQ(fromFile.find("error"), std::string::npos) << fromFile.substr(0, 200);
        }
    }
}

// Well-formed hostile texts: elements nested far deeper than any real file, a long run of
// siblings, and one element with a long run of attributes. Each reads whole, in its stride.
TEST(XMLParser, HostileShapesReadWhole)
{
    std::string attributes = "<a";
    for (int i = 0; i < 20000; ++i)
        attributes += " n" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    attributes += "/>";
    struct Case
    {
        std::string what;
        std::string xml;
        std::size_t tokens;
        std::size_t attributes;
    };
    const Case cases[] = {
        {"nested", testkit::Nested(std::string("<e>"), std::string("x"), std::string("</e>"), 100000), 200001, 0},
        {"siblings", "<r>" + testkit::Repeated(std::string("<e k=\"v\"/>"), 100000) + "</r>", 200002, 100000},
        {"attributes", attributes, 2, 20000},
    };
    for (const Case& c : cases)
    {
        std::size_t tokens = 0, attributeCount = 0;
        bool error = true;
        
            [&]
            {
                FileStream stream;
                stream.FromMemory(c.xml.data(), int32_t(c.xml.size()));
                XMLParser parser;
                parser.OpenStream(stream);
                XmlToken token;
                while (parser.Next(token))
                {
                    ++tokens;
                    attributeCount += std::size_t(token.AttributeCount());
                }
                error = parser.HasError();
            }();
        EXPECT_FALSE(error) << c.what;
        EXPECT_EQ(tokens, c.tokens) << c.what;
        EXPECT_EQ(attributeCount, c.attributes) << c.what;
    }
}
