// Where the program finds its parts once installed: the window program and
// the bundled data, both located from the running executable, so an
// installation works under any prefix and can be moved.
#pragma once

#include <filesystem>
#include <string>

// "skydraft <version>".
std::string versionLine();

// The directory of the running executable (from /proc/self/exe, never from
// argv[0] or PATH); empty when it cannot be read.
std::filesystem::path executableDirectory();

// The window program: skydraft-window beside this executable (a build tree)
// or in the installation's libexec/skydraft. Empty when there is none.
std::filesystem::path windowProgram(const std::filesystem::path& exeDir);

// The command-line tail the program starts with: the one given, unless no
// DATADIR was given (the tail is blank), the current directory holds no
// SKYDRAFT.DAT and the installation's share/skydraft does (found from bin/
// or from libexec/skydraft/): then that directory. Files the program writes
// (the print files) stay in the current directory either way.
std::string dataDirTail(const std::string& commandLineTail, const std::filesystem::path& exeDir);

// Replaces this process by the window program with the same arguments.
// Returns only when that cannot be done, with the exit status 1 after a
// one-line message.
int execWindowProgram(char** argv, const std::filesystem::path& exeDir);
