#pragma once

#include "core/FixedArray.h"
#include "core/PoolString.h"
#include "game/presentation/Curve.h"

// The curves that objects share for their pop-ins, fades, shakes and falls.
extern Curve InfoIconShowScaleCurve;
extern Curve InfoIconHideScaleCurve;
extern Curve DialogOpenScaleCurve;
extern Curve DialogCloseScaleCurve;
extern Curve PopUpOpenScaleCurve;
extern Curve ShopOpenScaleCurve;
extern Curve ShopCloseScaleCurve;
extern Curve TimeStarScaleCurve;
extern Curve TimeStarTiltCurve;
extern Curve FloatTextShowScaleCurve;
extern Curve FloatTextHideScaleCurve;
extern Curve RoutePointFadeCurve;
extern Curve BuildingOverlayFadeCurve;
extern Curve BuildingBumpScaleCurve;
extern Curve SproutSwayAngleCurve;
extern Curve SproutPopScaleCurve;
extern Curve LightShakeCurve;
extern Curve StrongShakeCurve;
extern Curve TreeFallCurve;
extern Curve TreeFallFadeCurve;
extern Curve BoatWaveFadeCurve;
extern Curve BoatWaveSpreadCurve;
extern Curve BoatWaveScaleCurve;
extern Curve LightningFlashCurve;

// The translation key of each goal type's text; empty for types without one.
extern FixedArray<PoolString> GoalTextKeys;

constexpr int32_t kGoalTypeCount = 142;

// Each builder empties what an earlier call built, so building twice leaves
// the same content.
void BuildStartCurves();
void BuildGoalTextKeys();
// 142 empty keys in fresh storage.
void ResizeGoalTextKeys();
void ReleaseGoalTextKeys();

// A type outside the table throws the int 0.
PoolString& GetGoalTextKey(int32_t goalType);
