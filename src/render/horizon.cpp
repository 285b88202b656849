// drawHorizon: not built yet; the key does nothing.
#include "render/horizon.h"

void drawHorizon(Program&) {}
