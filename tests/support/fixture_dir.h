// Small data directories for tests: the files are written fresh each time.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

// A fresh directory under the system's temporary directory holding `files`
// (name, content pairs).
std::filesystem::path makeFixtureDir(
    const std::string& name, std::initializer_list<std::pair<const char*, std::string>> files);

// The whole content of a file, as bytes; empty when it cannot be read.
std::string readFileBytes(const std::filesystem::path& path);

// The small sky used by the scenarios: the seven Dipper stars and two others.
std::filesystem::path makeFixtureSky();
