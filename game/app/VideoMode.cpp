#include "game/app/VideoMode.h"

uint8_t WideScreenFlag = 0;
int32_t WideScreenOffset = 0;
