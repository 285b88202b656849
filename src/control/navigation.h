// Navigation keys: pan and zoom steps, crosshair moves, Home and the
// magnitude limit.
#pragma once

struct ViewState;

// The pan steps chosen from the field width before a key's own change.
struct PanSteps {
  float ra;   // hours
  float dec;  // degrees
};
PanSteps panStepsFor(float fieldWidth);

// PgUp/PgDn zoom by 2/3 and 1.5, the arrows pan by the steps (north up, RA
// growing to the left). Nothing is wrapped or limited here: the next plot
// corrects the view. `scanCode` is the second character of the key.
void panOrZoom(ViewState& v, char scanCode);

// One pixel in CURSOR mode, kept within 0..639 and 0..469. The caller hides
// and shows the crosshair around it.
void stepCrosshair(ViewState& v, char scanCode, int mapWidth, int mapHeight);
