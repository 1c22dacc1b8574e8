/*
 * Checks that imgCreateForFile picks the decoder class from the file name, whatever the letter
 * case, and that imgCreateBuiltIn refuses a name it does not know. Each case maps the created
 * object back to a kind by dynamic_cast and compares it with the expected one.
 */
#include "engine/image/Image.h"
#include "engine/image/JpegImage.h"
#include "engine/image/PngImage.h"
#include "engine/image/TgaImage.h"

#include <gtest/gtest.h>

#include <string>

TEST(ImageCreate, TheTypeFollowsTheFirstKnownExtensionInAnyCase)
{
    enum Kind
    {
        None,
        Tga,
        Jpg,
        Png
    };
    struct Case
    {
        std::string name;
        Kind kind;
    } cases[] = {
        {"data\\a.PNG", Png},
        {"x.Jpg", Jpg},
        {"data/t.tga", Tga},
        {"a.tga.png", Tga},
        {"a.png.jpg", Jpg},
        {"a.bmp", None},
        {"png", None},
        {"some.xpm", None},
        {std::string(1100, 'a') + ".png", None},
        {std::string(1000, 'a') + ".png", Png},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<cFileImage> img = imgCreateForFile(c.name.c_str());
        Kind got = !img                                  ? None
                   : dynamic_cast<cTGAImage*>(img.get()) ? Tga
                   : dynamic_cast<cJPGImage*>(img.get()) ? Jpg
                   : dynamic_cast<cPNGImage*>(img.get()) ? Png
                                                         : None;
        EXPECT_EQ(c.kind, got) << c.name.substr(0, 40);
        if (img)
        {
            // Creation alone loads nothing, so the object has no width yet.
            EXPECT_EQ(0, img->GetWidth());
        }
    }
    EXPECT_EQ(nullptr, imgCreateForFile(nullptr));
    EXPECT_EQ(nullptr, imgCreateBuiltIn("other.xpm"));
}
