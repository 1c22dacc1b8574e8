#pragma once
// The fixed-step frame: whole 17 ms steps of 0.017 s, at most ten per frame, then one drawing.

#include <cstdint>

// Set only by the quit screen; the frame then asks the engine to close the window.
extern uint8_t QuitFlag;
// Set by the first update step; frames draw only once it is set.
extern uint8_t RedrawFlag;
// Engine time in milliseconds up to which steps have been consumed.
extern int64_t LastStepTime;

// The clock the steps and the double-click test read: the engine's 64-bit milliseconds (a test may
// put its own in).
extern int64_t (*GameClockMs)();

constexpr int64_t kStepMs = 17;
constexpr float kStepSeconds = 0.017f;
constexpr int32_t kMaxStepsPerFrame = 10;

// Counts the steps due at the time and moves LastStepTime on; a clock that seems to have gone
// back gives none.
int32_t CountFixedSteps(int64_t now);
// The update part of a frame: the due steps, each followed by the sweep of finished channels.
void RunFixedSteps();
// One frame: the pending video mode, the steps, the drawing; 1 once the quit flag is set.
int32_t RunGameFrame();
