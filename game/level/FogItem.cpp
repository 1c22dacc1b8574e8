#include "game/level/FogItem.h"
