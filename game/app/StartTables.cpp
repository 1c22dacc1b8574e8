/*
 * Builds the shared animation curves and the table from goal type to translation key. Each curve
 * is cleared and then refilled from an inline list of keys, so calling BuildStartCurves again
 * gives the same curves. The goal table is a fixed array of kGoalTypeCount pooled strings.
 * ResizeGoalTextKeys releases the array and constructs empty strings in new storage.
 * BuildGoalTextKeys then writes the listed types by index through GetGoalTextKey, and the types
 * that are not listed stay empty.
 */
#include "game/app/StartTables.h"

#include <initializer_list>
#include <new>

Curve InfoIconShowScaleCurve;
Curve InfoIconHideScaleCurve;
Curve DialogOpenScaleCurve;
Curve DialogCloseScaleCurve;
Curve PopUpOpenScaleCurve;
Curve ShopOpenScaleCurve;
Curve ShopCloseScaleCurve;
Curve TimeStarScaleCurve;
Curve TimeStarTiltCurve;
Curve FloatTextShowScaleCurve;
Curve FloatTextHideScaleCurve;
Curve RoutePointFadeCurve;
Curve BuildingOverlayFadeCurve;
Curve BuildingBumpScaleCurve;
Curve SproutSwayAngleCurve;
Curve SproutPopScaleCurve;
Curve LightShakeCurve;
Curve StrongShakeCurve;
Curve TreeFallCurve;
Curve TreeFallFadeCurve;
Curve BoatWaveFadeCurve;
Curve BoatWaveSpreadCurve;
Curve BoatWaveScaleCurve;
Curve LightningFlashCurve;

FixedArray<PoolString> GoalTextKeys;

