// The pictures an object shows stage after stage, read back through the game's animation lookup
// and the engine's image loader: each stage looks different from the one before, so the player
// sees the work done.
#include "SampleDataReadFixture.h"

#include "engine/image/ImageLoad.h"
#include "game/obstacles/Canine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
using sampletree::SampleDataRead;

// The pixels of the animation's first sheet, 0xAARRGGBB, as the game names the sheet.
std::vector<uint32_t> SheetPixels(const std::string& animation, int& width, int& height)
{
    ResourceTableRef<AnimationResource> found = GetAnimation(PoolString(animation.c_str()).ToLower());
    if (found.Get() == nullptr)
        return {};
    const std::string sheet = std::string(found->basePath.CStr()) + "_00.png";
    std::unique_ptr<cFileImage> image = imgLoadFile(sheet.c_str());
    if (!image)
        return {};
    width = image->GetWidth();
    height = image->GetHeight();
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    if (image->BlitColor(0, 0, width, height, reinterpret_cast<uint8_t*>(pixels.data()), 0, 0, 0, 4,
                         width * 4, 8, 8, 8, 8, 16, 8, 0, 24) != 0)
        return {};
    return pixels;
}

// Each object's stage pictures in the order the player meets them.
std::vector<std::vector<std::string>> Stages()
{
    std::vector<std::vector<std::string>> stages = {
        {"data\\images\\ChineHaus\\building_broken1", "data\\images\\ChineHaus\\building1"},
        {"data\\images\\ChineHaus\\building_broken2", "data\\images\\ChineHaus\\building2"},
        {"data\\images\\objects\\questitems\\damb\\dam_left_0",
         "data\\images\\objects\\questitems\\damb\\dam_left_1"},
        {"data\\images\\objects\\questitems\\damb\\dam_right_0",
         "data\\images\\objects\\questitems\\damb\\dam_right_1"},
        {"data\\images\\objects\\RoadObstacles\\lvl_22\\ob1_1",
         "data\\images\\objects\\RoadObstacles\\lvl_22\\ob1_2",
         "data\\images\\objects\\RoadObstacles\\lvl_22\\ob1_3",
         "data\\images\\objects\\RoadObstacles\\lvl_22\\ob1_4"},
        {"data\\images\\BuildingDruid\\building_1", "data\\images\\BuildingDruid\\building_2",
         "data\\images\\BuildingDruid\\building_3"},
        {"data\\images\\Wagon\\stage_1", "data\\images\\Wagon\\stage_2", "data\\images\\Wagon\\stage_3",
         "data\\images\\Wagon\\stage_4"},
        {"data\\images\\objects\\buildings\\boatStation\\se\\broken_station",
         "data\\images\\objects\\buildings\\boatStation\\se\\ready_station"},
        {"data\\images\\levels\\level_18\\w_1", "data\\images\\levels\\level_18\\W"},
        {"data\\images\\levels\\level_18\\s_1", "data\\images\\levels\\level_18\\s_2",
         "data\\images\\levels\\level_18\\S"},
    };
    for (const char* corner : Game::Canine::kCorners)
    {
        std::vector<std::string> gate;
        for (const char* stage : Game::Canine::kStages)
            gate.push_back(std::string(Game::Canine::kPictureFolder) + corner + stage);
        stages.push_back(gate);
    }
    return stages;
}

// Every picture of the tree with a broken twin ("x_broken" beside "x"), broken first. A snow cover
// keeps its building's outline, so its two may match.
std::vector<std::vector<std::string>> BrokenTwins(const std::filesystem::path& program)
{
    std::vector<std::vector<std::string>> twins;
    const std::string tail = "_broken.xml";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(program / "data" / "images"))
    {
        std::string file = entry.path().lexically_relative(program).generic_string();
        if (file.size() <= tail.size() || file.compare(file.size() - tail.size(), tail.size(), tail) != 0)
            continue;
        const std::string whole = file.substr(0, file.size() - tail.size());
        if (!std::filesystem::exists(program / (whole + ".xml")) ||
            whole.substr(whole.find_last_of('/') + 1).find("snow") != std::string::npos)
            continue;
        std::string name = whole;
        std::replace(name.begin(), name.end(), '/', '\\');
        twins.push_back({name + "_broken", name});
    }
    return twins;
}

TEST_F(SampleDataRead, EveryStageOfAStructureLooksDifferentFromTheOneBefore)
{
    Load();
    std::vector<std::vector<std::string>> objects = Stages();
    const std::vector<std::vector<std::string>> twins = BrokenTwins(folder.program);
    EXPECT_GT(twins.size(), 50u);
    objects.insert(objects.end(), twins.begin(), twins.end());
    for (const std::vector<std::string>& object : objects)
    {
        int width = 0, height = 0;
        std::vector<uint32_t> before = SheetPixels(object[0], width, height);
        ASSERT_FALSE(before.empty()) << object[0];
        for (size_t s = 1; s < object.size(); ++s)
        {
            int w = 0, h = 0;
            const std::vector<uint32_t> after = SheetPixels(object[s], w, h);
            ASSERT_FALSE(after.empty()) << object[s];
            // Sheets of another size hold pictures of another size.
            if (w != width || h != height)
            {
                before = after;
                width = w;
                height = h;
                continue;
            }
            // A twentieth of the drawn pixels at least: a change the eye catches at the object's size.
            size_t drawn = 0, changed = 0;
            for (size_t p = 0; p < after.size(); ++p)
            {
                drawn += (before[p] | after[p]) >> 24 != 0 ? 1 : 0;
                changed += before[p] != after[p] ? 1 : 0;
            }
            EXPECT_GT(changed * 20, drawn) << object[s - 1] << " -> " << object[s];
            before = after;
        }
    }
}
} // namespace
