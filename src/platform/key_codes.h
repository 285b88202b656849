// DOS key strings: a typed character is itself; an extended key is NUL
// followed by its scan code as a character.
#pragma once

#include <string>

inline constexpr char kKeyEnter = 13;
inline constexpr char kKeyEsc = 27;
inline constexpr char kKeyBackspace = 8;
inline constexpr char kKeyTab = 9;

// Scan codes of the extended keys the program uses.
inline constexpr char kScanF1 = 59;  // F1..F10 are 59..68
inline constexpr char kScanF10 = 68;
inline constexpr char kScanHome = 71;
inline constexpr char kScanUp = 72;
inline constexpr char kScanPgUp = 73;
inline constexpr char kScanLeft = 75;
inline constexpr char kScanRight = 77;
inline constexpr char kScanDown = 80;
inline constexpr char kScanPgDn = 81;
inline constexpr char kScanDel = 83;
inline constexpr char kScanAltF1 = 104;
inline constexpr char kScanAltF2 = 105;

inline std::string extendedKey(char scanCode) { return std::string{'\0', scanCode}; }
