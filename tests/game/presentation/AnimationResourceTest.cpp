/*
 * Loads animation descriptions, either listed in data\animations.xml or as single files, into
 * AnimationTable under lowercase keys built from the file's folder and the animation's name, then
 * draws, mirrors, scales and hit-tests their frames. The fixture installs a RenderQueue as the
 * global queue. Text writes a file and forgets the cached listings so the loader can find it.
 * LoadFrames builds a one-animation file named t.xml whose sheets are t_00.png, t_01.png and so
 * on. Drawn flushes both the queue and the device and returns the vertices of the last recorded
 * draw.
 */
#include "game/presentation/AnimationResource.h"

#include "engine/data/XmlWriter.h"
#include "engine/files/Folders.h"
#include "engine/render/RenderBatch.h"
#include "game/app/GameFailure.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"

#include "game/presentation/PresentationTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using prestest::Rgba;

namespace
{

// The alpha-0 variant of this tint, used later, draws nothing.
const Color kWhite = Rgba(255, 255, 255, 255);

class AnimationResourceTest : public prestest::PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        queue = std::make_unique<RenderQueue>();
        // Installed as the global queue before BeginFrame; TearDown clears the global after the
        // queue is freed.
        gRenderQueue = queue.get();
        ASSERT_TRUE(queue->BeginFrame());
        // Clears the log so that only the draws a test makes are recorded.
        device.ClearLog();
    }

    void TearDown() override
    {
        // Both tables are emptied before the queue is destroyed, so no animation or image outlives
        // the test.
        ClearAnimationTable();
        ClearImageTable();
        queue.reset();
        gRenderQueue = nullptr;
        PresentationTest::TearDown();
    }

    void Text(const std::string& rel, const std::string& text)
    {
        folder.Put(rel, text);
        // The loader reads cached listings, so a file written after they were cached would stay
        // invisible without this.
        fileForgetListings();
    }

    AnimationResource* Find(const char* key) { return GetAnimation(PoolString(key)).Get(); }

    // One animation "a" in data\anims\t.xml with the given frames, loaded.
    AnimationResource* LoadFrames(const std::string& frames, const std::string& attributes = "")
    {
        Text("data/anims/t.xml", "<animation name=\"a\" " + attributes + ">" + frames + "</animation>");
        LoadAnimationFile(PoolString("data\\anims\\t.xml"));
        // The key is the file's folder plus the name attribute.
        return Find("data\\anims\\a");
    }

    const std::vector<host::RecordedVertex>& Drawn()
    {
        queue->Flush();
        grFlush();
        // Returns a static empty list when nothing was drawn. The reference into device.draws is
        // lost on ClearLog, so tests that draw again copy it first.
        static const std::vector<host::RecordedVertex> none;
        return device.draws.empty() ? none : device.draws.back().vertices;
    }

    std::unique_ptr<RenderQueue> queue;
};

