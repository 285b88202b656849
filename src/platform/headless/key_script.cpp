// Tokenizer and parser of key scripts, with positioned error messages.
#include "platform/headless/key_script.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/key_names.h"
#include "platform/text.h"

namespace {

struct Token {
  std::string text;  // without the quotes when quoted
  bool quoted = false;
  int line = 1;
  int column = 1;  // in characters, from 1
  int number = 1;  // from 1
};

// The whole of `text` as code page 437, one byte per character; nullopt when
// it is not well-formed UTF-8 or has a character code page 437 lacks.
std::optional<std::string> typedText(std::string_view text) {
  size_t characters = 0, expectedBytes = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) == 0x80) continue;
    ++characters;
    expectedBytes += c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
  }
  std::string typed = utf8ToCp437(text);
  if (typed.size() != characters || expectedBytes != text.size()) return std::nullopt;
  return typed;
}

ScriptStep stepOf(ScriptStep::Kind kind, std::string key = {}) {
  ScriptStep step;
  step.kind = kind;
  step.key = std::move(key);
  return step;
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

class Parser {
 public:
  Parser(ScriptOrigin origin, const std::string& sourceName, std::string& error)
      : origin_(origin), sourceName_(shownInMessage(sourceName, 256)), error_(error) {}

  std::optional<KeyScript> run(std::string_view text) {
    if (!tokenize(text)) return std::nullopt;
    KeyScript script;
    for (size_t i = 0; i < tokens_.size(); ++i) {
      const Token& t = tokens_[i];
      // On the keyboard a NUL only ever starts an extended key; those are named.
      if (t.text.find('\0') != std::string::npos) {
        return fail(t, "a NUL character cannot be typed (extended keys are named, e.g. F1)");
      }
      if (t.quoted) {
        const std::optional<std::string> typed = typedText(t.text);
        if (!typed) return fail(t, "quoted text has a character outside code page 437");
        for (char c : *typed) script.push_back(stepOf(ScriptStep::Kind::Key, std::string(1, c)));
      } else if (sameIgnoringCase(t.text, "click")) {
        ScriptStep step = stepOf(ScriptStep::Kind::Click);
        if (i + 2 >= tokens_.size()) return fail(t, "click needs X and Y");
        if (!number(tokens_[++i], "click X", 0, 639, step.x)) return std::nullopt;
        if (!number(tokens_[++i], "click Y", 0, 479, step.y)) return std::nullopt;
        script.push_back(step);
      } else if (sameIgnoringCase(t.text, "idle")) {
        ScriptStep step = stepOf(ScriptStep::Kind::Idle);
        if (i + 1 >= tokens_.size()) return fail(t, "idle needs a number of polls");
        if (!number(tokens_[++i], "idle N", 0, 1000000000, step.count)) return std::nullopt;
        script.push_back(step);
      } else if (sameIgnoringCase(t.text, "shot")) {
        if (i + 1 >= tokens_.size()) return fail(t, "shot needs a file name");
        ScriptStep step = stepOf(ScriptStep::Kind::Shot);
        step.file = tokens_[++i].text;
        if (step.file.empty()) return fail(tokens_[i], "shot needs a file name");
        if (step.file.find('\0') != std::string::npos) {
          return fail(tokens_[i], "a shot file name cannot hold a NUL character");
        }
        script.push_back(step);
      } else if (const std::optional<std::string> key = keyStringForName(t.text)) {
        script.push_back(stepOf(ScriptStep::Kind::Key, *key));
      } else {
        // Any other token must be one character.
        const size_t leadBytes = static_cast<size_t>(
            std::count_if(t.text.begin(), t.text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
        if (leadBytes != 1) return fail(t, "unknown key name \"" + shownInMessage(t.text) + "\"");
        const std::optional<std::string> typed = typedText(t.text);
        if (!typed) {
          return fail(t, "character \"" + shownInMessage(t.text) + "\" is not in code page 437");
        }
        script.push_back(stepOf(ScriptStep::Kind::Key, *typed));
      }
    }
    return script;
  }

 private:
  bool tokenize(std::string_view text) {
    int line = 1, column = 1;
    size_t i = 0;
    const auto advance = [&](size_t n) {
      for (size_t k = 0; k < n && i < text.size(); ++k, ++i) {
        if (text[i] == '\n') {
          ++line, column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
          ++column;
        }
      }
    };
    while (true) {
      while (i < text.size() && isBlank(text[i])) advance(1);
      if (i >= text.size()) return true;
      Token t;
      t.line = line, t.column = column;
      t.number = static_cast<int>(tokens_.size()) + 1;
      if (text[i] == '"') {
        const size_t close = text.find('"', i + 1);
        const size_t lineEnd = text.find('\n', i + 1);
        if (close == std::string_view::npos ||
            (lineEnd != std::string_view::npos && lineEnd < close)) {
          fail(t, "unterminated quote");
          return false;
        }
        t.quoted = true;
        t.text = std::string(text.substr(i + 1, close - i - 1));
        advance(close + 1 - i);
        if (i < text.size() && !isBlank(text[i])) {
          Token after = t;
          after.line = line, after.column = column;
          fail(after, "white space needed after the closing quote");
          return false;
        }
      } else {
        const size_t start = i;
        while (i < text.size() && !isBlank(text[i])) advance(1);
        t.text = std::string(text.substr(start, i - start));
      }
      tokens_.push_back(std::move(t));
    }
  }

  // A decimal number of at most ten digits (so it always fits a long long)
  // from low to high; anything else is an error naming the token.
  bool number(const Token& t, const char* what, int low, int high, int& value) {
    bool ok = !t.quoted && !t.text.empty() && t.text.size() <= 10;
    long long v = 0;
    for (std::size_t k = 0; ok && k < t.text.size(); ++k) {
      const char c = t.text[k];
      if (c < '0' || c > '9') {
        ok = false;
      } else {
        v = v * 10 + (c - '0');
      }
    }
    if (!ok || v < low || v > high) {
      fail(t, std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                  std::to_string(high) + ", not \"" + shownInMessage(t.text) + "\"");
      return false;
    }
    value = static_cast<int>(v);
    return true;
  }

  std::nullopt_t fail(const Token& t, const std::string& message) {
    if (origin_ == ScriptOrigin::File) {
      error_ = sourceName_ + ":" + std::to_string(t.line) + ":" + std::to_string(t.column) + ": " +
               message;
    } else {
      error_ = sourceName_ + " token " + std::to_string(t.number) + ": " + message;
    }
    return std::nullopt;
  }

  ScriptOrigin origin_;
  std::string sourceName_;
  std::string& error_;
  std::vector<Token> tokens_;
};

}  // namespace

std::optional<KeyScript> parseKeyScript(std::string_view text, ScriptOrigin origin,
                                        const std::string& sourceName, std::string& error) {
  return Parser(origin, sourceName, error).run(text);
}

std::optional<KeyScript> loadKeyScript(const std::filesystem::path& path, std::string& error) {
  const std::string shownPath = shownInMessage(path.string(), 256);
  const auto failWith = [&](const std::string& reason) {
    error = "cannot read script " + shownPath + ": " + reason;
    return std::nullopt;
  };
  const WholeFile file = readRegularFile(path);
  if (!file.ok()) return failWith(file.notRegular ? "not a regular file" : file.failure);
  const std::string& text = file.bytes;
  return parseKeyScript(text, ScriptOrigin::File, path.string(), error);
}
