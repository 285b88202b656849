// Running a program from a test without a shell: its exit status, and what
// it writes on its standard output.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Runs argv in `dir` with `env` added to the environment; its exit status, or
// -1. Without a shell, so no path needs quoting.
int runIn(const std::vector<std::string>& argv, const std::filesystem::path& dir,
          const std::vector<std::string>& env = {});

// True when `program` is found on PATH.
bool onPath(const char* program);

// The same, keeping its standard output in `output`.
int runCapturing(const std::vector<std::string>& argv, const std::filesystem::path& dir,
                 std::string& output, const std::vector<std::string>& env = {});
