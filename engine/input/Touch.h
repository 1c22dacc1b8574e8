#pragma once

// Touch emulation with the mouse: mode 1 one touch, mode 2 one touch per held
// digit key. Touch ids run 1, 2, 3, ... and are never reused in a run.

void appTouchEmulate(int event, int lparam);
void appTouchDown(int key, int x, int y);
void appTouchMove(int key, int x, int y);
void appTouchUp(int key, int x, int y);
void appSendTouch(int message, int id, int pos);
void appResetTouches();
