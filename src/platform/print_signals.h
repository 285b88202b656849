// SIGTERM, SIGINT and SIGHUP held back while a print cleans up after itself.
#pragma once

// While one of these lives, the three signals only record that they came
// (a blocking call they interrupt fails with EINTR), so a print can stop lp,
// remove its temporary files and keep its job first. When it goes, the old
// handlers are restored and a signal that came is raised again: with the
// default handler it ends the program with the usual status for the signal.
// A signal that was ignored stays ignored. Not nested.
class SignalsHeldForPrint {
 public:
  SignalsHeldForPrint();
  ~SignalsHeldForPrint();
  SignalsHeldForPrint(const SignalsHeldForPrint&) = delete;
  SignalsHeldForPrint& operator=(const SignalsHeldForPrint&) = delete;

  // The signal that came while one lives, or 0 (also when none lives).
  static int caught();
};
