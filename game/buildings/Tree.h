#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/SoundResource.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// What a tree kind is made of, by the kind's variant.
struct TreeKind
{
    // Folder under the trees' image folder; none for the kinds without pictures.
    const char* folder = nullptr;
    // The sand trees lie under another folder.
    bool sands = false;
    // 1 two swaying crowns, 2 and 3 sheared palms, 4 no sway.
    int32_t crownKind = 1;
    bool shadow = false;
    bool crown1 = false;
    bool crown2 = false;
    bool trunk = false;
    // Charred layers: shadow, trunk, crown 1, crown 2.
    bool burntShadow = false;
    bool burntTrunk = false;
    bool burntCrown1 = false;
    bool burntCrown2 = false;
    // The particle records' folder under "Objects\" ("burn", "smoke" and "burn_plus" in it).
    const char* particles = nullptr;
    bool fireDecoration = false;

    bool Burnable() const { return particles != nullptr || fireDecoration; }
    static TreeKind ForVariant(int32_t variant);
};

// A tree: chopped for wood, it shakes, falls and vanishes; burnable kinds catch fire from burning
// neighbours and are put out with water; felled and charred trees grow back when restored.
class Tree : public MapObject
{
public:
    Tree(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    void SetBurning(bool on, int32_t variant);
    // Brings a felled or a charred tree back; nothing for any other.
    void Restore();
    void OnWorkStarted(Handle<> task);
    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);

    bool IsFireDecoration(int32_t variant = -1) const;
    // The balance row of the key is the tree's.
    bool RowIs(const char* key) const;

    // The shake of the crowns after an axe blow, the palms' sway, the fall and the regrowth.
    static float Shake1(float t);
    static float Shake2(float t);
    static float FallFade(float t);
    static float FallAngle(float t);
    static float GrowthScale(float t);
    static float GrowthWobble(float t);

    // Follows the placement record; the shadows stand on it.
    GameObjectEditor shadowAnchor;
    Handle<AnimationObject> shadow;
    Handle<Animation> crown1;
    Handle<Animation> crown2;
    Handle<Animation> trunk;
    float swayClock = 0.0f;
    // Seconds since the last axe blow.
    float hitClock = 100.0f;
    // 0 not falling; the fall runs from 0.0001 to 1.
    float fallProgress = 0.0f;
    SoundRef fallSound;
    bool standing = true;
    bool regrowing = false;
    // Opacity and, while growing back, size: 1 the full tree, 0 gone.
    float growth = 1.0f;
    float regrowthDelay = 0.0f;
    float regrowthSpeed = 1.0f;
    SoundRef growSound;
    int32_t crownKind = 1;
    bool burning = false;
    Handle<AnimationObject> burningShadow;
    Handle<Animation> burningTrunk;
    Handle<Animation> burningCrown1;
    Handle<Animation> burningCrown2;
    Handle<ParticlesObject> flames;
    Handle<ParticlesObject> smoke;
    // The growing pass draws the charred layers.
    bool burningLook = false;
    bool prewarmFlames = false;
    // The base point (middle of the bottom edge): fire spreads from and to it.
    FloatPoint centre{};
    // Seconds of heat received from burning neighbours.
    float heat = 0.0f;
    // Set while and after the tree is chopped; cleared when it has grown back.
    bool workFlag = false;
    bool afterWateringSmoke = false;
    float smokeClock = 0.0f;
    // The tree has burnt (charred look).
    bool charred = false;
    float coolingTimer = 2.0f;
    float coolingTime = 2.0f;
    float lastHeat = 0.0f;
    // Mix of the charred look over the normal look.
    float charring = 0.0f;
    bool unburnable = true;
    Handle<ParticlesObject> flamesPlus;
    // A felled tree no longer covers build places.
    bool present = true;
    TreeKind kind;
    const char* rowKey = "tree";

private:
    void SetRowKey(const char* key);
    void DrawGrowing(RenderQueue& queue);
    void DrawLayers(RenderQueue& queue, bool growingPass);
    FloatPoint Pivot() const;
};
} // namespace Game

Handle<Game::Tree> CreateTree(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);

// A second counted handle when the object is of the class, else the empty handle.
Handle<Game::Tree> CastToTree(int32_t slot, __BaseClass__* object);
