#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolWString.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationObject.h"
#include "game/types/Editor.h"

#include <cstdint>
#include <string>

namespace Game
{
// One row of the decorations' variant table: variants first..last share the image name built from
// the prefix, followed by (v - base) when numbered.
struct DecorationVariant
{
    int32_t first;
    int32_t last;
    const char16_t* prefix;
    bool numbered;
    int32_t base;
    bool shadow;
    // The draw layer the row gives; kKeepLayer leaves the object's own.
    int32_t layer;
    static constexpr int32_t kKeepLayer = -1000;
};

// The row of the variant, or none: such a decoration shows the fallback image.
const DecorationVariant* FindDecorationVariant(int32_t variant);
// The image name of a table variant as the file layer takes it (UTF-8); empty for none.
std::string DecorationImageName(int32_t variant);

// Static scenery from the decoration palette: one picture by the prototype's variant, some with a
// shadow object of their own; level patches from a level's image folder; and the two pictures of
// the level-19 reveal that the altar's cast unveils.
class DecorationObject : public GameObject
{
public:
    static constexpr int32_t kLevelPatchByAsset = 70000;
    static constexpr int32_t kRevealIn = 70001;
    static constexpr int32_t kRevealOut = 70002;
    static constexpr int32_t kLevelPatchByRecord = 100000;
    static constexpr const char* kFallbackImage = "data\\images\\objects\\tmp";

    DecorationObject(Handle<> screen, ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(Handle<> screen, ObjectEditor* editorRecord, GameObjectEditor* placement);
    // The picture of a variant-100000 patch, named by the level and the record's "srcpath".
    void LoadLevelPatch();
    // The level's trees with their distances from the screen centre, and its first storm.
    void CollectRevealTargets();

    void Detach(Handle<> screen) override;
    void UpdateBounds() override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    int32_t Variant() const { return editorRecord != nullptr ? editorRecord->variant : 0; }

    // Where the shadow object stands: always the decoration's record position.
    GameObjectEditor shadowPlacement;
    Handle<Animation> image;
    Handle<Animation> fallback;
    // UTF-8, as the file layer takes names.
    std::string imageName;
    Handle<AnimationObject> shadow;
    std::string patchPath;
    float reveal = 0.0f;
    // Set by the altar when a druid starts casting at it.
    bool altarChange = false;
    float hold = 0.0f;
    PoolArray<Handle<>> revealTrees{16};
    PoolArray<float> revealDistances{16};
    Handle<> blizzard;
    bool goalSent = false;

private:
    // Loads the named picture; a name the tables lack leaves none, with one log line.
    void LoadImage(const std::string& name);
    // A patch's picture, guarded: a refused or missing one leaves none.
    void LoadGuarded(const std::string& name);
    // Animated pictures do not all run in step.
    void Desynchronise();
    void DrawRevealFan(RenderQueue& queue);
};
} // namespace Game

Handle<Game::DecorationObject> CreateDecorationObject(const Handle<>& screen,
                                                      Game::ObjectEditor* editorRecord,
                                                      Game::GameObjectEditor* placement);
