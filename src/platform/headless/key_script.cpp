// Tokenizer and parser of key scripts, with positioned error messages.
#include "platform/headless/key_script.h"

#include <algorithm>
#include <memory>

#include "platform/files.h"
#include "platform/key_names.h"
#include "platform/text.h"

namespace {

// The position is where the token starts. Line and column are reported for script files, the
// running number for inline scripts.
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
    // Continuation bytes (10xxxxxx) are skipped, so only lead bytes count as characters, and each
    // adds the length it announces: "é" is C3 A9, one character and two expected bytes.
    if ((c & 0xC0) == 0x80) continue;
    ++characters;
    expectedBytes += c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
  }
  std::string typed = utf8ToCp437(text);
  // Both counts must agree: a lone C3 announces two bytes where the text has one, and a conversion
  // that does not give one byte per character is refused too.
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

}  // namespace

// Tokens are read one at a time from the text and turned into steps as they
// are asked for; a quoted string's characters wait in `typed_`.
class ScriptReader::Parser {
 public:
  Parser(std::string text, ScriptOrigin origin, const std::string& sourceName)
      : text_(std::move(text)), origin_(origin), sourceName_(shownInMessage(sourceName, 256)) {}

  // Puts back everything that next() depends on, so a second pass over the unchanged text gives
  // the same steps. error_ may stay, as it has meaning only while failed_ is set.
  void rewind() {
    pos_ = 0;
    line_ = column_ = number_ = 1;
    typed_.clear();
    typedNext_ = 0;
    failed_ = false;
  }

