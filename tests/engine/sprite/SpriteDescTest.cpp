/*
 * Tests the SpriteXml scanner, which reads a tag description from memory into a tree. The root
 * node is the outer tag and its children are the nested tags. Each node keeps tokens whose name
 * and value are offsets, read back as text through xmlToken or as numbers through xmlTokenInt.
 * scan returns the loader's result: above 0 on success and 0 on refusal.
 */
#include "engine/sprite/SpriteDesc.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

int scan(SpriteXml& doc, const std::string& text)
{
    return doc.LoadFromMemory(text.data(), int(text.size()));
}

std::string nameOf(const SpriteXml& doc, const SpriteXmlToken& t)
{
    return xmlToken(&doc, t.name);
}

std::string valueOf(const SpriteXml& doc, const SpriteXmlToken& t)
{
    return xmlToken(&doc, t.value);
}

// Mixes quoted and bare values, CRLF and LF breaks, signed numbers, a leading blank, a non-number,
// an empty tag and an attribute with no value.
const char* kDescription =
    "<anim a=\"1\" b=2 time=\"100\">\r\n"
    "<frame>\n"
    "<p x=\"10\" y=\"2\" w=\"-4\" h=\"+5\" z=\"0\" ox=\" 7\" oy=\"x\" fw=\"64\" fh=\"32\" "
    "img=\"@sub\\b.png\"/>\n"
    "<p/>\n"
    "<p q/>\n"
    "</frame>\n"
    "<frame>\n"
    "<p x=\"1\"/>\n"
    "</frame>\n"
    "</anim>\n";

} // namespace

TEST(SpriteXmlScanner, BuildsTheTreeOfTagsAndTheirTokens)
{
    SpriteXml doc;
    ASSERT_GT(scan(doc, kDescription), 0);
    const SpriteXmlNode& root = doc.Root();
    ASSERT_EQ(4u, root.tokens.size());
    EXPECT_EQ("anim", nameOf(doc, root.tokens[0]));
    // The tag name's token has value 0, meaning it has no value.
    EXPECT_EQ(0, root.tokens[0].value);
    EXPECT_EQ("b", nameOf(doc, root.tokens[2]));
    EXPECT_EQ("2", valueOf(doc, root.tokens[2]));
    EXPECT_EQ(100, xmlTokenInt(&doc, root.tokens[3].value));
    ASSERT_EQ(2u, root.children.size());
    ASSERT_EQ(3u, root.children[0].children.size());
    ASSERT_EQ(1u, root.children[1].children.size());

    const SpriteXmlNode& p = root.children[0].children[0];
    // The name p plus ten attributes.
    ASSERT_EQ(11u, p.tokens.size());
    EXPECT_EQ("p", nameOf(doc, p.tokens[0]));
    EXPECT_EQ(0, p.tokens[0].value);
    EXPECT_EQ("x", nameOf(doc, p.tokens[1]));
    EXPECT_EQ("10", valueOf(doc, p.tokens[1]));
    EXPECT_EQ("@sub\\b.png", valueOf(doc, p.tokens[10]));
    // Pairs of token index and expected number: "-4" gives -4, "+5" gives 5, " 7" gives 7 and "x"
    // gives 0.
    const int numbers[][2] = {{1, 10}, {3, -4}, {4, 5}, {6, 7}, {7, 0}, {8, 64}};
    for (const auto& n : numbers)
        EXPECT_EQ(n[1], xmlTokenInt(&doc, p.tokens[size_t(n[0])].value)) << n[0];
    EXPECT_EQ(1u, root.children[0].children[1].tokens.size());
    EXPECT_EQ(0, xmlTokenInt(&doc, root.children[0].children[2].tokens[1].value)); // no value

    // Leading blanks and line breaks change nothing.
    SpriteXml padded;
    ASSERT_GT(scan(padded, std::string(" \t\r\n\n") + kDescription), 0);
    EXPECT_EQ(2u, padded.Root().children.size());
    EXPECT_EQ(3u, padded.Root().children[0].children.size());
    EXPECT_EQ("10", valueOf(padded, padded.Root().children[0].children[0].tokens[1]));
}

TEST(SpriteXmlScanner, FourTokenTextsCanBeHeldAtOnce)
{
    SpriteXml doc;
    ASSERT_GT(scan(doc, "<a b=1 c=2 d=3 e=4 f=5/>"), 0);
    const auto& t = doc.Root().tokens;
    // xmlToken hands out four buffers in turn, and a fifth call overwrites the first.
    const char* held[4];
    for (int i = 0; i < 4; ++i)
        held[i] = xmlToken(&doc, t[size_t(i) + 1].value);
    EXPECT_STREQ("1", held[0]);
    EXPECT_STREQ("4", held[3]);
    EXPECT_STREQ("5", xmlToken(&doc, t[5].value)); // reuses the first buffer
    EXPECT_STREQ("5", held[0]);
    // Offset 0, a null document and an offset past the text all give an empty string.
    EXPECT_STREQ("", xmlToken(&doc, 0));
    EXPECT_STREQ("", xmlToken(nullptr, 3));
    EXPECT_STREQ("", xmlToken(&doc, 100000));
}

TEST(SpriteXmlScanner, RefusesWhatBreaksTheLexicalLimitsAndStaysInsideTheBuffer)
{
    const std::string ok255 = "<a v=\"" + std::string(255, 'z') + "\"/>";
    SpriteXml doc;
    ASSERT_GT(scan(doc, ok255), 0);
    EXPECT_EQ(std::string(255, 'z'), valueOf(doc, doc.Root().tokens[1]));

    const std::string refused[] = {
        "<a v=\"" + std::string(256, 'z') + "\"/>", // value too long
        "<" + std::string(300, 'n') + "/>",         // name too long
        "<a b\nc/>",                                // line break inside a tag
        "<a b / c>",                                // stray slash
        std::string(100, '<'),                      // nesting beyond any description
    };
    // A refused scan also empties what the earlier ok255 scan left in doc.
    for (const std::string& text : refused)
    {
        EXPECT_EQ(0, scan(doc, text)) << text.substr(0, 20);
        EXPECT_TRUE(doc.Root().tokens.empty());
        EXPECT_EQ(0, doc.Length());
    }

    // Files cut anywhere end the scan at the buffer's end.
    const std::string full = kDescription;
    for (size_t n = 1; n < full.size(); ++n)
    {
        SpriteXml cut;
        int end = scan(cut, full.substr(0, n));
        // A cut scan may report at most one past the cut, and reading every token it kept must
        // stay inside the text.
        EXPECT_LE(end, int(n) + 1);
        for (const SpriteXmlNode& f : cut.Root().children)
            for (const SpriteXmlNode& p : f.children)
                for (const SpriteXmlToken& t : p.tokens)
                    xmlTokenInt(&cut, t.value);
    }

    // Null, empty text and an empty buffer are all refused.
    EXPECT_EQ(0, doc.Load(nullptr));
    EXPECT_EQ(0, doc.Load(""));
    EXPECT_EQ(0, scan(doc, ""));
}
