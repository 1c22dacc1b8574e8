/*
 * Turns a placement's variant number into a decoration: kVariants gives the picture name, layer
 * and whether a shadow object follows the decoration's position. Level patches take their picture
 * from the placement's source path or from the kind's asset name instead. The reveal-in and
 * reveal-out variants draw their picture as a fan that fades at its rim. Once altarChange is set,
 * Update grows or shrinks reveal and hold, and the reveal-in one also weakens the blizzard,
 * restores dead trees and credits a level goal. Init builds all of this state before Update and
 * Draw use it.
 */
#include "game/ambience/DecorationObject.h"

#include "core/Random.h"
#include "engine/app/MissingFile.h"
#include "engine/app/Log.h"
#include "engine/app/MemAlloc.h"
#include "engine/files/FileManager.h"
#include "engine/text/Encoding.h"
#include "game/ambience/Blizzard.h"
#include "game/app/Game.h"
#include "game/app/GameFailure.h"
#include "game/buildings/Tree.h"
#include "game/level/Level.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Game
{
namespace
{
// A row's layer of kKeep leaves the object's own layer untouched in Init; any other value replaces
// it.
constexpr int32_t kKeep = DecorationVariant::kKeepLayer;

// Rows in ascending order of variant; a null prefix is a level patch, named in code.
constexpr DecorationVariant kVariants[] = {
    {0, 5, u"data\\images\\objects\\decorations\\bushes\\bush_", true, 0, true, kKeep},
    {10, 22, u"data\\images\\objects\\decorations\\stones\\stone_", true, 10, true, kKeep},
    {23, 27, u"data\\images\\objects\\decorations\\stones\\stone_", true, 3, false, kKeep},
    {30, 31, u"data\\images\\objects\\decorations\\sheep", false, 0, false, kKeep},
    {40, 50, u"data\\images\\objects\\decorations\\brooks\\brook_", true, 40, false, -9},
    {60, 68, u"data\\images\\objects\\decorations\\grass\\grass_", true, 60, true, kKeep},
    {70, 78, u"data\\images\\objects\\decorations\\roads\\road_", true, 70, false, -9},
    {100, 123, u"data\\images\\objects\\decorations\\flowers\\flowers_", true, 100, false, kKeep},
    {124, 126, u"data\\images\\objects\\decorations\\flowers\\cactus_", true, 123, false, kKeep},
    {200, 200, u"data\\images\\levels\\level_05\\stone_bridge", false, 0, false, -1},
    {300, 308, u"data\\images\\objects\\decorations\\stones\\stonehenge_", true, 300, false, kKeep},
    {400, 414, u"data\\images\\objects\\decorations\\vilagestuff\\stuff_", true, 400, false, kKeep},
    {500, 500, u"data\\images\\objects\\questitems\\fragmentsofstatue\\sword", false, 0, false, kKeep},
    {540, 550, u"data\\images\\objects\\decorations\\brooks\\brook_", true, 529, false, -9},
    {4055, 4061, u"data\\images\\objects\\decorations\\stones\\cave_stone_", true, 4055, false, kKeep},
    {5001, 5010, u"data\\images\\objects\\decorations\\morlan2\\pitcher_", true, 5000, true, kKeep},
    {5011, 5011, u"data\\images\\objects\\decorations\\morlan2\\shack_", true, 5011, false, kKeep},
    {5012, 5014, u"data\\images\\objects\\decorations\\morlan2\\shack_", true, 5011, true, kKeep},
    {5015, 5017, u"data\\images\\objects\\decorations\\morlan2\\stone_", true, 5014, true, kKeep},
    {5018, 5018, u"data\\images\\objects\\decorations\\morlan2\\stuff_0", false, 0, true, kKeep},
    {5019, 5021, u"data\\images\\objects\\decorations\\morlan2\\cactus_", true, 5018, true, kKeep},
    {5022, 5022, u"data\\images\\objects\\decorations\\morlan2\\ananas", false, 0, true, kKeep},
    {5023, 5023, u"data\\images\\objects\\decorations\\morlan2\\red_hren", false, 0, true, kKeep},
    {5024, 5029, u"data\\images\\objects\\decorations\\morlan2\\bush_", true, 5023, true, kKeep},
    {5030, 5031, u"data\\images\\objects\\decorations\\morlan2\\shack_", true, 5026, false, kKeep},
    {5050, 5072, u"data\\images\\objects\\decorations\\Sainds\\flowers_", true, 5026, false, kKeep},
    {5101, 5102, u"data\\images\\objects\\decorations\\morlan2\\flowerbed_", true, 5100, false, kKeep},
    {70000, 70000, nullptr, false, 0, false, kKeep},
    {70001, 70001, u"data\\images\\levels\\level_19\\images", false, 0, false, kKeep},
    {70002, 70002, u"data\\images\\levels\\level_19_2\\images2", false, 0, false, kKeep},
    {70005, 70005, u"data\\images\\objects\\Decorations\\morlan2\\kitai_1", false, 0, false, kKeep},
    {70006, 70006, u"data\\images\\objects\\Decorations\\morlan2\\kitai_2", false, 0, false, kKeep},
    {70007, 70007, u"data\\images\\objects\\Decorations\\VilageStuff\\barrel", false, 0, false, kKeep},
    {70008, 70008, u"data\\images\\objects\\Decorations\\VilageStuff\\venicle", false, 0, false, kKeep},
    {70009, 70009, u"data\\images\\objects\\Decorations\\VilageStuff\\\u0443\u0435\u0443", false, 0, false,
     kKeep},
    {70010, 70010, u"data\\images\\levels\\level_36\\table", false, 0, false, kKeep},
    {100000, 100000, nullptr, false, 0, false, kKeep},
};

// Rates for reveal and hold, divided by the step's dt in Update.
constexpr float kRevealRate = 1.5e-5f;
constexpr float kHoldRate = 4.5e-5f;
// Both the centre of the reveal fan and the point tree distances are measured from.
const FloatPoint kCentre{512.0f, 384.0f};
// The level-19 pictures' ellipse: 2560 x 0.243 by 1920 x 0.5 at full reveal.
constexpr float kFanHalfWidth = 622.08f;
constexpr float kFanHalfHeight = 960.0f;
// An eighth of a turn, so eight fan triangles close the ellipse.
constexpr float kFanStep = 0.7853982f;
// An asset name of a patch begins with "levels\level_".
constexpr int32_t kAssetPrefixLength = 13;

// A null result from the conversion becomes an empty string; the buffer is freed either way.
std::string Utf8(const std::u16string& wide)
{
    char* bytes = nullptr;
    strWideToUtf8(&bytes, wide.c_str());
    std::string out = bytes != nullptr ? bytes : "";
    memFree(bytes);
    return out;
}

// True only when the animation, its resource and at least one frame all exist.
bool HasFrames(const Handle<Animation>& animation)
{
    return animation.Get() != nullptr && animation->resource.Get() != nullptr &&
           animation->resource->FrameCount() > 0;
}

// The part of a name that came from a data file may not reach out of the game's folders.
bool Confined(const char* part, const char* what)
{
    if (fileIsConfinedName(part))
        return true;
    // Callers skip the load after a refusal, so the decoration keeps no picture from that name.
    appLog("Refused the %s of a decoration: %s", what, part);
    return false;
}

// A fallen or charred tree counts as dead and is a candidate for Restore during the reveal.
bool TreeAlive(const Tree& tree)
{
    return tree.standing && !tree.charred;
}
} // namespace

// The binary search needs kVariants ascending and without overlaps: it finds the first row whose
// last is not below the variant.
const DecorationVariant* FindDecorationVariant(int32_t variant)
{
    const auto* end = std::end(kVariants);
    const auto* row = std::lower_bound(std::begin(kVariants), end, variant,
                                       [](const DecorationVariant& r, int32_t v) { return r.last < v; });
    // A variant in a gap lands on the next row and is rejected; for 28 that is the row 30..31,
    // whose first is above 28.
    return row != end && row->first <= variant ? row : nullptr;
}

std::string DecorationImageName(int32_t variant)
{
    const DecorationVariant* row = FindDecorationVariant(variant);
    if (row == nullptr || row->prefix == nullptr)
        return std::string();
    // For a numbered row the offset from base is appended in decimal: variant 12 in the row 10..22
    // with base 10 gives stone_2, and 23 in the row with base 3 gives stone_20.
    std::u16string name = row->prefix;
    if (row->numbered)
        for (char c : std::to_string(variant - row->base))
            name.push_back(char16_t(c));
    return Utf8(name);
}

DecorationObject::DecorationObject(Handle<> screen, ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(screen, editorRecord, placement);
}

void DecorationObject::Init(Handle<> screen, ObjectEditor* kind, GameObjectEditor* placement)
{
    placementRecord = placement;
    editorRecord = kind;
    // Links the placement back to the kind it was created from.
    if (placement != nullptr)
        placement->prototype = kind;
    imageName.clear();
    fallback = ImageOrBlank(kFallbackImage);

    const int32_t variant = Variant();
    const DecorationVariant* row = FindDecorationVariant(variant);
    // The table's layer is applied before any level patch, which then overrides it with the
    // placement's own layer.
    if (row != nullptr && row->layer != DecorationVariant::kKeepLayer)
        layer = row->layer;
    imageName = DecorationImageName(variant);
    // Reveal-in starts hidden and reveal-out starts fully shown; Update moves them towards the
    // other end.
    if (variant == kRevealIn)
        reveal = hold = 0.0f;
    else if (variant == kRevealOut)
        reveal = hold = 1.0f;

    if (variant == kLevelPatchByRecord)
    {
        imageName.clear();
        LoadLevelPatch();
        // Without a placement record LoadLevelPatch does nothing and the layer stays as set above.
        if (placementRecord != nullptr)
            layer = placementRecord->layer;
    }
    else
    {
        if (variant == kLevelPatchByAsset && kind != nullptr)
        {
            // Short names leave an empty rest; the rest is the level's folder and the picture.
            const PoolString& asset = kind->assetName;
            // Cuts off the level prefix; the rest, once confined, is joined to the game's level
            // folder.
            const std::string rest =
                asset.Length() > kAssetPrefixLength ? asset.CStr() + kAssetPrefixLength : "";
            if (Confined(rest.c_str(), "asset name"))
                imageName = "data\\images\\levels\\level_" + rest;
        }
        if (!imageName.empty())
            LoadImage(imageName);
        // Variant 31 shares the sheep picture with 30 and differs only by being mirrored.
        if (variant == 31 && image.Get() != nullptr)
            image->mirrorX = 1;
        // Rows flagged for a shadow load the picture's name with _shadow appended, placed by
        // shadowPlacement.
        if (row != nullptr && row->shadow)
            shadow = MakeShadowObject((imageName + "_shadow").c_str(), shadowPlacement);
    }

    // The shadow follows the placement's position but can never be picked.
    shadowPlacement.pickable = false;
    if (placementRecord != nullptr)
    {
        shadowPlacement.x = placementRecord->x;
        shadowPlacement.y = placementRecord->y;
    }
    // The shadow sits on layer -2 and takes no hits; it is added to the screen only when that is a
    // GameScreen, and Detach removes it again.
    if (shadow.Get() != nullptr)
    {
        shadow->placementRecord = &shadowPlacement;
        shadow->layer = -2;
        shadow->hittable = false;
        if (auto* owner = dynamic_cast<GameScreen*>(screen.Get()))
            owner->AddObject(shadow);
    }
    // A level patch with frames already passed through Desynchronise in LoadLevelPatch and passes
    // a second time here.
    Desynchronise();
    altarChange = false;
    goalSent = false;
}

void DecorationObject::LoadImage(const std::string& name)
{
    // A picture unknown to GetAnimation is only logged, and image keeps whatever it held before.
    if (GetAnimation(PoolString(name.c_str())).Get() == nullptr)
    {
        appLogMissingFile("Decoration picture", name.c_str());
        return;
    }
    image = CreateNamedAnimation(PoolString(name.c_str()));
}

void DecorationObject::LoadGuarded(const std::string& name)
{
    // Any exception from the load is swallowed: the tolerated failure is forgotten and the
    // decoration is left without a picture.
    try
    {
        image = CreateNamedAnimation(PoolString(name.c_str()));
    }
    catch (...)
    {
        ForgetToleratedFailure();
        image = Handle<Animation>();
    }
}

void DecorationObject::LoadLevelPatch()
{
    // Runs only for patches named by the placement record, since it reads and writes that record.
    if (Variant() != kLevelPatchByRecord || placementRecord == nullptr)
        return;
    const Level* level = CurrentLevel();
    const int32_t number = level != nullptr ? level->levelNumber : 0;
    const char* source = placementRecord->srcPath.CStr();
    // The level number goes through PoolString::FromInt with width 2, and the placement's source
    // path is appended after the level folder.
    patchPath =
        std::string("data\\images\\levels\\level_") + PoolString::FromInt(number, 2).CStr() + "\\" + source;
    layer = placementRecord->layer;
    // A path equal to imageName is not loaded again; Init clears imageName first, so the first
    // call always loads.
    if (patchPath != imageName)
    {
        imageName = patchPath;
        if (Confined(source, "source path"))
            LoadGuarded(patchPath);
    }
    if (HasFrames(image))
    {
        const AnimationResource& resource = *image->resource.Get();
        // A 1365 by 768 picture, by its real size or its frame box, is moved to x = -171, which
        // puts its middle (-171 + 682.5 = 511.5) on kCentre.x.
        const bool wideByImage = resource.realWidth == 1365.0f && resource.realHeight == 768.0f;
        const bool wideByFrame = resource.box.width == 1365.0f && resource.box.height == 768.0f;
        if (wideByImage || wideByFrame)
        {
            placementRecord->x = -171;
            placementRecord->y = 0;
        }
        Desynchronise();
    }
    else
    {
        // A patch that failed to load or has no frames drops its picture, which makes Draw fall
        // back, and its placement is reset to kCentre.
        image = Handle<Animation>();
        placementRecord->x = 512;
        placementRecord->y = 384;
    }
}

void DecorationObject::Desynchronise()
{
    // Single-frame pictures are left alone, since there is nothing to offset.
    if (image.Get() == nullptr || image->resource.Get() == nullptr || image->resource->FrameCount() < 2)
        return;
    // Gives each copy a frame time between three quarters of and its full frame time and up to 4 s
    // of head start, so equal decorations do not animate in step.
    image->frameTime = RandomFloat(image->frameTime * 0.75f, image->frameTime);
    image->elapsed += RandomFloat(0.0f, 4.0f);
    // Records the current frame before UpdateFrame recomputes it from the new elapsed time.
    image->previousFrame = image->frame;
    image->UpdateFrame();
}

void DecorationObject::CollectRevealTargets()
{
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        GameObject* object = level->ObjectAt(i);
        const Handle<>& handle = level->objects.ItemAt(i);
        // revealTrees and revealDistances are filled in step, so index i of one belongs to index i
        // of the other.
        if (CastToTree(handle.Slot(), object).Slot() > 0)
        {
            const FloatPoint pivot = object->GetHotSpot();
            const float px = object->x + pivot.x;
            const float py = object->y + pivot.y;
            revealTrees.Append(handle);
            // The distance runs from kCentre to the tree's position plus its hot spot.
            revealDistances.Append(
                std::sqrt((kCentre.x - px) * (kCentre.x - px) + (kCentre.y - py) * (kCentre.y - py)));
        }
        // Keeps the first blizzard found; later ones are ignored.
        if (blizzard.Slot() <= 0 && CastToBlizzard(handle.Slot(), object).Slot() > 0)
            blizzard = handle;
    }
}

