// The key-script parser on any bytes: it either gives steps the headless host
// can play, each one valid, or one short message on one line.
#include <string>

#include "fuzz_targets.h"
#include "platform/headless/key_script.h"
#include "platform/key_codes.h"

// The lowest bit of the first byte picks the origin and the rest is the script: the bytes 03 61
// give File and the text "a".
int fuzz::keyScript(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const ScriptOrigin origin = (data[0] & 1) ? ScriptOrigin::File : ScriptOrigin::Inline;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string error;
  const std::optional<KeyScript> script = parseKeyScript(text, origin, "keys.txt", error);
  if (!script) {
    FUZZ_CHECK(!error.empty());
    FUZZ_CHECK(error.size() < 512);
    // The cast keeps bytes from 0x80 up from turning negative, and so failing the test, where char
    // is signed.
    for (char c : error) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    return 0;
  }
  // Five bytes of text may give at most five steps; a long wait is one Idle step with a count.
  FUZZ_CHECK(script->size() <= text.size());
  for (const ScriptStep& step : *script) {
    switch (step.kind) {
      case ScriptStep::Kind::Key:
        // An extended key is a NUL and a non-zero code, so its length must come from size().
        if (step.key.size() == 2) {
          FUZZ_CHECK(step.key[0] == '\0' && step.key[1] != '\0');
        } else {
          FUZZ_CHECK(step.key.size() == 1 && step.key[0] != '\0');
        }
        break;
      case ScriptStep::Kind::Click:
        FUZZ_CHECK(step.x >= 0 && step.x <= 639 && step.y >= 0 && step.y <= 479);
        break;
      case ScriptStep::Kind::Idle:
        FUZZ_CHECK(step.count >= 0 && step.count <= 1000000000);
        break;
      case ScriptStep::Kind::Shot:
        FUZZ_CHECK(!step.file.empty() && step.file.find('\0') == std::string::npos);
        break;
    }
  }
  return 0;
}