  std::optional<ScriptStep> next() {
    // Characters left from a quoted string go out before another token is read: "ab" gives a at
    // once and b on the following call.
    if (typedNext_ < typed_.size()) {
      return stepOf(ScriptStep::Kind::Key, std::string(1, typed_[typedNext_++]));
    }
    // A failure is final until rewind(), so the first error is the one kept.
    if (failed_) return std::nullopt;
    std::optional<Token> token = nextToken();
    // Empty quotes type nothing: on to the next token.
    while (token && token->quoted && token->text.empty()) token = nextToken();
    if (!token) return std::nullopt;
    const Token& t = *token;
    // On the keyboard a NUL only ever starts an extended key; those are named.
    if (t.text.find('\0') != std::string::npos) {
      return fail(t, "a NUL character cannot be typed (extended keys are named, e.g. F1)");
    }
    // Quoted text is handled before any word is compared, so "click" in quotes types five
    // characters instead of starting a click.
    if (t.quoted) {
      const std::optional<std::string> typed = typedText(t.text);
      if (!typed) return fail(t, "quoted text has a character outside code page 437");
      typed_ = *typed;
      typedNext_ = 1;
      return stepOf(ScriptStep::Kind::Key, std::string(1, typed_[0]));
    }
    if (sameIgnoringCase(t.text, "click")) {
      ScriptStep step = stepOf(ScriptStep::Kind::Click);
      const std::optional<Token> x = nextToken();
      const std::optional<Token> y = x ? nextToken() : std::nullopt;
      // A missing token and a bad one both come back as nullopt; failed_ tells them apart, so the
      // more exact message from nextToken() is not overwritten.
      if (failed_) return std::nullopt;
      if (!y) return fail(t, "click needs X and Y");
      if (!number(*x, "click X", 0, 639, step.x)) return std::nullopt;
      if (!number(*y, "click Y", 0, 479, step.y)) return std::nullopt;
      return step;
    }
    if (sameIgnoringCase(t.text, "idle")) {
      ScriptStep step = stepOf(ScriptStep::Kind::Idle);
      const std::optional<Token> n = nextToken();
      if (failed_) return std::nullopt;
      if (!n) return fail(t, "idle needs a number of polls");
      // The upper bound fits an int, which is what the step holds.
      if (!number(*n, "idle N", 0, 1000000000, step.count)) return std::nullopt;
      return step;
    }
    if (sameIgnoringCase(t.text, "shot")) {
      const std::optional<Token> file = nextToken();
      if (failed_) return std::nullopt;
      if (!file) return fail(t, "shot needs a file name");
      ScriptStep step = stepOf(ScriptStep::Kind::Shot);
      step.file = file->text;
      // Only a pair of empty quotes can get here, since an unquoted token has at least one
      // character. Quotes also let a file name hold spaces.
      if (step.file.empty()) return fail(*file, "shot needs a file name");
      if (step.file.find('\0') != std::string::npos) {
        return fail(*file, "a shot file name cannot hold a NUL character");
      }
      return step;
    }
    if (const std::optional<std::string> key = keyStringForName(t.text)) {
      return stepOf(ScriptStep::Kind::Key, *key);
    }
    // Any other token must be one character.
    const size_t leadBytes = static_cast<size_t>(
        std::count_if(t.text.begin(), t.text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    // Lead bytes are counted so that "é", two bytes long, passes as one character, while "ab"
    // counts two and is reported as an unknown name.
    if (leadBytes != 1) return fail(t, "unknown key name \"" + shownInMessage(t.text) + "\"");
    const std::optional<std::string> typed = typedText(t.text);
    if (!typed) {
      return fail(t, "character \"" + shownInMessage(t.text) + "\" is not in code page 437");
    }
    return stepOf(ScriptStep::Kind::Key, *typed);
  }

  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }

 private:
  // Moves over n bytes, not characters, and is the one place where pos_ goes forward, which keeps
  // line_ and column_ in step with it. Continuation bytes leave the column alone, so "é" moves it
  // by one.
  void advance(size_t n) {
    for (size_t k = 0; k < n && pos_ < text_.size(); ++k, ++pos_) {
      if (text_[pos_] == '\n') {
        ++line_, column_ = 1;
      } else if ((static_cast<unsigned char>(text_[pos_]) & 0xC0) != 0x80) {
        ++column_;
      }
    }
  }

  // The next token; nullopt at the end of the text, or on a bad one (failed_
  // is set then).
  std::optional<Token> nextToken() {
    const std::string_view text = text_;
    while (pos_ < text.size() && isBlank(text[pos_])) advance(1);
    if (pos_ >= text.size()) return std::nullopt;
    Token t;
    // Taken before anything is consumed, so that errors point at the start of the token, for a
    // string its opening quote.
    t.line = line_, t.column = column_;
    t.number = number_++;
    if (text[pos_] == '"') {
      const size_t close = text.find('"', pos_ + 1);
      const size_t lineEnd = text.find('\n', pos_ + 1);
      if (close == std::string_view::npos ||
          (lineEnd != std::string_view::npos && lineEnd < close)) {
        return fail(t, "unterminated quote");
      }
      t.quoted = true;
      t.text = std::string(text.substr(pos_ + 1, close - pos_ - 1));
      // Covers both quotes and the text between: with the opening quote at 4 and the closing one
      // at 7, the text is 2 bytes and the move is 4.
      advance(close + 1 - pos_);
      if (pos_ < text.size() && !isBlank(text[pos_])) {
        Token after = t;
        // The error points at the character right behind the quote, but keeps the number of the
        // quoted token, as no new token has begun.
        after.line = line_, after.column = column_;
        return fail(after, "white space needed after the closing quote");
      }
    } else {
      const size_t start = pos_;
      while (pos_ < text.size() && !isBlank(text[pos_])) advance(1);
      t.text = std::string(text.substr(start, pos_ - start));
    }
    return t;
  }

  // A decimal number of at most ten digits (so it always fits a long long)
  // from low to high; anything else is an error naming the token.
  bool number(const Token& t, const char* what, int low, int high, int& value) {
    // The length limit comes before the arithmetic, so v cannot overflow. Leading zeros count
    // towards the ten digits, and a sign fails the digit test below.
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
    // The range is checked on the long long, so 9999999999 is refused here before the cast could
    // cut it down.
    if (!ok || v < low || v > high) {
      fail(t, std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                  std::to_string(high) + ", not \"" + shownInMessage(t.text) + "\"");
      return false;
    }
    value = static_cast<int>(v);
    return true;
  }

  // Returns nullopt so that a caller can record the error and leave in one statement, whether it
  // returns a step or a token.
  std::nullopt_t fail(const Token& t, const std::string& message) {
    failed_ = true;
    if (origin_ == ScriptOrigin::File) {
      error_ = sourceName_ + ":" + std::to_string(t.line) + ":" + std::to_string(t.column) + ": " +
               message;
    } else {
      error_ = sourceName_ + " token " + std::to_string(t.number) + ": " + message;
    }
    return std::nullopt;
  }

  std::string text_;
  ScriptOrigin origin_;
  std::string sourceName_;
  size_t pos_ = 0;
  int line_ = 1, column_ = 1, number_ = 1;
  std::string typed_;
  size_t typedNext_ = 0;
  bool failed_ = false;
  std::string error_;
};

ScriptReader::ScriptReader(std::unique_ptr<Parser> parser) : parser_(std::move(parser)) {}
// The moves and the destructor are defined here because unique_ptr needs the complete Parser to
// delete it, and the header only declares that class.
ScriptReader::ScriptReader(ScriptReader&&) noexcept = default;
ScriptReader& ScriptReader::operator=(ScriptReader&&) noexcept = default;
ScriptReader::~ScriptReader() = default;

// A reader that has been moved from holds no parser, so next() must not be called on it.
std::optional<ScriptStep> ScriptReader::next() { return parser_->next(); }

std::optional<ScriptReader> ScriptReader::checked(std::string text, ScriptOrigin origin,
                                                  const std::string& sourceName,
                                                  std::string& error) {
  auto parser = std::make_unique<Parser>(std::move(text), origin, sourceName);
  // A dry run that throws the steps away. It stops at the end of the text or at the first bad
  // token, and failed() tells which.
  while (parser->next()) {
  }
  if (parser->failed()) {
    error = parser->error();
    return std::nullopt;
  }
  parser->rewind();
  return ScriptReader(std::move(parser));
}

std::optional<KeyScript> parseKeyScript(std::string_view text, ScriptOrigin origin,
                                        const std::string& sourceName, std::string& error) {
  // The text is parsed twice, once by the check and once for the steps below. The second pass
  // reads the same text, so it cannot fail halfway and return a cut-off script.
  std::optional<ScriptReader> reader =
      ScriptReader::checked(std::string(text), origin, sourceName, error);
  if (!reader) return std::nullopt;
  KeyScript script;
  while (std::optional<ScriptStep> step = reader->next()) script.push_back(std::move(*step));
  return script;
}

std::optional<ScriptReader> loadKeyScript(const std::filesystem::path& path, std::string& error) {
  const std::string shownPath = shownInMessage(path.string(), 256);
  WholeFile file = readRegularFile(path);
  if (!file.ok()) {
    error = "cannot read script " + shownPath + ": " +
            (file.notRegular ? "not a regular file" : file.failure);
    return std::nullopt;
  }
  // The path goes in as it is, since the parser makes its own message form of it; shownPath serves
  // only the read error above.
  return ScriptReader::checked(std::move(file.bytes), ScriptOrigin::File, path.string(), error);
}