void DecorationObject::Detach(Handle<> screen)
{
    GameObject::Detach(screen);
    if (shadow.Get() == nullptr)
        return;
    if (auto* owner = dynamic_cast<GameScreen*>(screen.Get()))
        owner->RemoveObject(shadow);
}

void DecorationObject::UpdateBounds()
{
    // Bounds follow the fallback picture when there is no image.
    const Handle<Animation>& shown = image.Get() != nullptr ? image : fallback;
    if (placementRecord == nullptr)
        return;
    shadowPlacement.x = placementRecord->x;
    shadowPlacement.y = placementRecord->y;
    x = float(placementRecord->x);
    y = float(placementRecord->y);
    // Without frames the position still tracks the record but width and height keep their earlier
    // values.
    if (!HasFrames(shown))
        return;
    const FloatRect box = shown->resource->box;
    x += box.x;
    y += box.y;
    width = box.width;
    height = box.height;
}

void DecorationObject::Update(float dt)
{
    const int32_t variant = Variant();
    if (altarChange && variant == kRevealIn)
    {
        // A level without trees leaves the list empty, so the search runs again on every step.
        if (revealTrees.Count() == 0)
            CollectRevealTargets();
        // With dt of 0.01, reveal grows by 0.0015 per step and reaches 1 after about 667 steps;
        // the blizzard weakens as reveal grows.
        reveal = std::clamp(reveal + kRevealRate / dt, 0.0f, 1.0f);
        if (auto* storm = dynamic_cast<Blizzard*>(blizzard.Get()))
            storm->strength = std::clamp(1.0f - reveal, 0.0f, 1.0f);
        // hold only starts to grow once the reveal is complete.
        if (reveal >= 1.0f)
            hold = std::clamp(hold + kHoldRate / dt, 0.0f, 1.0f);
        bool allAlive = true;
        for (int32_t i = 0; i < revealTrees.Count(); ++i)
        {
            auto* tree = dynamic_cast<Tree*>(revealTrees.ItemAt(i).Get());
            // Live trees and handles that are no longer trees count as alive.
            if (tree == nullptr || TreeAlive(*tree))
                continue;
            allAlive = false;
            // The restoring radius grows from -300 at reveal 0, which reaches nothing, to 1200 at
            // full reveal; at reveal 0.5 it is 450.
            if (revealDistances.ItemAt(i) < reveal * 1500.0f - 300.0f)
                tree->Restore();
        }
        // allAlive was taken before this step's restores, so the goal comes at the earliest one
        // step after the last tree recovers, and goalSent keeps it to a single credit.
        if (allAlive && !goalSent && hold >= 1.0f)
        {
            goalSent = true;
            CreditLevelGoal(126, 1, Handle<>::FromIndex(ownHandle));
        }
    }
    if (altarChange && variant == kRevealOut)
    {
        // Reveal-out runs the other way: hold falls to 0 first, then reveal shrinks.
        hold = std::clamp(hold - kHoldRate / dt, 0.0f, 1.0f);
        if (hold <= 0.0f)
            reveal = std::clamp(reveal - kRevealRate / dt, 0.0f, 1.0f);
    }
    // The picture advances on every step, whatever the variant.
    if (image.Get() != nullptr)
        image->Advance(dt);
}

