/*
 * Tests sprLoad and ProbeSize against files written into the SpriteTest folder. The files cover
 * plain pictures, underscore-named masks beside them, and xml descriptions built with piece, frame
 * and description that cut frames out of source images. Tests read back each piece's texture and
 * rectangle, the texture format, and single texels through Texel. They also check the messages and
 * debug log the fixture collects.
 */
#include "engine/sprite/Sprite.h"
#include "engine/texture/TextureUpload.h"

#include "engine/sprite/SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

using sprtest::SpriteTest;

namespace
{

// One piece element: source rectangle, offset in the frame, frame size and source image.
std::string piece(int x, int y, int w, int h, int ox, int oy, int fw, int fh, const std::string& src)
{
    // src names the source image, either as a number or as an @ path, as the tests below use it.
    return "<p x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" w=\"" + std::to_string(w) +
           "\" h=\"" + std::to_string(h) + "\" z=\"0\" ox=\"" + std::to_string(ox) + "\" oy=\"" +
           std::to_string(oy) + "\" fw=\"" + std::to_string(fw) + "\" fh=\"" + std::to_string(fh) +
           "\" src=\"" + src + "\"/>\n";
}

std::string frame(const std::string& pieces)
{
    return "<frame>\n" + pieces + "</frame>\n";
}

std::string description(int frameTime, const std::string& frames)
{
    // time is per frame, so eight frames at 100 give an animation of 800.
    return "<sprite w=\"0\" h=\"0\" time=\"" + std::to_string(frameTime) + "\">\n" + frames + "</sprite>\n";
}

class SpriteLoad : public SpriteTest
{
protected:
    // The texel at (x, y) of a texture.
    uint32_t Texel(CBaseTexture* t, int x, int y)
    {
        int pitch = 0;
        // Locks the texture, reads the texel at y times the pitch plus x times the bytes per
        // pixel, and unlocks before returning.
        uint8_t* bits = grLockTexture(t, &pitch);
        uint32_t v =
            imgReadPixel(bits + y * pitch + x * t->m_format->bytesPerPixel, t->m_format->bytesPerPixel);
        grUnlockTexture(t);
        return v;
    }
    static uint32_t Alpha(const grPixelFormat* f, uint32_t texel)
    {
        // Shifts channel 3 down and masks its bits; if alpha had 4 bits at shift 12, this would be
        // (texel >> 12) & 0xF.
        return (texel >> f->shifts[3]) & ((1u << f->bits[3]) - 1);
    }
};

} // namespace

TEST_F(SpriteLoad, PowerOfTwoPictureGetsATextureOfItsOwn)
{
    Put("img/wide.png", sprtest::gradientPng(256, 128));
    CBaseSprite* s = sprLoad("img/wide.png", nullptr, 0);
    ASSERT_NE(nullptr, s);
    ASSERT_EQ(1u, s->frames.size());
    ASSERT_EQ(1u, s->frames[0].pieces.size());
    const CSpritePiece& p = s->frames[0].pieces[0];
    auto* texture = dynamic_cast<CRegularTexture*>(p.texture);
    ASSERT_NE(nullptr, texture);
    // The texture is registered under the picture's name.
    EXPECT_EQ(texture, grFindTexture("img/wide.png"));
    EXPECT_TRUE(texture->IsLoaded());
    EXPECT_EQ(256, texture->width);
    EXPECT_EQ(128, texture->height);
    EXPECT_EQ(sprNameHash("img/wide.png"), texture->GetNameHash());
    // A power-of-two picture is used whole, with no padding, offset or cut.
    EXPECT_EQ(0, p.padX + p.padY + p.x + p.y + p.tx0 + p.ty0);
    EXPECT_EQ(256, p.tx1);
    EXPECT_EQ(128, p.ty1);
    EXPECT_EQ(&grFormatOpaque, texture->m_format);
}

