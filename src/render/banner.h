// The banner: title and description lines written over the chart.
#pragma once

struct Program;

// Written on the first chart and before the new-coordinates prompts.
void showBanner(Program& p);