TEST_F(AnimationResourceTest, TheIndexListsDescriptionsWhoseAnimationsAreKeyedByFolderAndName)
{
    // Index entries are found at any depth, and the entry for the missing file adds nothing.
    Text("data/animations.xml", "<root><group><x><animation filename=\"data\\anims\\Units\\Worker.xml\"/></x></group>"
                                "<animation filename=\"data\\anims\\missing.xml\"/></root>");
    // The x value "1,5", written with a comma, is read as 1.5; sprites that leave out attributes
    // take defaults.
    Text("data/anims/Units/Worker.xml",
         "<animations><animation name=\"Walk\">"
         "<frame><sprite image=\"0\" left=\"0\" top=\"0\" width=\"8\" height=\"4\" x=\"-5\" y=\"2\" "
         "realwidth=\"20\" realheight=\"10\"/></frame>"
         "<frame><sprite image=\"2\" left=\"8\" width=\"8\" height=\"4\" x=\"1,5\" realwidth=\"12\"/></frame>"
         "</animation><animation name=\"Idle\"><frame><sprite image=\"10\"/></frame></animation></animations>");
    // Sheets are found as the description's path plus an underscore and a two-digit image number.
    Put("data/anims/Units/Worker_02.png", prestest::SolidPng(16, 4));
    Put("data/anims/Units/Worker_10.png", prestest::SolidPng(4, 4));
    LoadAnimationsXml();

    ASSERT_EQ(AnimationTable.Count(), 2);
    // The lookup ignores case, so mixed-case keys find the lowercase entry.
    AnimationResource* walk = Find("Data\\Anims\\UNITS\\walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_STREQ(walk->basePath.CStr(), "data\\anims\\Units\\Worker");
    EXPECT_EQ(walk->FrameCount(), 2);
    // sheetCount is the highest image number plus one: image 2 gives 3.
    EXPECT_EQ(walk->sheetCount, 3); // sheet 1 is never used
    EXPECT_EQ(walk->realWidth, 20.0f);
    EXPECT_EQ(walk->frames.At(1).At(0).x, 1.5f);
    EXPECT_EQ(walk->box.x, -5.0f);
    EXPECT_EQ(walk->box.width, 14.5f); // to 1.5 + 8
    EXPECT_EQ(walk->box.y, 0.0f);      // the starting box reaches 0
    // The first sprite spans y 2 to 6, and since the box starts at 0 its height is 6.
    EXPECT_EQ(walk->box.height, 6.0f);

    ImageTableRef sheet = walk->GetImage(2);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->width, 16);
    // The pixel rectangle becomes sheet fractions on first use: left 8 over a 16-wide sheet gives
    // 0.5, and width 8 over 16 also gives 0.5.
    EXPECT_EQ(walk->frames.At(1).At(0).texture.x, 0.5f);
    EXPECT_EQ(walk->frames.At(1).At(0).texture.width, 0.5f);
    // The first sheet loaded takes image table slot 0 under its lowercase path; Idle's sheet takes
    // slot 1.
    EXPECT_EQ(ImageTable.Find(PoolString("data\\anims\\units\\worker_02.png")), 0);
    // A sheet number at or past sheetCount, or a negative one, throws an int.
    EXPECT_THROW(walk->GetImage(3), int);
    EXPECT_THROW(walk->GetImage(-1), int);

    AnimationResource* idle = Find("data\\anims\\units\\idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->sheetCount, 11);
    EXPECT_TRUE(idle->GetImage(10));
    EXPECT_EQ(ImageTable.Find(PoolString("data\\anims\\units\\worker_10.png")), 1);
}

TEST_F(AnimationResourceTest, MissingFilesReadAsEmptyAndNamesOutsideTheFolderAreRefused)
{
    // With no index file nothing loads and nothing throws.
    LoadAnimationsXml(); // no index
    EXPECT_EQ(AnimationTable.Count(), 0);
    Text("outside.xml", "<animation name=\"a\"/>");
    // A name climbing out with "..", an absolute path and a missing file each add no entry.
    Text("data/animations.xml", "<animation filename=\"..\\outside.xml\"/><animation filename=\"/tmp/x.xml\"/>"
                                "<animation filename=\"data\\none.xml\"/>");
    LoadAnimationsXml();
    EXPECT_EQ(AnimationTable.Count(), 0);
}

TEST_F(AnimationResourceTest, BinaryDescriptionsReadAsTheTextOnes)
{
    // XmlWriter saves into the user folder, so the file is moved into the program's data folder
    // before loading.
    XmlWriter w{PoolString("bin.xml")};
    w.BeginElement(PoolString("animation"));
    w.WriteAttribute(PoolString("name"), PoolWString(u"Run"));
    w.BeginElement(PoolString("frame"));
    w.BeginElement(PoolString("sprite"));
    w.WriteAttributeInt(PoolString("image"), 1);
    w.WriteAttributeFloat(PoolString("width"), -32.0f);
    w.WriteAttributeInt(PoolString("height"), 16);
    w.WriteAttribute(PoolString("x"), PoolWString(u"2,25"));
    w.EndElement();
    w.EndElement();
    w.EndElement();
    w.Save();
    std::filesystem::create_directories(folder.program + "data");
    std::filesystem::rename(std::string(appGetUserFolder()) + "/bin.xml", folder.program + "data/bin.xml");
    fileForgetListings();
    // The file name's case does not matter when loading, and the key is built lowercase.
    LoadAnimationFile(PoolString("data\\Bin.xml"));
    AnimationResource* run = Find("data\\run");
    ASSERT_NE(run, nullptr);
    const AnimationPart& part = run->frames.At(0).At(0);
    EXPECT_EQ(part.sheet, 1);
    // A negative width still gives a part 32 wide, while the texture width keeps -32 because no
    // sheet has been loaded to convert it.
    EXPECT_EQ(part.width, 32.0f);
    EXPECT_EQ(part.texture.width, -32.0f);
    EXPECT_EQ(part.height, 16.0f);
    EXPECT_EQ(part.x, 2.25f);
    EXPECT_EQ(run->sheetCount, 2);
}

TEST_F(AnimationResourceTest, FramesDrawTheirPartsMirroredAboutTheRealSize)
{
    Put("data/anims/t_00.png", prestest::SolidPng(64, 32));
    AnimationResource* a = LoadFrames("<frame><sprite left=\"16\" width=\"20\" height=\"8\" x=\"10\" y=\"3\"/>"
                                      "<sprite left=\"0\" width=\"-32\" height=\"8\" x=\"40\"/></frame>",
                                      "");
    ASSERT_NE(a, nullptr);
    // Set by hand, since mirroring flips each part about this real width.
    a->realWidth = 64.0f;
    // Mirrored, the first part's left edge lands at 100 + 64 - 10 = 154 and its other edge 20
    // pixels leftward at 134; y is 50 + 3.
    a->DrawFrame(*queue, 0, {100, 50}, true, false, kWhite);
    EXPECT_EQ(queue->QueuedCount(), 12); // both parts share one batch
    const auto& v = Drawn();
    ASSERT_EQ(device.draws.size(), 1u);
    ASSERT_EQ(v.size(), 12u); // TL, BR, BL, TL, TR, BR per part
    EXPECT_EQ(v[0].x, 154.0f);
    EXPECT_EQ(v[4].x, 134.0f); // 20 pixels leftwards
    EXPECT_EQ(v[0].y, 53.0f);

    device.ClearLog();
    a->DrawFrame(*queue, 0, {0, 0}, false, false, kWhite);
    const auto& w = Drawn();
    ASSERT_EQ(w.size(), 12u);
    // "width" -32: 32 pixels wide, its texture running backwards.
    EXPECT_EQ(w[10].x - w[9].x, 32.0f);
    // Texture u is left over sheet width: 0 / 64 = 0 for the second part, -32 / 64 = -0.5 at its
    // right edge, and 16 / 64 = 0.25 for the first part.
    EXPECT_EQ(w[9].u0, 0.0f);
    EXPECT_EQ(w[10].u0, -0.5f);
    EXPECT_EQ(w[0].u0, 0.25f);

    // A zero-alpha tint, frame 1 of a one-frame animation, and frame -1 all queue nothing.
    a->DrawFrame(*queue, 0, {0, 0}, false, false, Rgba(255, 255, 255, 0));
    a->DrawFrame(*queue, 1, {0, 0}, false, false, kWhite);
    a->DrawFrame(*queue, -1, {0, 0}, false, false, kWhite);
    EXPECT_EQ(queue->QueuedCount(), 0);
}

TEST_F(AnimationResourceTest, SheetRectanglesAreConvertedOnceAlsoAcrossAReload)
{
    Put("data/anims/t_00.png", prestest::SolidPng(32, 16));
    AnimationResource* a = LoadFrames("<frame><sprite left=\"8\" top=\"4\" width=\"16\" height=\"8\"/></frame>");
    a->DrawFrame(*queue, 0, {0, 0}, false, false, kWhite);
    const AnimationPart& part = a->frames.At(0).At(0);
    // Converted from pixels: 8 / 32 and 4 / 16 both give 0.25.
    EXPECT_EQ(part.texture.x, 0.25f);
    EXPECT_EQ(part.texture.y, 0.25f);
    // The queue lets go of the sheet so that releasing and sweeping it can drop the image.
    queue->SetTexture(nullptr);
    a->ReleaseImages();
    ASSERT_EQ(ImageTable.Count(), 1);
    // Stands in for the sweep of idle images, leaving the animation to reload its sheet on the
    // next draw.
    RemoveImageTableEntry(0); // the sweep of idle images
    EXPECT_EQ(LiveRecords(), 1);
    a->DrawFrame(*queue, 0, {0, 0}, false, false, kWhite);
    EXPECT_EQ(ImageTable.Count(), 1);
    // The reloaded sheet does not convert the rectangle again; a second division would shrink 0.25
    // to 0.25 / 32.
    EXPECT_EQ(part.texture.x, 0.25f);
    EXPECT_EQ(part.texture.width, 0.5f);
}

TEST_F(AnimationResourceTest, ABoxOfPartsAtNegativeXStillReachesZero)
{
    // The part spans x -10 to -5 and y -20 to -15, and the box is stretched to reach 0 on both
    // axes.
    AnimationResource* a = LoadFrames("<frame><sprite width=\"5\" height=\"5\" x=\"-10\" y=\"-20\"/></frame>");
    EXPECT_EQ(a->box.x, -10.0f);
    EXPECT_EQ(a->box.x + a->box.width, 0.0f);
    EXPECT_EQ(a->box.y + a->box.height, 0.0f);
}

TEST_F(AnimationResourceTest, ScaledMirroredFramesAreTheUnmirroredDrawingReflected)
{
    Put("data/anims/t_00.png", prestest::SolidPng(64, 64));
    AnimationResource* a = LoadFrames("<frame><sprite width=\"10\" height=\"10\" x=\"0\" y=\"0\"/>"
                                      "<sprite width=\"20\" height=\"6\" x=\"15\" y=\"4\"/></frame>");
    const FloatRect r{100, 200, 70, 20}; // box 35 x 10, scaled by 2
    a->DrawFrameScaled(*queue, 0, r, false, false, 0.0f, {0.5f, 0.5f}, kWhite);
    const std::vector<host::RecordedVertex> plain = Drawn();
    device.ClearLog();
    a->DrawFrameScaled(*queue, 0, r, true, true, 0.0f, {0.5f, 0.5f}, kWhite);
    const std::vector<host::RecordedVertex> mirrored = Drawn();
    ASSERT_EQ(plain.size(), 12u);
    ASSERT_EQ(mirrored.size(), 12u);
    EXPECT_NEAR(plain[0].x, 100.0f, 1e-4);
    // The second part starts at x 15, which scales to 100 + 15 * 2 = 130.
    EXPECT_NEAR(plain[6].x, 130.0f, 1e-4);
    for (size_t i = 0; i < plain.size(); ++i)
    {
        // Mirroring on both axes reflects each vertex through the rectangle's centre: x becomes 2
        // * 100 + 70 - x.
        EXPECT_NEAR(mirrored[i].x, 2 * r.x + r.width - plain[i].x, 1e-3) << i;
        EXPECT_NEAR(mirrored[i].y, 2 * r.y + r.height - plain[i].y, 1e-3) << i;
        // Only positions are reflected; texture coordinates stay the same.
        EXPECT_EQ(mirrored[i].u0, plain[i].u0);
    }
}

// A thing grown from nothing (a stalk at no height) is drawn into an empty rectangle: nothing shows,
// and no corner is left undefined.
TEST_F(AnimationResourceTest, AFrameScaledToNothingDrawsNoUndefinedCorner)
{
    Put("data/anims/t_00.png", prestest::SolidPng(64, 64));
    AnimationResource* a = LoadFrames("<frame><sprite width=\"10\" height=\"10\" x=\"0\" y=\"0\"/></frame>");
    // Zero width, zero height, or both: any scale derived from these must still give finite
    // corners.
    for (const FloatRect& r :
         {FloatRect{100, 200, 0, 0}, FloatRect{100, 200, 0, 20}, FloatRect{100, 200, 20, 0}})
    {
        device.ClearLog();
        a->DrawFrameScaled(*queue, 0, r, false, false, 0.0f, {0.5f, 0.5f}, kWhite);
        for (const host::RecordedVertex& v : Drawn())
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << r.width << " x " << r.height;
    }
}

TEST_F(AnimationResourceTest, HitTestsReadTheSheetsMask)
{
    // A 16 x 4 sheet whose mask marks the left half of each row.
    Put("data/anims/t_00.png", prestest::SolidPng(16, 4));
    folder.Put("data/anims/t_00.alpha", std::string("\xFF\x00\xFF\x00\xFF\x00\xFF\x00", 8));
    Put("data/anims/t_01.png", prestest::SolidPng(8, 8));
    AnimationResource* a = LoadFrames("<frame><sprite width=\"16\" height=\"8\" x=\"10\" y=\"10\"/>"
                                      "<sprite image=\"1\" width=\"8\" height=\"8\" x=\"40\" y=\"10\"/></frame>");
    // A result of 1 is a set mask bit and 0 a clear one; -1 means there is no mask answer.
    const struct
    {
        float x, y;
        int result;
    } cases[] = {
        {11, 10, 1},  {19, 13, 0}, {17, 11, 1}, // set and clear bits
        {11, 15, -1},                           // a row beyond the sheet
        {41, 11, -1},                           // a sheet without mask
        {0, 0, -1},                             // no part
    };
    for (const auto& c : cases)
        EXPECT_EQ(a->HitTest(0, {c.x, c.y}), c.result) << c.x << "," << c.y;
    // A missing frame answers -1, while a negative frame number throws an int.
    EXPECT_EQ(a->HitTest(1, {11, 10}), -1);
    EXPECT_THROW(a->HitTest(-1, {11, 10}), int);
}

TEST_F(AnimationResourceTest, ADuplicateKeyOrANonTextNameFailsTheLoadNamingTheIndex)
{
    Text("data/anims/one.xml", "<animation name=\"Same\"/>");
    // Keys compare without regard to case, so "same" in the same folder clashes with "Same" and
    // the second load throws.
    Text("data/anims/two.xml", "<animation name=\"same\"/>");
    LoadAnimationFile(PoolString("data\\anims\\one.xml"));
    EXPECT_THROW(LoadAnimationFile(PoolString("data\\anims\\two.xml")), int);
    // The failing file is recorded as "animation index" followed by its path.
    EXPECT_EQ("animation index data\\anims\\two.xml", Game::UnloadableFile());

    XmlWriter w{PoolString("num.xml")};
    w.BeginElement(PoolString("animation"));
    // A name stored as a number rather than text also fails the load.
    w.WriteAttributeInt(PoolString("name"), 5);
    w.EndElement();
    w.Save();
    std::filesystem::create_directories(folder.program + "data");
    std::filesystem::rename(std::string(appGetUserFolder()) + "/num.xml", folder.program + "data/num.xml");
    fileForgetListings();
    EXPECT_THROW(LoadAnimationFile(PoolString("data\\num.xml")), int);
    EXPECT_EQ("animation index data\\num.xml", Game::UnloadableFile());
    // Clears the recorded file so later tests do not see it.
    Game::ForgetUnloadableFile();
}

} // namespace