namespace
{
// One curve key as it is written in a list: the value, the time at which the value is reached, and
// a mode passed on to AddKey.
struct Key
{
    float value;
    float time;
    // An entry that gives only value and time gets mode -1. Some entries below give 3 or 4
    // instead.
    int32_t mode = -1;
};

// The curve is cleared first so that repeated builds do not pile up keys. Keys are added in list
// order, and every list below has rising times.
void Build(Curve& curve, std::initializer_list<Key> keys)
{
    curve.Clear();
    for (const Key& k : keys)
        curve.AddKey(k.value, k.time, k.mode);
}

// Types without a text are left out and stay empty.
struct GoalKey
{
    // Used as the index into GoalTextKeys, so it must lie below kGoalTypeCount, which is 142.
    int32_t type;
    const char* key;
};

// Sorted by type and with no repeated type, but with gaps: types 73, 74, 91 and 104 are absent and
// keep an empty key. The last entry, type 141, fills the last of the 142 slots.
constexpr GoalKey kGoalKeys[] = {
    {0, "wood goal"},
    {1, "water goal"},
    {2, "stone goal"},
    {3, "silver goal"},
    {4, "food goal"},
    {5, "bridge goal"},
    {6, "long bridge goal"},
    {7, "stair goal"},
    {8, "deck goal"},
    {9, "road woods goal"},
    {10, "tree goal"},
    {11, "light fire goal"},
    {12, "quest chest goal"},
    {13, "upgrade main building goal"},
    {14, "build house1 goal"},
    {15, "build house2 goal"},
    {16, "build house3 goal"},
    {17, "build house4 goal"},
    {18, "build house5 goal"},
    {19, "build house6 goal"},
    {20, "build foodfactory1 goal"},
    {21, "build woodfactory1 goal"},
    {22, "build stonefactory1 goal"},
    {23, "build foodfactory2 goal"},
    {24, "build woodfactory2 goal"},
    {25, "build stonefactory2 goal"},
    {26, "destroy house1 goal"},
    {27, "destroy house2 goal"},
    {28, "destroy house3 goal"},
    {29, "destroy house4 goal"},
    {30, "destroy house5 goal"},
    {31, "destroy house6 goal"},
    {32, "destroy foodfactory1 goal"},
    {33, "destroy woodfactory1 goal"},
    {34, "destroy stonefactory1 goal"},
    {35, "destroy foodfactory2 goal"},
    {36, "destroy woodfactory2 goal"},
    {37, "destroy stonefactory2 goal"},
    {38, "restore settlement goal"},
    {39, "upgrade house11 goal"},
    {40, "upgrade house21 goal"},
    {41, "upgrade house31 goal"},
    {42, "upgrade house41 goal"},
    {43, "upgrade house51 goal"},
    {44, "upgrade house61 goal"},
    {45, "upgrade house12 goal"},
    {46, "upgrade house22 goal"},
    {47, "upgrade house32 goal"},
    {48, "upgrade house42 goal"},
    {49, "upgrade house52 goal"},
    {50, "upgrade house62 goal"},
    {51, "repair fences goal info"},
    {52, "find flowers goal info"},
    {53, "find secret path goal info"},
    {54, "build druid hut goal info"},
    {55, "activate totem goal info"},
    {56, "find gate key goal info"},
    {57, "open tutorial end gate goal info"},
    {58, "find right path goal info"},
    {59, "restore wheat field goal info"},
    {60, "repair shuttle goal info"},
    {61, "drive away bear goal info"},
    {62, "collect acorns goal info"},
    {63, "restore trees goal info"},
    {64, "pontoon goal info"},
    {65, "collect crate boxes goal info"},
    {66, "repair stone pillar goal info"},
    {67, "drive away spider goal info"},
    {68, "bring chest back goal info"},
    {69, "collect cole goal info"},
    {70, "build ship goal info"},
    {71, "build snowman goal info"},
    {72, "remove spider nest goal info"},
    {75, "talk good shaman"},
    {76, "talk evil shaman"},
    {77, "talk elder"},
    {78, "talk trader"},
    {79, "rpair thatched hut"},
    {80, "tree put out"},
    {81, "repair boat station goal info"},
    {82, "head falls task"},
    {83, "collect statue fragments goal info"},
    {84, "repair statue goal info"},
    {85, "first talk azteck"},
    {86, "second tallk azteck"},
    {87, "Damb goal info"},
    {88, "remove web goal info"},
    {89, "Choke a fire"},
    {90, "Repair Building Elder Goal Info"},
    {92, "Repair Wagon Goal Info"},
    {93, "build Garden goal"},
    {94, "destroy Garden goal"},
    {95, "collect toxic plants"},
    {96, "collect cool tree"},
    {97, "cure azteck ill"},
    {98, "cooking grass"},
    {99, "repear parsing ship"},
    {100, "collect map"},
    {101, "kick away trol"},
    {102, "chath_maximum_fishing"},
    {103, "find_input_in_holl"},
    {105, "open cocoon"},
    {106, "watering_humans"},
    {107, "kill trol"},
    {108, "talk_greebnik"},
    {109, "grow_greeb"},
    {110, "bonus 0 goal"},
    {111, "bonus 1 goal"},
    {112, "find stone kings"},
    {113, "study gate"},
    {114, "find stone"},
    {115, "insert stone"},
    {116, "find child boy"},
    {117, "find shit"},
    {118, "find druid"},
    {119, "find tamohawk"},
    {120, "find mine"},
    {121, "grow leaves"},
    {122, "study totem"},
    {123, "talk azteck find child"},
    {124, "talk child find tamohawk"},
    {125, "talk red beard"},
    {126, "cast altar in 19 lvl"},
    {127, "fire decor Put Out"},
    {128, "sail away"},
    {129, "resource to fill"},
    {130, "pipe breakage"},
    {131, "clean field"},
    {132, "repair big bridge 1"},
    {133, "repair big bridge 2"},
    {134, "repair big bridge 3"},
    {135, "repair chine hous"},
    {136, "repair ship"},
    {137, "remove ice floe"},
    {138, "repair statue2"},
    {139, "talk chinese 01"},
    {140, "_zagluhka"},
    {141, "take pitcher"},
};
} // namespace

