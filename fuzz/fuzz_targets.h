// The fuzz targets: one function per untrusted input, run by libFuzzer in the
// fuzz build and replayed over the committed corpora by a normal test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// Each takes one input and returns 0; a broken property aborts the process
// after saying which one, so libFuzzer keeps the input as a finding.
int loader(const uint8_t* data, std::size_t size);
int numberPrompt(const uint8_t* data, std::size_t size);
int keyScript(const uint8_t* data, std::size_t size);
int dosName(const uint8_t* data, std::size_t size);
int wholeRun(const uint8_t* data, std::size_t size);

struct Target {
  const char* name;  // also the folder of its corpus
  int (*run)(const uint8_t*, std::size_t);
};

inline constexpr Target kTargets[] = {
    {"loader", loader},       {"number_prompt", numberPrompt}, {"key_script", keyScript},
    {"dos_name", dosName},    {"whole_run", wholeRun},
};

[[noreturn]] inline void fail(const char* property, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: fuzz property broken: %s\n", file, line, property);
  std::abort();
}

}  // namespace fuzz

#define FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::fuzz::fail(#condition, __FILE__, __LINE__))
