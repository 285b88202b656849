// Printing the chart as a PCL raster job.
#pragma once

struct Program;

// P: the screen whitened, saved as one bit plane, turned into a PCL raster
// job and sent to the printer; the chart is restored afterwards.
void printChart(Program& p);
