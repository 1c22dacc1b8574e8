#pragma once

// Runs until the window is gone. The frame function is called once per turn;
// a nonzero result closes the window.
void appRunMainLoop(int (*frame)());
