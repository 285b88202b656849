// The key script language of the headless host: tokens parsed into the steps it plays.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ScriptStep {
  enum class Kind { Key, Click, Idle, Shot };
  Kind kind = Kind::Key;
  std::string key;   // Key: a DOS key string
  int x = 0, y = 0;  // Click: screen pixel
  int count = 0;     // Idle: polls without a key
  std::string file;  // Shot: PNG to write
};

using KeyScript = std::vector<ScriptStep>;

// Where a script's text came from; decides how error positions are given.
enum class ScriptOrigin {
  File,    // positions as FILE:LINE:COLUMN
  Inline,  // positions as "--keys token N"
};

// Parses a whole script. Tokens are separated by white space: a double-quoted
// string (on one line) types each of its characters; key names (Enter Esc
// Space Tab Backspace Del Home Up Down Left Right PgUp PgDn F1..F10 Alt+F1
// Alt+F2, any letter case); `click X Y`; `idle N`; `shot FILE`; any other
// single character except NUL types itself. Text is UTF-8 and typed as code
// page 437. On a bad token returns nullopt and sets `error` to a one-line
// message that names the token (control characters as \xNN, a long token
// cut short) and its position.
std::optional<KeyScript> parseKeyScript(std::string_view text, ScriptOrigin origin,
                                        const std::string& sourceName, std::string& error);

// A script played one step at a time from its text, so that a long script
// costs little more than its text: the whole text is checked first (a bad
// token is an error before anything runs), then parsed again step by step as
// the host asks for the steps.
class ScriptReader {
 public:
  // A reader of `text`, or nullopt with `error` set as parseKeyScript sets it.
  static std::optional<ScriptReader> checked(std::string text, ScriptOrigin origin,
                                             const std::string& sourceName, std::string& error);
  ScriptReader(ScriptReader&&) noexcept;
  ScriptReader& operator=(ScriptReader&&) noexcept;
  ~ScriptReader();

  // The next step; nullopt once the script is used up.
  std::optional<ScriptStep> next();

 private:
  class Parser;
  explicit ScriptReader(std::unique_ptr<Parser> parser);
  std::unique_ptr<Parser> parser_;
};

// Reads a script file and checks it whole; a file that cannot be read is an
// error too.
std::optional<ScriptReader> loadKeyScript(const std::filesystem::path& path, std::string& error);