TEST_F(SpriteLoad, OtherSizesArePackedWithTheirEdgesRepeated)
{
    Put("img/odd.png", sprtest::gradientPng(300, 200));
    CBaseSprite* s = sprLoad("img/odd.png", nullptr, 0);
    ASSERT_NE(nullptr, s);
    ASSERT_EQ(1u, s->frames[0].pieces.size());
    const CSpritePiece& p = s->frames[0].pieces[0];
    CBaseTexture* page = p.texture;
    // 300 x 200 goes into an atlas page with a one-texel border, so the rectangle runs from 1 to
    // 301 and from 1 to 201.
    ASSERT_TRUE(page->IsAtlasPage());
    EXPECT_EQ(1, p.padX);
    EXPECT_EQ(1, p.padY);
    EXPECT_EQ(1, p.tx0);
    EXPECT_EQ(1, p.ty0);
    EXPECT_EQ(301, p.tx1);
    EXPECT_EQ(201, p.ty1);

    // Neighbouring texels differ, so the border checks below are not trivially equal.
    EXPECT_NE(Texel(page, 1, 1), Texel(page, 2, 1));
    EXPECT_NE(Texel(page, 1, 1), Texel(page, 1, 2));
    // Each row pairs a border texel with the inner texel it repeats.
    const int same[][4] = {
        {0, 50, 1, 50},   {301, 50, 300, 50}, // left and right columns
        {50, 0, 50, 1},   {50, 201, 50, 200}, // top and bottom rows
        {0, 0, 1, 1},     {301, 0, 300, 1},   // corners
        {0, 201, 1, 200}, {301, 201, 300, 200},
    };
    for (const auto& c : same)
        EXPECT_EQ(Texel(page, c[2], c[3]), Texel(page, c[0], c[1])) << c[0] << "," << c[1];
}

TEST_F(SpriteLoad, MasksChooseTheFullAlphaFormatUnlessTheirSizeDiffers)
{
    Put("m/a.png", sprtest::gradientPng(16, 16));
    Put("m/_a.tga", sprtest::greyMask(16, 16, 0x80));
    Put("m/b.png", sprtest::gradientPng(16, 16));
    Put("m/_b.tga", sprtest::greyMask(8, 8));
    Put("m/c.png", sprtest::gradientPng(16, 16, 4));

    CBaseSprite* a = sprLoad("m/a.png", nullptr, 0);
    ASSERT_NE(nullptr, a);
    CBaseTexture* ta = a->frames[0].pieces[0].texture;
    EXPECT_EQ(&grFormatAlpha, ta->m_format);
    // The 0x80 mask is cut to the format's alpha bits; with 4 bits that is 0x80 >> 4 = 8.
    EXPECT_EQ(0x80u >> (8 - grFormatAlpha.bits[3]), Alpha(ta->m_format, Texel(ta, 3, 3)));

    CBaseSprite* b = sprLoad("m/b.png", nullptr, 0);
    ASSERT_NE(nullptr, b);
    // An 8 x 8 mask beside a 16 x 16 picture is dropped with a message.
    EXPECT_EQ(&grFormatOpaque, b->frames[0].pieces[0].texture->m_format);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("size of texture != size of alpha: m/b.png", messages[0]);

    CBaseSprite* c = sprLoad("m/c.png", nullptr, 0);
    ASSERT_NE(nullptr, c);
    // A four-channel picture with no mask also gets the alpha format.
    EXPECT_EQ(&grFormatAlpha, c->frames[0].pieces[0].texture->m_format);

    // A mask alone stands for the picture.
    Put("m/_d.tga", sprtest::greyMask(4, 4));
    CBaseSprite* d = sprLoad("m/d.png", nullptr, 0);
    ASSERT_NE(nullptr, d);
    // The mask's 4 x 4 size gives the sprite its width.
    EXPECT_EQ(4, d->width);
}

TEST_F(SpriteLoad, DescriptionBuildsFramesFromOneSharedImage)
{
    Put("fx/boom.png", sprtest::gradientPng(64, 64));
    std::string frames;
    for (int k = 0; k < 8; ++k)
        frames += frame(piece(8 * k, 0, 8, 16, 1, 2, 8, 16, "0"));
    Put("fx/boom.xml", description(100, frames));

    CBaseSprite* s = sprLoad("fx/boom.png", nullptr, 0);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(800, sprGetAnimTime(s));
    ASSERT_EQ(8u, s->frames.size());
    EXPECT_EQ(8, s->width);
    EXPECT_EQ(16, s->height);
    CBaseTexture* texture = grFindTexture("fx/boom.png");
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(8, texture->GetRefCount()); // loaded once, shared by every piece
    const CSpritePiece& p = s->frames[3].pieces[0];
    EXPECT_EQ(texture, p.texture);
    // Frame 3 cuts from x = 8 * 3 = 24 to 32.
    EXPECT_EQ(24, p.tx0);
    EXPECT_EQ(32, p.tx1);
    EXPECT_EQ(16, p.ty1);
    EXPECT_EQ(1, p.x);
    EXPECT_EQ(2, p.y);
    // At 100 per frame, 350 / 100 = 3.
    EXPECT_EQ(3, s->GetFrameAt(350));

    // An active period is kept when the sprite loads again.
    sprSetAnimation(s, 400, 8);
    // After Unload, the frame count and the period set by sprSetAnimation still read back.
    s->Unload();
    EXPECT_EQ(8, sprGetFrameCount(s));
    EXPECT_EQ(400, sprGetAnimTime(s));
}

