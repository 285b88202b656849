// The independent ephemeris for the sky tests: astronomy-engine's places for
// the instants and places of a request, as JSON on standard output.
//
// Request (JSON file named by the first argument):
//   { "cases": [ { "unix": seconds, "deltaT": TT-UT seconds, "lat": deg, "lon": deg,
//                  "points": [[raHours, decDeg], ...], "stars": [[raHours, decDeg], ...] } ],
//     "eclipse": { "after": unix seconds, "lat": deg, "lon": deg } }
// Answer: per case the local apparent sidereal time (hours), the apparent
// places of the date (RA hours, DEC degrees) of the Sun and planets
// (geocentric) and the Moon (topocentric), the J2000 stars turned to the
// true equator and equinox of the date, and the altitude and azimuth of each
// point; and the peak of the first local solar eclipse after "after".
import { readFileSync } from 'node:fs';
import * as A from 'astronomy-engine';

const request = JSON.parse(readFileSync(process.argv[2], 'utf8'));
const bodies = ['Sun', 'Moon', 'Mercury', 'Venus', 'Mars', 'Jupiter', 'Saturn', 'Uranus', 'Neptune'];

function ofDate(vector, time) {
  const eq = A.EquatorFromVector(A.RotateVector(A.Rotation_EQJ_EQD(time), vector));
  return { ra: eq.ra, dec: eq.dec };
}

const cases = request.cases.map((c) => {
  // The same TT for the same instant: the check is of the ephemerides, not of
  // two guesses of the Earth's rotation in 2100.
  A.SetDeltaTFunction(() => c.deltaT);
  const time = A.MakeTime(new Date(c.unix * 1000));
  const observer = new A.Observer(c.lat, c.lon, 0);
  const places = {};
  for (const name of bodies) {
    if (name === 'Moon') {
      const eq = A.Equator(A.Body.Moon, time, observer, true, true);
      places[name] = { ra: eq.ra, dec: eq.dec };
    } else {
      places[name] = ofDate(A.GeoVector(A.Body[name], time, true), time);
    }
  }
  let last = A.SiderealTime(time) + c.lon / 15;
  last = ((last % 24) + 24) % 24;
  const rotation = A.Rotation_EQJ_EQD(time);
  const stars = (c.stars || []).map(([ra, dec]) => {
    const v = A.VectorFromSphere(new A.Spherical(dec, ra * 15, 1), time);
    const eq = A.EquatorFromVector(A.RotateVector(rotation, v));
    return { ra: eq.ra, dec: eq.dec };
  });
  const horizontal = (c.points || []).map(([ra, dec]) => {
    const h = A.Horizon(time, observer, ra, dec, null);
    return { alt: h.altitude, az: h.azimuth };
  });
  return { last, places, stars, horizontal };
});

let eclipse = null;
if (request.eclipse) {
  A.SetDeltaTFunction(A.DeltaT_EspenakMeeus);
  const e = request.eclipse;
  const info = A.SearchLocalSolarEclipse(A.MakeTime(new Date(e.after * 1000)),
                                         new A.Observer(e.lat, e.lon, 0));
  eclipse = { kind: info.kind, peakUnix: info.peak.time.date.getTime() / 1000 };
}
process.stdout.write(JSON.stringify({ cases, eclipse }) + '\n');
