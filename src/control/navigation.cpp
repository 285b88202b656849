// Pan and zoom steps and crosshair moves.
#include "control/navigation.h"

#include "model/program.h"
#include "platform/key_codes.h"

// Applies one navigation key to the view in place and draws nothing. The pan step is chosen by
// tests that run from wide to narrow, each overriding the one before, so their order matters: a
// width of 90 passes only the first and gives 0.5 and 5, while 30 passes all three and ends with
// 0.1 and 1.
PanSteps panStepsFor(float fieldWidth) {
  PanSteps steps{1, 10};
  if (fieldWidth < 91) steps = {0.5f, 5};
  if (fieldWidth < 61) steps = {0.25f, 2.5f};
  if (fieldWidth < 31) steps = {0.1f, 1};
  return steps;
}

void panOrZoom(ViewState& v, char scanCode) {
  ViewState::Field& f = v.field;
  const PanSteps steps = panStepsFor(f.fieldWidth);
  switch (scanCode) {
    case kScanPgUp:
      // The two zoom keys undo each other apart from rounding: 120 becomes 80, and 1.5 times 80 is
      // 120 again.
      f.fieldWidth = 2 * f.fieldWidth / 3;
      break;
    case kScanPgDn:
      f.fieldWidth = 1.5f * f.fieldWidth;
      break;
    case kScanUp:
      f.centerDec = f.centerDec - steps.dec;
      break;
    case kScanDown:
      f.centerDec = f.centerDec + steps.dec;
      break;
    case kScanLeft:
      f.centerRa = f.centerRa - steps.ra;
      break;
    case kScanRight:
      f.centerRa = f.centerRa + steps.ra;
      break;
    default:
      break;
  }
}

void stepCrosshair(ViewState& v, char scanCode, int mapWidth, int mapHeight) {
  ViewState::Crosshair& c = v.cross;
  switch (scanCode) {
    case kScanUp:
      if (--c.crossY < 0) c.crossY = 0;
      break;
    case kScanDown:
      // With a map height of 470, a step down from 469 gives 470, which is set back to 469.
      if (++c.crossY > mapHeight - 1) c.crossY = static_cast<int16_t>(mapHeight - 1);
      break;
    case kScanLeft:
      if (--c.crossX < 0) c.crossX = 0;
      break;
    case kScanRight:
      if (++c.crossX > mapWidth - 1) c.crossX = static_cast<int16_t>(mapWidth - 1);
      break;
    default:
      break;
  }
}