TEST_F(SpriteLoad, DescriptionImagesTakeTheFullAlphaFormatOnlyAt32Bits)
{
    // A 24-bit source image with a mask beside it stays opaque; a 32-bit one gets full alpha.
    Put("fx/rgb.png", sprtest::gradientPng(16, 16));
    Put("fx/_rgb.tga", sprtest::greyMask(16, 16, 0x80));
    Put("fx/rgb.xml", description(100, frame(piece(0, 0, 16, 16, 0, 0, 16, 16, "0"))));
    Put("fx/rgba.png", sprtest::gradientPng(16, 16, 4));
    Put("fx/rgba.xml", description(100, frame(piece(0, 0, 16, 16, 0, 0, 16, 16, "0"))));
    ASSERT_NE(nullptr, sprLoad("fx/rgb.png", nullptr, 0));
    ASSERT_NE(nullptr, sprLoad("fx/rgba.png", nullptr, 0));
    ASSERT_NE(nullptr, grFindTexture("fx/rgb.png"));
    ASSERT_NE(nullptr, grFindTexture("fx/rgba.png"));
    EXPECT_EQ(&grFormatOpaque, grFindTexture("fx/rgb.png")->m_format);
    EXPECT_EQ(&grFormatAlpha, grFindTexture("fx/rgba.png")->m_format);
}

TEST_F(SpriteLoad, PiecesMirrorAndStayInsideTheirPicture)
{
    Put("fx/m.png", sprtest::gradientPng(64, 32));
    // Numbers far beyond the picture (and a period beyond any int) are cut back, never overflow.
    Put("fx/m.xml", description(INT_MAX, frame(piece(40, 0, -16, 8, 0, 0, 32, 32, "0") +
                                               piece(40, 20, 100, -30, 0, 0, 32, 32, "0")) +
                                             frame(piece(INT_MAX, 0, INT_MAX, 8, 0, 0, 32, 32, "0"))));
    CBaseSprite* s = sprLoad("fx/m.png", nullptr, 0);
    ASSERT_NE(nullptr, s);
    // Width -16 from x 40 mirrors in x and covers 24 to 40.
    const CSpritePiece& mirrored = s->frames[0].pieces[0];
    EXPECT_TRUE(mirrored.mirrorX);
    EXPECT_FALSE(mirrored.mirrorY);
    EXPECT_EQ(24, mirrored.tx0);
    EXPECT_EQ(40, mirrored.tx1);
    // Height -30 mirrors in y, and width 100 from x 40 would reach 140.
    const CSpritePiece& outside = s->frames[0].pieces[1];
    EXPECT_TRUE(outside.mirrorY);
    EXPECT_EQ(40, outside.tx0);
    EXPECT_EQ(64, outside.tx1); // cut at the picture's right edge
    EXPECT_EQ(0, outside.ty0);  // 20 - 30 cut at the top
    EXPECT_EQ(20, outside.ty1);
    const CSpritePiece& far = s->frames[1].pieces[0];
    // INT_MAX is cut to the right edge, which leaves an empty rectangle at 64.
    EXPECT_EQ(64, far.tx0);
    EXPECT_EQ(64, far.tx1);
}

