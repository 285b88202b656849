// The C library's file system calls in the page, answered from the
// in-memory files (memory_files.h) instead of emscripten's JavaScript file
// system, which the page does without: open, read, write, seek, stat,
// directory listings, rename, unlink, mkdir, rmdir. The standard output and
// error go to the browser's console. There are no links and no owners.
#include <dirent.h>
#include <emscripten/console.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <wasi/api.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "platform/web/memory_files.h"

namespace {

using memory_files::Node;

// These calls give the C library POSIX-like files over shared in-memory nodes. Opening a path
// finds or makes its node and stores it in a table under a descriptor; reads, writes, seeks and
// listings then look the descriptor up and move the offset kept there, while path calls go
// straight to the node tree. Descriptors 0 to 2 are the console and have no table entry, so calls
// that serve them test for them apart from the table. The __syscall_ functions report failure as a
// negative errno, the __wasi_ ones as a positive WASI code.
struct OpenFile {
  std::shared_ptr<Node> node;
  std::string path;
  int flags = 0;
  long long offset = 0;  // for a folder: the next entry to list
};

std::map<int, OpenFile>& openFiles() {
  static std::map<int, OpenFile> files;
  return files;
}

// Null for a descriptor that is not open, and also for the console's 0 to 2, which are never in
// the table. The pointer stays good while other files are opened, since a map does not move its
// entries, but closing this descriptor ends it.
OpenFile* opened(long fd) {
  const auto it = openFiles().find(static_cast<int>(fd));
  return it == openFiles().end() ? nullptr : &it->second;
}

// A path from the current folder ("/"); an empty one names nothing.
long pathOf(long path, std::string& out) {
  const char* text = reinterpret_cast<const char*>(path);
  if (text[0] == '\0') return -ENOENT;
  out = memory_files::plain(text);
  return 0;
}

// A path relative to a folder's descriptor (or the current folder).
long pathAt(long dirfd, long path, std::string& out) {
  const char* text = reinterpret_cast<const char*>(path);
  if (text[0] == '\0') return -ENOENT;
  // An absolute path ignores the descriptor altogether, so even a closed one does no harm here.
  if (dirfd == AT_FDCWD || text[0] == '/') {
    out = memory_files::plain(text);
    return 0;
  }
  const OpenFile* folder = opened(dirfd);
  if (folder == nullptr) return -EBADF;
  if (!folder->node->folder) return -ENOTDIR;
  out = memory_files::plain(text, folder->path);
  return 0;
}

void fill(const Node& node, struct stat* out) {
  std::memset(out, 0, sizeof *out);
  out->st_dev = 1;
  out->st_ino = node.inode;
  // The node's mode holds permission bits only; the file type is added here, so the chmod calls
  // must keep type bits out of it.
  out->st_mode = (node.folder ? S_IFDIR : S_IFREG) | node.mode;
  out->st_nlink = 1;
  out->st_size = node.folder ? 4096 : static_cast<off_t>(node.bytes.size());
  out->st_blksize = 4096;
  // Whole 512-byte blocks, rounded up: 0 bytes take 0, 1 byte takes 1, 513 bytes take 2, and a
  // folder's nominal 4096 take 8.
  out->st_blocks = (out->st_size + 511) / 512;
  out->st_atim.tv_sec = out->st_mtim.tv_sec = out->st_ctim.tv_sec = node.changedSeconds;
}

long statPath(long path, long buf) {
  std::string name;
  if (const long bad = pathOf(path, name)) return bad;
  const std::shared_ptr<Node> node = memory_files::find(name);
  if (!node) return -ENOENT;
  fill(*node, reinterpret_cast<struct stat*>(buf));
  return 0;
}

bool isConsole(long fd) { return fd >= 0 && fd <= 2; }

}  // namespace

