// The page's in-memory files: one map from plain absolute paths to nodes.
#include "platform/web/memory_files.h"

#include <cerrno>
#include <ctime>
#include <map>

namespace memory_files {
namespace {

// Starts with the root alone, so a lookup of "/" succeeds from the first call. The keys are
// sorted, so everything below a folder is one unbroken run starting at its prefix; names, rename
// and removeTree rely on this.
std::map<std::string, std::shared_ptr<Node>, std::less<>>& tree() {
  static std::map<std::string, std::shared_ptr<Node>, std::less<>> nodes = [] {
    std::map<std::string, std::shared_ptr<Node>, std::less<>> m;
    auto root = std::make_shared<Node>();
    root->folder = true;
    root->mode = 0755;
    root->inode = 1;
    m.emplace("/", root);
    return m;
  }();
  return nodes;
}

// The root holds 1. The counter only rises, so a removed node's number is not handed out again.
unsigned long nextInode = 2;

// "/a/b" gives "/a", and "/a" gives "/". The root is its own parent, so recursive callers must
// stop there.
std::string parentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The first key below a folder's: its children and their descendants follow.
std::string prefixOf(const std::string& folder) { return folder == "/" ? "/" : folder + "/"; }

// The slash ending the prefix keeps "/ab" out of "/a". A folder is not inside itself.
bool inside(const std::string& path, const std::string& folder) {
  const std::string prefix = prefixOf(folder);
  return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// Climbs to the nearest existing ancestor, at the latest the root, then makes folders on the way
// back down. A file in the way is met during the climb, before anything has been made.
bool makeFolders(const std::string& folder) {
  if (const std::shared_ptr<Node> there = find(folder)) return there->folder;
  return makeFolders(parentOf(folder)) && make(folder, true, 0755) == 0;
}

// Splits into parts and joins them again: "../b/./c/" from "/a/d" gives "/a/b/c".
std::string plain(std::string_view path, std::string_view base) {
  std::vector<std::string_view> parts;
  auto add = [&parts](std::string_view text) {
    while (!text.empty()) {
      const std::size_t slash = text.find('/');
      const std::string_view part = text.substr(0, slash);
      text = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
      if (part.empty() || part == ".") continue;
      if (part == "..") {
        // At the root ".." has nothing to drop and is ignored.
        if (!parts.empty()) parts.pop_back();
      } else {
        parts.push_back(part);
      }
    }
  };
  if (path.empty() || path[0] != '/') add(base);
  add(path);
  std::string out;
  for (std::string_view p : parts) {
    out += '/';
    out += p;
  }
  return out.empty() ? "/" : out;
}

std::shared_ptr<Node> find(const std::string& path) {
  const auto it = tree().find(path);
  return it == tree().end() ? nullptr : it->second;
}

// All checks come before the first change, so on failure the map and `made` are untouched.
int make(const std::string& path, bool folder, unsigned mode, std::shared_ptr<Node>* made) {
  if (find(path)) return -EEXIST;
  const std::shared_ptr<Node> parent = find(parentOf(path));
  if (!parent) return -ENOENT;
  if (!parent->folder) return -ENOTDIR;
  auto node = std::make_shared<Node>();
  node->folder = folder;
  // Drops any file type bits; `folder` alone records the type.
  node->mode = mode & 07777;
  node->inode = nextInode++;
  node->changedSeconds = std::time(nullptr);
  tree().emplace(path, node);
  if (made != nullptr) *made = node;
  return 0;
}

int remove(const std::string& path, bool folder) {
  const auto it = tree().find(path);
  if (it == tree().end()) return -ENOENT;
  if (it->second->folder != folder) return folder ? -ENOTDIR : -EISDIR;
  if (path == "/") return -EBUSY;
  if (folder && !names(path).empty()) return -ENOTEMPTY;
  // Only the map's reference goes: whoever still holds the node keeps its bytes.
  tree().erase(it);
  return 0;
}

int rename(const std::string& from, const std::string& to) {
  const std::shared_ptr<Node> node = find(from);
  if (!node) return -ENOENT;
  if (from == to) return 0;
  // A folder cannot move below itself, as "/a" to "/a/b" would.
  if (from == "/" || inside(to, from)) return -EINVAL;
  const std::shared_ptr<Node> parent = find(parentOf(to));
  if (!parent) return -ENOENT;
  if (!parent->folder) return -ENOTDIR;
  if (const std::shared_ptr<Node> there = find(to)) {
    if (there->folder != node->folder) return there->folder ? -EISDIR : -ENOTDIR;
    if (there->folder && !names(to).empty()) return -ENOTEMPTY;
  }
  // The node and, for a folder, everything below it move to the new name.
  std::vector<std::pair<std::string, std::shared_ptr<Node>>> moved;
  auto& nodes = tree();
  moved.emplace_back(to, node);
  nodes.erase(from);
  if (node->folder) {
    const std::string prefix = prefixOf(from);
    for (auto it = nodes.lower_bound(prefix); it != nodes.end() && inside(it->first, from);) {
      // Moving "/a" to "/b" turns "/a/x/y" into "/b" plus "/x/y".
      moved.emplace_back(to + it->first.substr(from.size()), it->second);
      it = nodes.erase(it);
    }
  }
  // Assignment, unlike emplace, replaces a file or empty folder already at the target.
  for (auto& [path, n] : moved) nodes[path] = n;
  return 0;
}

std::vector<std::string> names(const std::string& folder) {
  std::vector<std::string> out;
  const std::string prefix = prefixOf(folder);
  for (auto it = tree().lower_bound(prefix); it != tree().end() && inside(it->first, folder);
       ++it) {
    // A further slash marks a deeper descendant: for "/a", "/a/b" is listed and "/a/b/c" skipped.
    if (it->first.find('/', prefix.size()) == std::string::npos) {
      out.push_back(it->first.substr(prefix.size()));
    }
  }
  return out;
}

bool writeFile(const std::string& path, const unsigned char* bytes, std::size_t size) {
  if (!makeFolders(parentOf(path))) return false;
  std::shared_ptr<Node> node = find(path);
  if (node && node->folder) return false;
  if (!node && make(path, false, 0644, &node) != 0) return false;
  // An existing node is refilled in place, keeping its inode and mode, and holders of it see the
  // new bytes.
  node->bytes.assign(bytes, bytes + size);
  node->changedSeconds = std::time(nullptr);
  return true;
}

void removeTree(const std::string& folder) {
  if (folder == "/") return;
  auto& nodes = tree();
  for (auto it = nodes.lower_bound(prefixOf(folder));
       it != nodes.end() && inside(it->first, folder);) {
    it = nodes.erase(it);
  }
  // The folder's own key has no trailing slash, so the loop above did not reach it.
  nodes.erase(folder);
}

}  // namespace memory_files
