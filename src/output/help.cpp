// showHelp: not built yet; the key replots.
#include "output/help.h"

void showHelp(Program&) {}
