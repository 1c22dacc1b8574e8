#include "game/presentation/GlobalText.h"
#include "game/presentation/GlobalTextDraw.h"

#include "engine/font/FontTestSupport.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A with an advance of 10, the blank of 5; lines 16 high.
const char* kFont = R"(<?xml version="1.0" encoding="utf-8"?>
<font name="comic" number="3" biggest="200" states="false" lineSpacing="16" spacing="1">
  <textures><texture name="comic.png" width="64" height="32"/></textures>
  <symbols>
    <s code="65" tex="0" x="0" y="0" left="1" width="8" right="2" height="12" yOffset="0"/>
    <s code="32" tex="0" x="0" y="0" left="0" width="6" right="0" height="12" yOffset="0"/>
  </symbols>
</font>
)";

class GlobalTextTest : public fonttest::FontTest
{
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        Put("fonts/comic.fxml", std::string(kFont));
        Put("fonts/comic.png", sprtest::gradientPng(64, 32));
        font = fontLoad("fonts/comic", nullptr, nullptr);
        ASSERT_NE(font, nullptr);
        ASSERT_EQ(GlobalTextWidth(font, u"A"), 10.0f);
        ASSERT_EQ(GlobalTextWidth(font, u" "), 5.0f);
        ASSERT_EQ(GlobalTextHeight(font), 16.0f);
    }
    void TearDown() override
    {
        fontRelease(font);
        FontTest::TearDown();
    }

    static std::vector<std::u16string> Texts(const std::vector<TextBoxLine>& lines)
    {
        std::vector<std::u16string> texts;
        for (const TextBoxLine& l : lines)
            texts.push_back(l.text);
        return texts;
    }

    CGraphFont* font = nullptr;
};

TEST_F(GlobalTextTest, ContainerSharesEntriesByKey)
{
    Put("data/translation.ini", "[Comics]\nHELLO=Hello there\nUNKNOWN=#UNK\nEMPTY=\n[Other]\nELSEWHERE=x\n");
    CGlobalTextContainer texts;
    EXPECT_EQ(CGlobalTextContainer::Current(), &gGlobalTextContainer);
    const int32_t hello = texts.FindOrAdd("HELLO");
    EXPECT_EQ(hello, 0);
    EXPECT_EQ(texts.FindOrAdd("UNKNOWN"), 1);
    EXPECT_EQ(texts.FindOrAdd("ELSEWHERE"), 2);
    EXPECT_EQ(texts.FindOrAdd("AAA"), 3);
    EXPECT_EQ(texts.FindOrAdd("HELLO"), hello);
    EXPECT_EQ(texts.FindOrAdd(""), -1);
    EXPECT_EQ(texts.FindOrAdd(nullptr), -1);
    EXPECT_EQ(std::u16string(texts.GetText(hello)), u"Hello there");
    EXPECT_EQ(texts.GetText(1), nullptr);
    EXPECT_EQ(texts.GetText(2), nullptr);
    EXPECT_EQ(texts.GetText(3), nullptr);
    EXPECT_EQ(texts.GetText(4), nullptr);
    EXPECT_EQ(texts.GetText(-1), nullptr);
    // The order by key: AAA, ELSEWHERE, HELLO, UNKNOWN.
    ASSERT_EQ(texts.order.Count(), 4);
    EXPECT_EQ((std::vector<int32_t>{texts.order[0], texts.order[1], texts.order[2], texts.order[3]}),
              (std::vector<int32_t>{3, 2, 0, 1}));
}