extern "C" {

long __syscall_open(long path, long flags, ...) {
  va_list args;
  va_start(args, flags);
  const int mode = va_arg(args, int);
  va_end(args);
  std::string name;
  if (const long bad = pathOf(path, name)) return bad;
  std::shared_ptr<Node> node = memory_files::find(name);
  const int access = flags & O_ACCMODE;
  if (node) {
    // O_EXCL counts only together with O_CREAT: the caller wants to be the one who creates the
    // file.
    if ((flags & O_CREAT) && (flags & O_EXCL)) return -EEXIST;
    if (node->folder && access != O_RDONLY) return -EISDIR;
    if (!node->folder && (flags & O_DIRECTORY)) return -ENOTDIR;
    // Truncation needs write access. It empties the shared node, so other descriptors open on the
    // same file see it empty at once, though their offsets stay where they were.
    if (!node->folder && access != O_RDONLY && (flags & O_TRUNC)) node->bytes.clear();
  } else {
    if (!(flags & O_CREAT)) return -ENOENT;
    const long made = memory_files::make(name, false, static_cast<unsigned>(mode), &node);
    if (made != 0) return made;
  }
  // The lowest free number from 3 up is taken, as POSIX callers expect: with 3 and 5 open, the
  // next file gets 4.
  int fd = 3;
  while (openFiles().count(fd) != 0) ++fd;
  openFiles()[fd] = OpenFile{node, name, static_cast<int>(flags), 0};
  return fd;
}

__wasi_errno_t __wasi_fd_close(__wasi_fd_t fd) {
  if (isConsole(fd)) return 0;
  // Only the table's share of the node is dropped; another descriptor on the same file keeps its
  // own node pointer and offset.
  return openFiles().erase(static_cast<int>(fd)) ? 0 : __WASI_ERRNO_BADF;
}

__wasi_errno_t __wasi_fd_read(__wasi_fd_t fd, const __wasi_iovec_t* iovs, size_t count,
                              __wasi_size_t* read) {
  *read = 0;
  if (fd == 0) return 0;  // the standard input is empty
  OpenFile* file = opened(fd);
  if (file == nullptr || (file->flags & O_ACCMODE) == O_WRONLY) return __WASI_ERRNO_BADF;
  if (file->node->folder) return __WASI_ERRNO_ISDIR;
  const std::vector<unsigned char>& bytes = file->node->bytes;
  for (size_t i = 0; i < count; ++i) {
    const long long left = static_cast<long long>(bytes.size()) - file->offset;
    // The clamp covers an offset beyond the end, where `left` is negative and nothing is copied.
    // With 10 bytes, offset 8 and a 4-byte buffer, `left` is 2, so 2 bytes are copied and the
    // offset becomes 10; the next read returns 0 bytes, which means end of file.
    const size_t n = static_cast<size_t>(std::clamp<long long>(left, 0, iovs[i].buf_len));
    if (n > 0) std::memcpy(iovs[i].buf, bytes.data() + file->offset, n);
    file->offset += static_cast<long long>(n);
    *read += n;
    // A buffer that was not filled means the file is used up, so later buffers are left alone.
    if (n < iovs[i].buf_len) break;
  }
  return 0;
}

__wasi_errno_t __wasi_fd_write(__wasi_fd_t fd, const __wasi_ciovec_t* iovs, size_t count,
                               __wasi_size_t* written) {
  *written = 0;
  if (isConsole(fd)) {
    // The pieces are joined first, so that one write makes one console message rather than one for
    // each buffer.
    std::string text;
    for (size_t i = 0; i < count; ++i) {
      text.append(reinterpret_cast<const char*>(iovs[i].buf), iovs[i].buf_len);
    }
    *written = text.size();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // The console ends each message with its own line break, hence the trimmed newlines. The count
    // was taken before trimming, as a smaller one would look like a partial write to the C
    // library. A text of newlines alone prints nothing but still counts as written.
    if (!text.empty()) {
      if (fd == 1) {
        emscripten_console_log(text.c_str());
      } else {
        emscripten_console_warn(text.c_str());
      }
    }
    return 0;
  }
  OpenFile* file = opened(fd);
  // Open refuses write access to folders, so this access test also keeps folder nodes away from
  // the code below.
  if (file == nullptr || (file->flags & O_ACCMODE) == O_RDONLY) return __WASI_ERRNO_BADF;
  std::vector<unsigned char>& bytes = file->node->bytes;
  // Appending moves to the current end on every call, whatever a seek or another descriptor did in
  // between.
  if (file->flags & O_APPEND) file->offset = static_cast<long long>(bytes.size());
  for (size_t i = 0; i < count; ++i) {
    const size_t end = static_cast<size_t>(file->offset) + iovs[i].buf_len;
    // Growing fills with zeros, which also closes a gap left by seeking past the end: 3 bytes
    // written at offset 10 of a 4-byte file make it 13 long, with bytes 4 to 9 zero.
    if (end > bytes.size()) bytes.resize(end);
    std::memcpy(bytes.data() + file->offset, iovs[i].buf, iovs[i].buf_len);
    file->offset = static_cast<long long>(end);
    *written += iovs[i].buf_len;
  }
  file->node->changedSeconds = std::time(nullptr);
  return 0;
}

__wasi_errno_t __wasi_fd_seek(__wasi_fd_t fd, __wasi_filedelta_t offset, __wasi_whence_t whence,
                              __wasi_filesize_t* at) {
  if (isConsole(fd)) return __WASI_ERRNO_SPIPE;
  OpenFile* file = opened(fd);
  if (file == nullptr) return __WASI_ERRNO_BADF;
  long long from = 0;
  if (whence == __WASI_WHENCE_CUR) {
    from = file->offset;
  } else if (whence == __WASI_WHENCE_END) {
    from = static_cast<long long>(file->node->bytes.size());
  } else if (whence != __WASI_WHENCE_SET) {
    return __WASI_ERRNO_INVAL;
  }
  // Only a position before the start is refused. One past the end is kept without growing the
  // file; that waits for a write. From the end of a 10-byte file, -4 gives 6.
  if (from + offset < 0) return __WASI_ERRNO_INVAL;
  file->offset = from + offset;
  *at = static_cast<__wasi_filesize_t>(file->offset);
  return 0;
}

__wasi_errno_t __wasi_fd_fdstat_get(__wasi_fd_t fd, __wasi_fdstat_t* stat) {
  std::memset(stat, 0, sizeof *stat);
  if (isConsole(fd)) {
    stat->fs_filetype = __WASI_FILETYPE_CHARACTER_DEVICE;
  } else if (const OpenFile* file = opened(fd)) {
    stat->fs_filetype =
        file->node->folder ? __WASI_FILETYPE_DIRECTORY : __WASI_FILETYPE_REGULAR_FILE;
  } else {
    return __WASI_ERRNO_BADF;
  }
  // Every right is granted here; the access mode given to open is enforced by the read, write and
  // truncate calls themselves.
  stat->fs_rights_base = stat->fs_rights_inheriting = ~__wasi_rights_t{0};
  return 0;
}

__wasi_errno_t __wasi_fd_sync(__wasi_fd_t fd) {
  // The node's bytes are the file itself, so there is nothing to flush and only the descriptor is
  // checked.
  return isConsole(fd) || opened(fd) != nullptr ? 0 : __WASI_ERRNO_BADF;
}

long __syscall_fstat64(long fd, long buf) {
  if (isConsole(fd)) {
    struct stat* out = reinterpret_cast<struct stat*>(buf);
    std::memset(out, 0, sizeof *out);
    out->st_mode = S_IFCHR | 0600;
    return 0;
  }
  const OpenFile* file = opened(fd);
  if (file == nullptr) return -EBADF;
  fill(*file->node, reinterpret_cast<struct stat*>(buf));
  return 0;
}

long __syscall_stat64(long path, long buf) { return statPath(path, buf); }
long __syscall_lstat64(long path, long buf) { return statPath(path, buf); }

long __syscall_fstatat64(long dirfd, long path, long buf, long flags) {
  // With this flag an empty path means the descriptor itself; without it, pathAt answers -ENOENT.
  if ((flags & AT_EMPTY_PATH) && reinterpret_cast<const char*>(path)[0] == '\0') {
    return __syscall_fstat64(dirfd, buf);
  }
  std::string name;
  if (const long bad = pathAt(dirfd, path, name)) return bad;
  const std::shared_ptr<Node> node = memory_files::find(name);
  if (!node) return -ENOENT;
  fill(*node, reinterpret_cast<struct stat*>(buf));
  return 0;
}

// Fills the buffer with entries of one fixed size and returns the bytes used, 0 at the end of the
// list. The descriptor's offset carries the position between calls: three files plus the two dot
// entries make 5, so a buffer with room for 2 gets 2, 2, 1 and then 0.
long __syscall_getdents64(long fd, long dirp, long count) {
  OpenFile* file = opened(fd);
  if (file == nullptr) return -EBADF;
  if (!file->node->folder) return -ENOTDIR;
  // Too small a buffer must be an error, because a result of 0 would be taken for the end of the
  // folder.
  if (static_cast<size_t>(count) < sizeof(dirent)) return -EINVAL;
  std::vector<std::string> names = memory_files::names(file->path);
  names.insert(names.begin(), {".", ".."});
  long filled = 0;
  dirent* out = reinterpret_cast<dirent*>(dirp);
  for (; file->offset < static_cast<long long>(names.size()) &&
         filled + static_cast<long>(sizeof(dirent)) <= count;
       ++file->offset, ++out) {
    const std::string& name = names[static_cast<size_t>(file->offset)];
    // Entries 0 and 1 are the dot names, which are not looked up; both report the listed folder's
    // own node.
    const std::shared_ptr<Node> node =
        file->offset < 2 ? file->node : memory_files::find(memory_files::plain(name, file->path));
    std::memset(out, 0, sizeof *out);
    out->d_ino = node ? node->inode : 0;
    // The index of the following entry, so seeking to this value resumes the listing right after
    // this one.
    out->d_off = file->offset + 1;
    out->d_reclen = sizeof(dirent);
    out->d_type = !node || node->folder ? DT_DIR : DT_REG;
    // Copying one byte less than the field leaves the last zero from the memset, so a name cut for
    // length still ends properly.
    std::strncpy(out->d_name, name.c_str(), sizeof out->d_name - 1);
    filled += static_cast<long>(sizeof(dirent));
  }
  return filled;
}

long __syscall_fcntl64(long fd, long cmd, ...) {
  OpenFile* file = opened(fd);
  if (file == nullptr && !isConsole(fd)) return -EBADF;
  switch (cmd) {
    case F_GETFL:
      // The console passes the check above with a null `file`, so it needs an answer of its own:
      // readable and writable.
      return file != nullptr ? file->flags : O_RDWR;
    case F_GETFD:
    case F_SETFD:
    case F_SETFL:
    case F_GETLK:
    case F_SETLK:
    case F_SETLKW:
      return 0;  // one program, nothing to lock against
    default:
      return -EINVAL;
  }
}

long __syscall_ioctl(long, long, ...) { return -ENOTTY; }

long __syscall_ftruncate64(long fd, long low, long high) {
  OpenFile* file = opened(fd);
  if (file == nullptr || (file->flags & O_ACCMODE) == O_RDONLY) return -EBADF;
  // The 64-bit size arrives as two halves. The low one goes through an unsigned type so that its
  // top bit is not spread as a sign: high 0 and low 0x80000000 give 2147483648, not a negative
  // size.
  const long long size = static_cast<long long>((static_cast<unsigned long long>(high) << 32) |
                                                static_cast<unsigned long>(low));
  if (size < 0) return -EINVAL;
  // Growing adds zero bytes and shrinking drops the tail; no descriptor's offset moves.
  file->node->bytes.resize(static_cast<size_t>(size));
  return 0;
}

long __syscall_getcwd(long buf, long size) {
  // The answer "/" needs two bytes with its terminator, so size 1 is too small, while size 0 is an
  // invalid argument.
  if (size < 2) return size == 0 ? -EINVAL : -ERANGE;
  std::strcpy(reinterpret_cast<char*>(buf), "/");
  return buf;
}

long __syscall_readlink(long path, long, long) {
  std::string name;
  if (const long bad = pathOf(path, name)) return bad;
  // EINVAL is how readlink says that a path exists but is not a link, which callers resolving a
  // path take as an ordinary name.
  return memory_files::find(name) ? -EINVAL : -ENOENT;  // there are no links
}

long __syscall_rename(long from, long to) {
  std::string a, b;
  if (const long bad = pathOf(from, a)) return bad;
  if (const long bad = pathOf(to, b)) return bad;
  return memory_files::rename(a, b);
}
long __syscall_unlink(long path) {
  std::string name;
  if (const long bad = pathOf(path, name)) return bad;
  // The flag separates the two kinds of removal: false for a file here, true for a folder in
  // rmdir.
  return memory_files::remove(name, false);
}
long __syscall_rmdir(long path) {
  std::string name;
  if (const long bad = pathOf(path, name)) return bad;
  return memory_files::remove(name, true);
}
long __syscall_mkdir(long path, long mode) {
  std::string name;
  if (const long bad = pathOf(path, name)) return bad;
  return memory_files::make(name, true, static_cast<unsigned>(mode));
}

long __syscall_chmod(long path, long mode) {
  std::string name;
  if (const long bad = pathOf(path, name)) return bad;
  const std::shared_ptr<Node> node = memory_files::find(name);
  if (!node) return -ENOENT;
  // Only permission bits are kept, since fill adds the type from the node: 0100644 is stored as
  // 0644.
  node->mode = static_cast<unsigned>(mode) & 07777;
  return 0;
}

long __syscall_fchmod(long fd, long mode) {
  OpenFile* file = opened(fd);
  if (file == nullptr) return -EBADF;
  file->node->mode = static_cast<unsigned>(mode) & 07777;
  return 0;
}

long __syscall_chown32(long path, long, long) {
  std::string name;
  if (const long bad = pathOf(path, name)) return bad;
  // Ownership is not stored, so a change succeeds without effect as long as the path exists.
  return memory_files::find(name) ? 0 : -ENOENT;
}
long __syscall_fchown32(long fd, long, long) { return opened(fd) != nullptr ? 0 : -EBADF; }
// User and group 0 agree with the zero owner that fill leaves in each stat result.
long __syscall_geteuid32() { return 0; }
long __syscall_getegid32() { return 0; }

}  // extern "C"
