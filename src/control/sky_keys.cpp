// The zenith view and the time keys.
#include "control/sky_keys.h"

#include <string>

#include "chart/status_line.h"
#include "model/program.h"
#include "sky/here_and_now.h"

namespace {

// At 180 degrees the circle runs off the top and bottom of the map; at 250
// it lies wholly on it, N and S included.
constexpr float kZenithWidth = 250;
constexpr double kHour = 3600, kDay = 86400;

Next showTime(Program& p, const Instant& t) {
  if (!setSkyTime(p, t)) {
    showWarning(p, std::string("The sky can be shown from ") + kComputableRange + " only");
    return Next::CommandLoop;
  }
  setZenithView(p);
  return Next::ReplotChart;
}

Next stepTime(Program& p, double seconds) {
  Instant t = p.observer.time;
  t.unixSeconds += seconds;
  return showTime(p, t);
}

}  // namespace

void setZenithView(Program& p) {
  ViewState::Field& f = p.view.field;
  f.centerRa = static_cast<float>(p.observer.lastHours);
  if (f.centerRa >= 24) f.centerRa = 0;
  f.centerDec = static_cast<float>(p.observer.place.latitude);
  f.fieldWidth = kZenithWidth;
  f.homeRa = f.centerRa;
  f.homeDec = f.centerDec;
  f.homeWidth = f.fieldWidth;
  p.view.pending.zenithPending = 1;
}

Next zenithHomeKey(Program& p, char) {
  setZenithView(p);
  return Next::ReplotChart;
}

Next hourLaterKey(Program& p, char) { return stepTime(p, kHour); }
Next hourEarlierKey(Program& p, char) { return stepTime(p, -kHour); }
Next dayLaterKey(Program& p, char) { return stepTime(p, kDay); }
Next dayEarlierKey(Program& p, char) { return stepTime(p, -kDay); }

Next backToStartKey(Program& p, char) {
  return showTime(p, p.observer.fixedStart ? p.observer.start : clockNow());
}