void DecorationObject::Draw(RenderQueue& queue)
{
    // Drawing uses the record's position, not the bounds, which UpdateBounds offsets by the frame
    // box.
    const FloatPoint at = placementRecord != nullptr
                              ? FloatPoint{float(placementRecord->x), float(placementRecord->y)}
                              : FloatPoint{x, y};
    const Color white{{255, 255, 255, 255}};
    if (image.Get() == nullptr)
    {
        if (fallback.Get() != nullptr)
            fallback->Draw(queue, at, white);
        return;
    }
    const int32_t variant = Variant();
    // Only the two reveal variants draw as a fan; every other picture is drawn plainly in white.
    if (variant != kRevealIn && variant != kRevealOut)
    {
        image->Draw(queue, at, white);
        return;
    }
    DrawRevealFan(queue);
}

void DecorationObject::DrawRevealFan(RenderQueue& queue)
{
    AnimationResource* resource = image->resource.Get();
    if (resource == nullptr)
        return;
    FloatRect texture;
    ImageTableRef sheet = resource->GetFrameTexture(texture);
    if (sheet.Get() == nullptr || sheet->width <= 0 || sheet->height <= 0)
        return;
    // The fan is an ellipse of half size 622.08 r by 960 r around kCentre, so at r = 0 all its
    // vertices meet at the centre.
    const float r = reveal;
    const float w = resource->realWidth;
    const float h = resource->realHeight;
    const float tw = float(sheet->width);
    const float th = float(sheet->height);
    const Color white{{255, 255, 255, 255}};
    // Rim vertices are fully transparent, so the picture fades from an opaque centre to nothing at
    // the ellipse edge.
    Color rim = white;
    rim.bytes[3] = 0;
    // Angle 0 points up and grows clockwise on screen; texture coordinates scale the screen offset
    // by the picture's size over 1365 by 768 and are normalised by the sheet size.
    auto rimVertex = [&](float a)
    {
        const float s = std::sin(a), c = std::cos(a);
        return RenderVertex{kCentre.x + kFanHalfWidth * r * s, kCentre.y - kFanHalfHeight * r * c, rim,
                            (w / 2.0f + kFanHalfWidth * r * (w / 1365.0f) * s) / tw,
                            (h / 2.0f - kFanHalfHeight * r * (h / 768.0f) * c) / th};
    };
    RenderVertex vertices[24];
    for (int32_t i = 0; i < 8; ++i)
    {
        const float a = float(i) * kFanStep;
        // The eighth triangle ends at angle 0 again, closing the fan.
        const float next = i == 7 ? 0.0f : float(i + 1) * kFanStep;
        vertices[3 * i] = RenderVertex{kCentre.x, kCentre.y, white, w / 2.0f / tw, h / 2.0f / th};
        vertices[3 * i + 1] = rimVertex(a);
        vertices[3 * i + 2] = rimVertex(next);
    }
    queue.SetTexture(sheet.Get());
    queue.AddTriangles(vertices, 24);
    // The blend preset is reset after the triangles are queued.
    queue.SetBlendPreset(nullptr);
}
} // namespace Game

Handle<Game::DecorationObject> CreateDecorationObject(const Handle<>& screen,
                                                      Game::ObjectEditor* editorRecord,
                                                      Game::GameObjectEditor* placement)
{
    // The screen handle reaches Init, which needs it to add the shadow object.
    return CreateObject<Game::DecorationObject>(screen, editorRecord, placement);
}
