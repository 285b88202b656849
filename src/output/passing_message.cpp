// PassingMessage: the status row's message, and the screen restored after it.
#include "output/passing_message.h"

#include "chart/status_line.h"
#include "model/program.h"

PassingMessage::PassingMessage(Program& p)
    : p_(p), before_(p.screen.pixels()), text_(p.screen.textState()) {}

PassingMessage::~PassingMessage() {
  // With no message shown, anything drawn since construction stays.
  if (!shown_) return;
  p_.screen.restorePixels(before_);
  p_.screen.restoreTextState(text_);
  p_.host.refresh(p_.screen);
}

// A repeated call replaces the message; the saved screen remains the one from construction.
void PassingMessage::show(std::string_view text, int colour) {
  clearMessageArea(p_);
  p_.screen.setTextColor(colour);
  p_.screen.printText(text);
  // Shown at once, since the caller may next block in a print command.
  p_.host.refresh(p_.screen);
  shown_ = true;
}
