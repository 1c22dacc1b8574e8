#pragma once

#include "core/PoolString.h"
#include "game/types/Editor.h"

#include <cstdint>
#include <optional>

namespace Game
{
// The palette groups under which prototypes are filed.
enum PaletteGroup : int8_t
{
    kNoGroup = -1,
    kBuildings,
    kQuestItems,
    kCharacters,
    kHiddenPaths,
    kSpecialPlaces,
    kDecorations,
    kRoads,
    kBridges,
    kObstacles,
    kPontoonCrossing,
    kVegetation,
    kVegetationV2,
    kParticles,
    kDecorationsSainds,
    kPatches,
    kNewGroup,
    kPaletteGroupCount
};

// The caption of a palette group (UTF-16).
const char16_t* PaletteGroupCaption(PaletteGroup group);

// One fixed row of the catalogue: the prototype's name, the get-or-create of its kind, its asset
// (null: the name itself), and the group and variant it is given (none: left as they are).
struct PrototypeRow
{
    const char* name;
    ObjectEditor* (*kind)(const PoolString& name);
    const char* asset;
    PaletteGroup group;
    std::optional<int32_t> variant;
};

// The fixed rows in catalogue order; the particle-file rows go before row kParticleRowsAt.
extern const PrototypeRow kPrototypeRows[];
extern const int32_t kPrototypeRowCount;
extern const int32_t kParticleRowsAt;

class WorkerEditor;
class DruidBearEditor;

// The get-or-create of kind C, as the rows call it.
template <class C> ObjectEditor* GetOrCreateKind(const PoolString& name)
{
    return C::GetOrCreate(name);
}
// The kinds whose get-or-create is a plain function.
template <> ObjectEditor* GetOrCreateKind<WorkerEditor>(const PoolString& name);
template <> ObjectEditor* GetOrCreateKind<DruidBearEditor>(const PoolString& name);

// Makes sure every prototype name is registered with an editor of its kind and gives it its asset,
// group and variant; one particle prototype for each ".pyro" file of the data directory tree.
void BuildPrototypeCatalogue();
} // namespace Game
