// Catching the three terminating signals for the length of a print.
#include "platform/print_signals.h"

#include <signal.h>

namespace {

// Written by the handler and read by ordinary code, hence volatile sig_atomic_t; 0 means no signal
// came.
volatile sig_atomic_t caughtSignal = 0;

#ifndef __EMSCRIPTEN__
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction oldActions[3];
bool installed[3] = {false, false, false};

// The first signal wins: SIGINT followed by SIGTERM leaves SIGINT to be raised again.
void record(int signal) {
  if (caughtSignal == 0) caughtSignal = signal;
}
#endif

}  // namespace

SignalsHeldForPrint::SignalsHeldForPrint() {
  caughtSignal = 0;
#ifndef __EMSCRIPTEN__
  struct sigaction action {};
  action.sa_handler = record;
  sigemptyset(&action.sa_mask);
  // All three are blocked while record runs, so none interrupts it between test and store.
  for (const int s : kSignals) sigaddset(&action.sa_mask, s);
  action.sa_flags = 0;  // no SA_RESTART: a wait the signal interrupts ends
  for (int i = 0; i < 3; ++i) {
    struct sigaction old {};
    installed[i] = false;
    // Looked up before replacing anything, so an ignored signal is not caught even briefly.
    if (::sigaction(kSignals[i], nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    installed[i] = ::sigaction(kSignals[i], &action, &oldActions[i]) == 0;
  }
#endif
}

SignalsHeldForPrint::~SignalsHeldForPrint() {
#ifndef __EMSCRIPTEN__
  for (int i = 0; i < 3; ++i) {
    if (installed[i]) ::sigaction(kSignals[i], &oldActions[i], nullptr);
    installed[i] = false;
  }
  // Copied and cleared before the raise, which may not return.
  const int signal = caughtSignal;
  caughtSignal = 0;
  if (signal != 0) {
    // Raised while blocked, the signal would only stay pending.
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    ::sigprocmask(SIG_UNBLOCK, &one, nullptr);
    ::raise(signal);
  }
#endif
}

int SignalsHeldForPrint::caught() { return caughtSignal; }
