// The observer's horizon on a vector chart: skyAbove is horizontalOf turned
// back, at the horizon and above it, for places north, south and on the
// equator.
#include "output/vector/chart_observer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/horizontal.h"
#include "model/program.h"

namespace {

TEST(ChartObserver, SkyAboveUndoesHorizontalOf) {
  for (const double latitude : {52.5, -33.87, 0.0, 89.0}) {
    for (const double last : {0.0, 5.5, 18.25}) {
      Observer o;
      o.present = true;
      o.place.latitude = latitude;
      o.lastHours = last;
      for (const double azimuth : {0.0, 45.0, 90.0, 200.0, 270.0}) {
        for (const double altitude : {0.0, 4.0, 30.0}) {
          double ra = 0, dec = 0;
          skyAbove(o, azimuth, altitude, ra, dec);
          const HorizontalPlace h = horizontalOf(ra / static_cast<double>(kHoursToRadians),
                                                 dec * 180 / M_PI, last, latitude);
          const std::string where = std::to_string(latitude) + " " + std::to_string(last) + " " +
                                    std::to_string(azimuth) + " " + std::to_string(altitude);
          EXPECT_NEAR(h.altitude, altitude, 1e-6) << where;
          EXPECT_NEAR(std::remainder(h.azimuth - azimuth, 360.0), 0, 1e-5) << where;
        }
      }
    }
  }
}

}  // namespace