TEST_F(GlobalTextTest, WrappingByWidthAndByArea)
{
    // One word twice as wide as the box: one line, scaled to the width, and no fit.
    std::vector<std::u16string> lines;
    float scale = 1.0f;
    EXPECT_EQ(WrapParagraph(u"AAAAAAAA", lines, scale, font, 40.0f, 100.0f), 0);
    EXPECT_EQ(lines, std::vector<std::u16string>{u"AAAAAAAA"});
    EXPECT_EQ(scale, 0.5f);
    scale = 1.0f;
    EXPECT_EQ(WrapText(u"AAAAAAAA", lines, scale, font, 40.0f, 100.0f, 1.0f), 0);
    EXPECT_EQ(lines, std::vector<std::u16string>{u"AAAAAAAA"});
    EXPECT_EQ(scale, 0.5f);

    // Words of 25 with their blank, runs of blanks as one: two lines at 80 % of a box of 75, and a
    // word that passes the target is still taken when more than half of it fits.
    scale = 1.0f;
    lines.clear();
    EXPECT_EQ(WrapParagraph(u" AA  AA AA AA", lines, scale, font, 75.0f, 100.0f), 1);
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"AA AA ", u"AA AA"}));
    EXPECT_EQ(scale, 1.0f);
    lines.clear();
    EXPECT_EQ(WrapParagraph(u"AA AA AA AA", lines, scale, font, 60.0f, 100.0f), 1);
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"AA AA ", u"AA AA"}));
    // Not enough lines in the box: scaled down to the lines' count, and no fit.
    lines.clear();
    EXPECT_EQ(WrapParagraph(u"AA AA AA AA", lines, scale, font, 60.0f, 20.0f), 0);
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"AA AA ", u"AA AA"}));
    EXPECT_EQ(scale, 20.0f / 32.0f);

    // Nothing to do without a box or a text.
    scale = 2.0f;
    lines.clear();
    EXPECT_EQ(WrapParagraph(u"AA", lines, scale, font, 0.0f, 100.0f), 0);
    EXPECT_EQ(WrapParagraph(u"", lines, scale, font, 50.0f, 100.0f), 0);
    EXPECT_EQ(WrapParagraph(u"AA", lines, scale, nullptr, 50.0f, 100.0f), 0);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(scale, 2.0f);

    // Paragraphs keep their own lines and are never scaled down, even when one is too wide.
    scale = 1.0f;
    WrapText(u"AA AA<>AAAAAAAAAAAA<><>A", lines, scale, font, 60.0f, 100.0f, 1.0f);
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"AA AA", u"AAAAAAAAAAAA", u"A"}));
    EXPECT_EQ(scale, 1.0f);
}

TEST_F(GlobalTextTest, LayoutAlignsLinesInTheBox)
{
    struct Case
    {
        int32_t h, v;
        float x, y;
    };
    // One line of 20 in a box of 200 x 100, scale 1: line height 16.
    const Case single[] = {{-1, -1, -100, -50}, {0, 0, 0, -8}, {1, 1, 100, 34}};
    for (const Case& c : single)
    {
        const auto lines = LayoutTextBox(font, u"AA", 200, 100, 1.0f, c.h, c.v, false, 1.0f, 1.0f);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].x, c.x);
        EXPECT_EQ(lines[0].y, c.y);
        EXPECT_EQ(lines[0].scale, 1.0f);
    }
    // Without wrap a wide text is scaled to the width, then to the height.
    EXPECT_EQ(LayoutTextBox(font, u"AAAAAAAAAA", 50, 100, 1.0f, 0, 0, false, 1.0f, 1.0f)[0].scale, 0.5f);
    EXPECT_EQ(LayoutTextBox(font, u"A", 50, 8, 1.0f, 0, 0, false, 1.0f, 1.0f)[0].scale, 0.5f);

    // Two wrapped lines: stacked from the top, about the centre, or up from the bottom.
    const Case wrapped[] = {{-1, -1, -30, -50}, {0, 0, 0, -16}, {1, 1, 30, 18}};
    for (const Case& c : wrapped)
    {
        const auto lines = LayoutTextBox(font, u"AA AA AA AA", 60, 100, 1.0f, c.h, c.v, true, 1.0f, 1.0f);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].x, c.x);
        EXPECT_EQ(lines[0].y, c.y);
        EXPECT_EQ(lines[1].y, c.y + 16);
    }
    EXPECT_TRUE(LayoutTextBox(font, u"AA", 0, 100, 1.0f, 0, 0, true, 1.0f, 1.0f).empty());
    EXPECT_TRUE(LayoutTextBox(font, u"AA", 50, 0, 1.0f, 0, 0, false, 1.0f, 1.0f).empty());
}

