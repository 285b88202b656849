// The page's files and folders, kept in the program's own memory: the
// user's loaded data and the print spool. The system calls of the C library
// are answered from here (memory_syscalls.cpp), so the file code above runs
// unchanged; the page hands files over and takes printed ones through this.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace memory_files {

struct Node {
  bool folder = false;
  std::vector<unsigned char> bytes;
  unsigned mode = 0;
  unsigned long inode = 0;
  long long changedSeconds = 0;
};

// The path made absolute (relative ones from `base`) and plain: no ".",
// "..", doubled or trailing slashes.
std::string plain(std::string_view path, std::string_view base = "/");

// The node at a plain path, or null.
std::shared_ptr<Node> find(const std::string& path);
// A new file or folder at a plain path whose folder exists: 0, or -EEXIST,
// -ENOENT, -ENOTDIR.
int make(const std::string& path, bool folder, unsigned mode,
         std::shared_ptr<Node>* made = nullptr);
// Removes a file (folder false) or an empty folder: 0 or a negative errno.
int remove(const std::string& path, bool folder);
// Renames as rename(2) does for files and folders: 0 or a negative errno.
int rename(const std::string& from, const std::string& to);
// The names in a folder, sorted.
std::vector<std::string> names(const std::string& folder);

// A folder and those it lies in made where missing; false when a file is in
// the way.
bool makeFolders(const std::string& folder);
// A file written whole (replacing one there), its folder made when missing.
bool writeFile(const std::string& path, const unsigned char* bytes, std::size_t size);
// A folder and everything in it removed.
void removeTree(const std::string& folder);

}  // namespace memory_files
