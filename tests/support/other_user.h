// What a test that runs the program as another user (nobody) needs: a
// private temporary tree that user can reach, and a copy of the executable in
// it, wherever the checkout and TMPDIR are.
#pragma once

#include <filesystem>
#include <string>

// A fresh directory of mode 0755 under the first of TMPDIR, /tmp, /var/tmp
// and /dev/shm whose every ancestor others may search, holding a copy of
// `executable` as bin/skydraft (mode 0755). Empty, with `why` set, when
// there is none; the caller removes the tree.
struct OtherUserTree {
  std::filesystem::path root;
  std::filesystem::path executable;
};
OtherUserTree makeOtherUserTree(const std::filesystem::path& executable, std::string& why);

// Empty when setpriv and the user nobody are there and this process may
// switch to it (it is root); otherwise why not.
std::string cannotActAsAnotherUser();
