// The command loop's two key tables, as data: each row names a key, when it
// applies and the action it starts. The first row that matches wins.
#pragma once

#include <span>

#include "model/next.h"

struct Program;

// An action gets the key's character (the single character, or the scan
// code of an extended key) and names where the program continues.
using KeyAction = Next (*)(Program&, char key);

// The condition of a row that applies in every mode.
inline bool always(const Program&) { return true; }

struct SingleKeyBinding {
  char key;  // compared after a-z are made capitals
  KeyAction action;
  // When the row applies; the time keys exist only with an observer.
  bool (*applies)(const Program&) = always;
};

struct ExtendedKeyBinding {
  char scanCode;  // compared exactly as received: Alt keys give lower case
  bool (*applies)(const Program&);
  KeyAction action;
};

std::span<const SingleKeyBinding> singleKeyTable();
std::span<const ExtendedKeyBinding> extendedKeyTable();
