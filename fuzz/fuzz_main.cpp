// libFuzzer's entry for one target, chosen by SKYDRAFT_FUZZ_TARGET at build time.
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  return fuzz::SKYDRAFT_FUZZ_TARGET(data, size);
}