TEST_F(SpriteLoad, NumberedAndNamedSourceImages)
{
    Put("fx/anim_07.png", sprtest::gradientPng(40, 24)); // grown to 64 x 32
    Put("fx/parts/leg.png", sprtest::gradientPng(16, 16));
    Put("secret.png", sprtest::gradientPng(16, 16));
    Put("fx/anim.xml",
        description(10, frame(piece(0, 0, 50, 10, 0, 0, 20, 20, "7") + piece(4, 4, 8, 8, 0, 0, 20, 20, "7") +
                              piece(0, 0, 8, 8, 0, 0, 20, 20, "107")) +
                            frame(piece(0, 0, 16, 16, 0, 0, 20, 20, "@parts\\leg.png") +
                                  piece(0, 0, 4, 4, 0, 0, 20, 20, "3") +
                                  piece(0, 0, 4, 4, 0, 0, 20, 20, "@..\\secret.png"))));

    CBaseSprite* s = sprLoad("fx/anim.png", nullptr, 0);
    ASSERT_NE(nullptr, s);
    // The sprite's size comes from the pieces' frame size, 20 x 20.
    EXPECT_EQ(20, s->width);
    EXPECT_EQ(20, s->height);
    ASSERT_EQ(2u, s->frames.size());
    const std::vector<CSpritePiece>& a = s->frames[0].pieces;
    const std::vector<CSpritePiece>& b = s->frames[1].pieces;
    ASSERT_EQ(3u, a.size());
    ASSERT_EQ(3u, b.size());

    // "7" picks fx/anim_07.png, the description's name with a two-digit number.
    CBaseTexture* numbered = grFindTexture("fx/anim_07.png");
    ASSERT_NE(nullptr, numbered);
    EXPECT_EQ(64, numbered->width);
    EXPECT_EQ(32, numbered->height);
    EXPECT_NE(std::string::npos,
              DebugLog().find("Growing regular texture 'fx/anim_07.png' size from 40x24 to 64x32"));
    EXPECT_EQ(numbered, a[0].texture);
    EXPECT_EQ(numbered, a[1].texture);
    EXPECT_EQ(numbered, a[2].texture); // only the last two digits count
    EXPECT_EQ(40, a[0].tx1);           // cut at the picture, not the grown texture
    EXPECT_EQ(4, a[1].tx0);

    // An @ path is taken relative to the description's folder.
    EXPECT_EQ(grFindTexture("fx/parts/leg.png"), b[0].texture);
    EXPECT_NE(nullptr, b[0].texture);
    // "3" points to an image that was never written, so the piece has no texture and one message
    // is raised.
    EXPECT_EQ(nullptr, b[1].texture);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("file not found: fx/anim.png", messages[0]);
    // "@..\\secret.png" leaves the folder and is refused, so no texture is made.
    EXPECT_EQ(nullptr, b[2].texture);
    EXPECT_EQ(nullptr, grFindTexture("secret.png"));
    EXPECT_NE(std::string::npos,
              DebugLog().find("Refused a data file name outside the game folder: ..\\secret.png"));
}

TEST_F(SpriteLoad, PlainPictureWhenTheDescriptionDoesNotApply)
{
    const std::string twoFrames = description(10, frame(piece(0, 0, 8, 8, 0, 0, 8, 8, "0")) +
                                                      frame(piece(8, 0, 8, 8, 0, 0, 8, 8, "0")));
    // A pvr name reads the png beside it and ignores its description.
    Put("data/x.png", sprtest::gradientPng(32, 32));
    Put("data/x.xml", twoFrames);
    // The pvr name read the 32 x 32 png as one frame, ignoring the two frames in x.xml.
    CBaseSprite* x = sprLoad("data/x.pvr", nullptr, 0);
    ASSERT_NE(nullptr, x);
    EXPECT_EQ(1u, x->frames.size());
    EXPECT_EQ(32, x->width);

    // A description with a value beyond the scanner's limit is refused as a whole.
    Put("data/y.png", sprtest::gradientPng(32, 32));
    // The 300-character value is longer than the 255 the scanner accepts, so y loads as a plain
    // picture.
    Put("data/y.xml", "<sprite a=\"" + std::string(300, '7') + "\">\n" + twoFrames);
    CBaseSprite* y = sprLoad("data/y.png", nullptr, 0);
    ASSERT_NE(nullptr, y);
    EXPECT_EQ(1u, y->frames.size());
    EXPECT_EQ(32, y->height);
}

TEST_F(SpriteLoad, SizeIsProbedWithoutLoadingPixels)
{
    Put("p/plain.png", sprtest::gradientPng(48, 20));
    Put("p/desc.png", sprtest::gradientPng(64, 64));
    Put("p/desc.xml", description(25, frame(piece(0, 0, 8, 8, 0, 0, 12, 14, "0")) +
                                          frame(piece(8, 0, 8, 8, 0, 0, 12, 14, "0"))));
    const struct
    {
        const char* name;
        int width, height, frames, period;
    } cases[] = {{"p/plain.png", 48, 20, 1, 0}, {"p/plain.pvr", 48, 20, 1, 0}, {"p/desc.png", 12, 14, 2, 50}};
    for (const auto& c : cases)
    {
        CBaseSprite s;
        s.SetFiles(c.name, nullptr);
        // ProbeSize fills size, frames and period while the sprite stays unloaded and no texture
        // exists.
        ASSERT_TRUE(s.ProbeSize()) << c.name;
        EXPECT_EQ(c.width, s.width) << c.name;
        EXPECT_EQ(c.height, s.height) << c.name;
        EXPECT_EQ(c.frames, int(s.frames.size())) << c.name;
        EXPECT_EQ(c.period, s.animPeriod) << c.name;
        EXPECT_FALSE(s.loaded);
        EXPECT_EQ(0, grTextureCount());
    }
    CBaseSprite none;
    none.SetFiles("p/none.png", nullptr);
    // With no file to read, probing fails.
    EXPECT_FALSE(none.ProbeSize());
}
