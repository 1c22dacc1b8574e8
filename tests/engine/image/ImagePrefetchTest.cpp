/*
 * Checks that decoding a file ahead with imgPrefetchFile gives a later imgLoadFile the same pixels
 * as a plain load. Each prefetch waits in a list whose size imgPrefetchedCount reports; a load of
 * that path takes its entry out, and imgForgetPrefetched empties the list. The tests also cover a
 * file rewritten after its prefetch, a damaged file and a missing one.
 */
#include "engine/image/ImagePrefetch.h"

#include "engine/image/ImageLoad.h"
#include "engine/image/ImagePixels.h"
#include "testkit/ImageWriters.h"

#include <png.h>

#include <gtest/gtest.h>

#include <cstring>

namespace
{
class ImagePrefetch : public imgtest::TempFolderTest
{
protected:
    // Drops every waiting prefetch before the base class clears the folder, so no entry carries
    // over into the next test.
    void TearDown() override
    {
        imgForgetPrefetched();
        TempFolderTest::TearDown();
    }

    // A 64 x 48 RGBA picture whose every byte depends on the seed.
    static std::vector<uint8_t> Picture(int seed)
    {
        std::vector<uint8_t> rows(size_t(64) * 48 * 4);
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = uint8_t(i * 7 + size_t(seed) * 31 + (i >> 9));
        return imgtest::writePng({64, 48, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, rows, {}});
    }

    // Reads width x height x 4 bytes, so it assumes 4 bytes a pixel; a failed load or an image
    // without pixels gives an empty vector.
    static std::vector<uint8_t> PixelsOf(const cFileImage* image)
    {
        const auto* pixels = dynamic_cast<const cPixelImage*>(image);
        if (pixels == nullptr || pixels->GetPixels() == nullptr)
            return {};
        const size_t bytes = size_t(pixels->GetWidth()) * size_t(pixels->GetHeight()) * 4;
        return std::vector<uint8_t>(pixels->GetPixels(), pixels->GetPixels() + bytes);
    }
};

TEST_F(ImagePrefetch, ALoadTakesThePictureDecodedAheadWithTheSamePixels)
{
    const std::string a = Write("a.png", Picture(1));
    const std::string b = Write("b.png", Picture(2));
    // A load with nothing prefetched, kept as the reference for the load that takes the prefetched
    // entry.
    const std::vector<uint8_t> plain = PixelsOf(imgLoadFile(a.c_str()).get());
    ASSERT_FALSE(plain.empty());

    imgPrefetchFile(a.c_str());
    imgPrefetchFile(b.c_str());
    imgPrefetchFile(a.c_str()); // already waiting
    EXPECT_EQ(2u, imgPrefetchedCount());
    const std::vector<uint8_t> ahead = PixelsOf(imgLoadFile(a.c_str()).get());
    EXPECT_EQ(plain, ahead);
    // Loading a took only its own entry, so the one for b still waits.
    EXPECT_EQ(1u, imgPrefetchedCount());
    // A load taken from a waiting one leaves the others; forgetting drops them.
    imgForgetPrefetched();
    EXPECT_EQ(0u, imgPrefetchedCount());
    // With nothing waiting, both loads of b decode from the file and must agree.
    EXPECT_EQ(PixelsOf(imgLoadFile(b.c_str()).get()), PixelsOf(imgLoadFile(b.c_str()).get()));
}

TEST_F(ImagePrefetch, AFileChangedSinceOrDamagedIsDecodedFromWhatItHoldsAtTheLoad)
{
    const std::string a = Write("a.png", Picture(1));
    imgPrefetchFile(a.c_str());
    // The file is rewritten after its prefetch; the load below must show Picture(3), the same as a
    // fresh file holding it.
    Write("a.png", Picture(3));
    const std::vector<uint8_t> loaded = PixelsOf(imgLoadFile(a.c_str()).get());
    Write("fresh.png", Picture(3));
    EXPECT_EQ(PixelsOf(imgLoadFile(Path("fresh.png").c_str()).get()), loaded);
    // The stale entry for a.png left the list with that load.
    EXPECT_EQ(0u, imgPrefetchedCount());

    // A file that does not decode loads as nothing, ahead or not; a missing one waits for nothing.
    std::vector<uint8_t> cut = Picture(1);
    cut.resize(cut.size() / 2);
    const std::string damaged = Write("cut.png", cut);
    imgPrefetchFile(damaged.c_str());
    imgPrefetchFile(Path("missing.png").c_str());
    // Only the damaged file waits; the missing path added no entry.
    EXPECT_EQ(1u, imgPrefetchedCount());
    EXPECT_EQ(nullptr, imgLoadFile(damaged.c_str()));
    // The failed load still takes the damaged file's entry out.
    EXPECT_EQ(0u, imgPrefetchedCount());
}
} // namespace
