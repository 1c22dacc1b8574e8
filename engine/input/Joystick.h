#pragma once

// The joystick's first four buttons and two axes become key presses and
// releases that travel the keyboard's way.

// Chooses joystick 0 or 1; true when one was found.
bool appInitJoystick();
void appDisableJoystick();
// One polling step of the main loop.
void appPollJoystick();
// Deflections are positions minus the half range; keys pressed and released
// as the axis crosses its dead band.
void appJoystickAxis(int previous, int current, int negativeKey, int positiveKey);