// Most curves run from time 0 to 1. BuildingBumpScaleCurve ends at 0.125, both shake curves end at
// 0.5, and TreeFallFadeCurve starts at 0.75.
void BuildStartCurves()
{
    // The two info-icon curves overshoot in opposite order before settling at 1.0. Show peaks at
    // 1.25 at time 0.4 and then dips to 0.9. Hide dips to 0.9 first and then peaks.
    Build(InfoIconShowScaleCurve, {{0.25f, 0.0f}, {1.25f, 0.4f}, {0.9f, 0.7f}, {1.0f, 1.0f}});
    Build(InfoIconHideScaleCurve, {{0.25f, 0.0f}, {0.9f, 0.3f}, {1.25f, 0.6f}, {1.0f, 1.0f}});
    Build(DialogOpenScaleCurve, {{0.75f, 0.0f}, {1.0f, 1.0f}});
    Build(DialogCloseScaleCurve, {{1.25f, 0.0f}, {1.0f, 1.0f}});
    Build(PopUpOpenScaleCurve, {{0.75f, 0.0f}, {1.025f, 0.5f}, {0.99f, 0.75f}, {1.0f, 1.0f}});
    Build(ShopOpenScaleCurve, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    Build(ShopCloseScaleCurve, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    Build(TimeStarScaleCurve, {{0.25f, 0.0f}, {0.9f, 0.3f}, {1.5f, 0.6f}, {1.0f, 1.0f}});
    Build(TimeStarTiltCurve, {{0.05f, 0.0f}, {0.0f, 1.0f}});
    Build(FloatTextShowScaleCurve, {{0.5f, 0.0f}, {1.0f, 1.0f}});
    Build(FloatTextHideScaleCurve, {{1.1f, 0.0f}, {1.0f, 1.0f}});
    // The value fades in over the first tenth of the time, holds at 1.0 from 0.1 to 0.9, and fades
    // out over the last tenth.
    Build(RoutePointFadeCurve, {{0.0f, 0.0f}, {1.0f, 0.1f}, {1.0f, 0.9f}, {0.0f, 1.0f}});
    Build(BuildingOverlayFadeCurve, {{0.0f, 0.0f}, {0.125f, 0.25f}, {0.75f, 0.5f}, {1.0f, 1.0f}});
    // A short bump: the scale goes up to 1.05 at 0.075 and is back at 1.0 by 0.125.
    Build(BuildingBumpScaleCurve, {{1.0f, 0.0f}, {1.05f, 0.075f}, {1.0f, 0.125f}});
    Build(SproutSwayAngleCurve, {{0.0f, 0.0f}, {0.0f, 0.3f}, {0.05f, 0.6f}, {-0.025f, 0.9f}, {0.0f, 1.0f}});
    // The peak and the last key are given mode 4 instead of the default -1. The effect of the mode
    // is left to Curve::AddKey.
    Build(SproutPopScaleCurve, {{0.0f, 0.0f}, {1.25f, 0.3f, 4}, {0.9f, 0.7f}, {1.0f, 1.0f, 4}});
    // The sign alternates while the amplitude halves, from ±0.5 to ±0.25, and the value is back at
    // 0 at time 0.5. StrongShakeCurve below has twice every value.
    Build(LightShakeCurve,
          {{0.0f, 0.0f}, {0.5f, 0.1f}, {-0.5f, 0.2f}, {0.25f, 0.3f}, {-0.25f, 0.4f}, {0.0f, 0.5f}});
    Build(StrongShakeCurve, {{0.0f, 0.0f}, {1.0f, 0.1f}, {-1.0f, 0.2f}, {0.5f, 0.3f}, {-0.5f, 0.4f}, {0.0f, 0.5f}});
    // The single rising key uses mode 3. Every other curve uses only -1 or 4.
    Build(TreeFallCurve, {{0.0f, 0.0f}, {1.0f, 1.0f, 3}});
    // The first key is at 0.75, so the drop from 1.0 to 0.0 is listed only for the last quarter of
    // the time.
    Build(TreeFallFadeCurve, {{1.0f, 0.75f}, {0.0f, 1.0f, 4}});
    Build(BoatWaveFadeCurve, {{0.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 1.0f}});
    Build(BoatWaveSpreadCurve, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    Build(BoatWaveScaleCurve, {{0.5f, 0.0f}, {1.25f, 1.0f}});
    // The flash peaks at 1.0 at time 0.1, drops to 0.25, flickers back up to 0.4 at 0.65, and is
    // out by 1.0.
    Build(LightningFlashCurve, {{0.0f, 0.0f}, {1.0f, 0.1f}, {0.25f, 0.5f}, {0.4f, 0.65f}, {0.0f, 1.0f}});
}

void ReleaseGoalTextKeys()
{
    // This leaves the table empty. A resize or build must follow before GetGoalTextKey can reach a
    // slot.
    GoalTextKeys.Clear();
}

void ResizeGoalTextKeys()
{
    // The old entries are released first, so Allocate hands out fresh storage for all 142 entries.
    ReleaseGoalTextKeys();
    // Allocate gives raw storage, so each entry is constructed in place as an empty pooled string.
    PoolString* entries = GoalTextKeys.Allocate(kGoalTypeCount);
    for (int32_t i = 0; i < kGoalTypeCount; ++i)
        ::new (static_cast<void*>(entries + i)) PoolString("");
    // The count is set only after all 142 strings exist, so the array never counts an entry that
    // has not been constructed.
    GoalTextKeys.SetCount(kGoalTypeCount);
}

void BuildGoalTextKeys()
{
    // Resizing first means a type that is absent from kGoalKeys reads as empty after a rebuild
    // instead of keeping an older key.
    ResizeGoalTextKeys();
    for (const GoalKey& k : kGoalKeys)
        GetGoalTextKey(k.type) = PoolString(k.key);
}

PoolString& GetGoalTextKey(int32_t goalType)
{
    // Returned by reference, so BuildGoalTextKeys can assign the slot directly.
    return GoalTextKeys.At(goalType);
}
