// printChart: not built yet; the key does nothing.
#include "output/print_chart.h"

void printChart(Program&) {}