TEST_F(GlobalTextTest, RevealShowsAShareOfTheUnits)
{
    const char16_t* ten = u"AAAAAAAAAA";
    EXPECT_EQ(Texts(LayoutTextBox(font, ten, 500, 100, 1.0f, 0, 0, false, 0.5f, 1.0f)),
              std::vector<std::u16string>{u"AAAAA"});
    EXPECT_TRUE(LayoutTextBox(font, ten, 500, 100, 1.0f, 0, 0, false, 0.0f, 1.0f).empty());
    EXPECT_EQ(Texts(LayoutTextBox(font, ten, 500, 100, 1.0f, 0, 0, false, 1.0f, 1.0f)),
              std::vector<std::u16string>{ten});
    // Wrapped: the budget runs over the lines in order ("AA AA " and "AA AA", 11 units).
    const char16_t* four = u"AA AA AA AA";
    EXPECT_EQ(Texts(LayoutTextBox(font, four, 60, 100, 1.0f, 0, 0, true, 0.5f, 1.0f)),
              std::vector<std::u16string>{u"AA AA"});
    EXPECT_EQ(Texts(LayoutTextBox(font, four, 60, 100, 1.0f, 0, 0, true, 0.8f, 1.0f)),
              (std::vector<std::u16string>{u"AA AA ", u"AA"}));
}

TEST_F(GlobalTextTest, DrawnAboutTheBoxCentre)
{
    Color white;
    for (uint8_t& b : white.bytes)
        b = 255;
    const int depth = grGetTransformDepth();
    const auto quads = fonttest::TexturedQuads(DrawsOfFrame(
        [&]
        {
            DrawTextBox(font, u"A", 300, 200, 200, 100, 1.0f, DefaultDrawState, white, -1, -1, false, 0.0f, 1.0f,
                        1.0f);
            grFlush();
        }));
    EXPECT_EQ(grGetTransformDepth(), depth);
    ASSERT_EQ(quads.size(), 1u);
    // Left and top of the box relative to its centre, the glyph's left bearing of 1 after it; the
    // box's transform is set before the draw and the previous one restored after it.
    EXPECT_NEAR(quads[0].x0, -99, 1.0);
    EXPECT_NEAR(quads[0].y0, -50, 1.0);
    EXPECT_EQ(quads[0].diffuse, 0xFFFFFFFFu);
    std::vector<host::GpuOp> order;
    for (const host::GpuCall& call : device.calls)
        if (call.op == host::GpuOp::SetTransform || call.op == host::GpuOp::DrawPrimitive ||
            call.op == host::GpuOp::DrawIndexedPrimitive)
            order.push_back(call.op == host::GpuOp::SetTransform ? host::GpuOp::SetTransform
                                                                 : host::GpuOp::DrawPrimitive);
    EXPECT_EQ(order, (std::vector<host::GpuOp>{host::GpuOp::SetTransform, host::GpuOp::DrawPrimitive,
                                               host::GpuOp::SetTransform}));

    // A box without width draws nothing.
    EXPECT_TRUE(fonttest::TexturedQuads(DrawsOfFrame(
                                            [&]
                                            {
                                                DrawTextBox(font, u"A", 300, 200, 0, 100, 1.0f, DefaultDrawState,
                                                            white, 0, 0, true, 0.0f, 1.0f, 1.0f);
                                                grFlush();
                                            }))
                    .empty());
}
} // namespace
