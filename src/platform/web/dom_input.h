// Browser input events turned into host events: the one place where DOM key
// names and left-button presses become DOS key strings and screen pixels.
// Plain C++, so it is built and tested natively as well as in the web host.
#pragma once

#include <string>

#include "platform/host.h"

// What the page saw: a keydown (KeyboardEvent.key and the modifiers) or a
// mousedown on the canvas (the button, the position within the canvas and
// the canvas's size, both in CSS pixels).
struct DomInput {
  enum class Kind { KeyDown, MouseDown };
  Kind kind = Kind::KeyDown;
  std::string key;  // KeyboardEvent.key: "a", "F5", "ArrowUp", " ", ...
  bool alt = false, ctrl = false, meta = false;
  int button = 0;  // MouseEvent.button: 0 is the left button
  double x = 0, y = 0;
  double cssWidth = 0, cssHeight = 0;
};

struct DomTranslation {
  HostEvent event;       // Kind::None when the program has no use for it
  bool claimed = false;  // the page should cancel the browser's own action
};

// F1-F10 (with Alt: Alt-F1...), Enter, Esc, Backspace, Tab, the arrows, Home,
// PgUp, PgDn and Del become their DOS key strings; a printable character
// (keypad digits included) becomes its code page 437 byte. Keys held with
// Ctrl or Meta are left to the browser (its shortcuts keep working), except
// Ctrl+Alt, which some systems report for AltGr characters. A left-button
// press becomes a press at the screen pixel under it, whatever the canvas's
// scale. Everything else is not claimed, so the browser handles it.
DomTranslation translateDomInput(const DomInput& input);
