// The memory folder under the host file table: POSIX file semantics over a map of paths.
#include "memory_host.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "dos/hostfs.h"

namespace {

struct Node {
  bool folder = false;
  mode_t mode = 0644;
  // A file's bytes. Opening for writing gives the file fresh bytes, so that a saved folder never
  // sees the changes of a run.
  std::shared_ptr<std::string> bytes = std::make_shared<std::string>();
};

struct Descriptor {
  Node node;  // as opened: the bytes stay with the descriptor when the name is renamed or erased
  bool reading = false, writing = false;
  std::size_t offset = 0;
};

// By normalised path; "." is the current folder.
std::map<std::string, Node> nodes, saved;
std::map<int, Descriptor> descriptors;
constexpr int kFirstDescriptor = 1 << 20;  // far above any real descriptor
int nextDescriptor = kFirstDescriptor;

// "a//b/./c/" is "a/b/c" and "a/../b" is "b"; "" is ".". A path that is absolute or climbs out of
// the folder keeps a leading "/" or "..", which no entry has.
std::string Normal(const char* path) {
  // Most paths are plain already: relative, no empty, "." or ".." part.
  bool plain = path[0] != '/' && path[0] != '\0';
  for (const char* p = path; plain && *p != '\0';) {
    const char* end = std::strchr(p, '/');
    const std::size_t length = end == nullptr ? std::strlen(p) : static_cast<std::size_t>(end - p);
    plain = length != 0 && !(p[0] == '.' && (length == 1 || (length == 2 && p[1] == '.')));
    if (end == nullptr) break;
    p = end + 1;
    plain = plain && *p != '\0';
  }
  if (plain) return path;
  std::vector<std::string> parts;
  const bool absolute = path[0] == '/';
  for (const char* p = path; *p != '\0';) {
    const char* end = std::strchr(p, '/');
    if (end == nullptr) end = p + std::strlen(p);
    const std::string part(p, end);
    if (part == ".." && !parts.empty() && parts.back() != "..") {
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    p = *end == '/' ? end + 1 : end;
  }
  std::string normal = absolute ? "/" : "";
  for (const std::string& part : parts) {
    if (!normal.empty() && normal != "/") normal += '/';
    normal += part;
  }
  return normal.empty() ? "." : normal;
}

std::string Parent(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return path == "." ? "/" : ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

Node* Find(const std::string& path) {
  const auto it = nodes.find(path);
  return it == nodes.end() ? nullptr : &it->second;
}

// Why a path names nothing: a file on the way (ENOTDIR) or a missing entry (ENOENT).
int Fail(int error) {
  errno = error;
  return -1;
}
int Missing(const std::string& path) {
  for (std::string up = Parent(path); up != "/" && up != ".."; up = Parent(up)) {
    if (const Node* node = Find(up)) return Fail(node->folder ? ENOENT : ENOTDIR);
    if (up == ".") break;
  }
  return Fail(ENOENT);
}

Descriptor* Open(int fd) {
  const auto it = descriptors.find(fd);
  if (it != descriptors.end()) return &it->second;
  errno = EBADF;
  return nullptr;
}

void Describe(const Node& node, struct stat* st) {
  *st = {};
  st->st_mode = node.folder ? S_IFDIR | 0755 : S_IFREG | node.mode;
  st->st_size = node.folder ? 0 : static_cast<off_t>(node.bytes->size());
  st->st_nlink = 1;
}

int MemoryOpen(const char* path, int flags, int mode) {
  const std::string name = Normal(path);
  const int access = flags & O_ACCMODE;
  Node* node = Find(name);
  if (node == nullptr) {
    if ((flags & O_CREAT) == 0) return Missing(name);
    const Node* parent = Find(Parent(name));
    if (parent == nullptr) return Missing(name);
    if (!parent->folder) return Fail(ENOTDIR);
    node = &nodes[name];
    node->mode = static_cast<mode_t>(mode) & ~mode_t{022};  // as under the usual umask
  } else if ((flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL)) {
    return Fail(EEXIST);
  } else if (node->folder && access != O_RDONLY) {
    return Fail(EISDIR);
  } else if (access != O_RDONLY) {
    if ((node->mode & 0222) == 0) return Fail(EACCES);
    node->bytes = std::make_shared<std::string>((flags & O_TRUNC) ? "" : *node->bytes);
  }
  descriptors[nextDescriptor] = {*node, access != O_WRONLY, access != O_RDONLY, 0};
  return nextDescriptor++;
}

ssize_t MemoryRead(int fd, void* buffer, std::size_t count) {
  Descriptor* d = Open(fd);
  if (d == nullptr) return -1;
  if (d->node.folder) return Fail(EISDIR);
  if (!d->reading) return Fail(EBADF);
  const std::string& bytes = *d->node.bytes;
  const std::size_t done = d->offset < bytes.size() ? std::min(count, bytes.size() - d->offset) : 0;
  std::memcpy(buffer, bytes.data() + d->offset, done);
  d->offset += done;
  return static_cast<ssize_t>(done);
}

ssize_t MemoryWrite(int fd, const void* buffer, std::size_t count) {
  Descriptor* d = Open(fd);
  if (d == nullptr) return -1;
  if (!d->writing) return Fail(EBADF);
  std::string& bytes = *d->node.bytes;
  if (bytes.size() < d->offset + count) bytes.resize(d->offset + count);
  std::memcpy(bytes.data() + d->offset, buffer, count);
  d->offset += count;
  return static_cast<ssize_t>(count);
}

int MemoryFsync(int fd) { return Open(fd) == nullptr ? -1 : 0; }
int MemoryFlock(int fd, int) { return Open(fd) == nullptr ? -1 : 0; }

int MemoryClose(int fd) { return descriptors.erase(fd) == 1 ? 0 : Fail(EBADF); }

int MemoryUnlink(const char* path) {
  const std::string name = Normal(path);
  const Node* node = Find(name);
  if (node == nullptr) return Missing(name);
  if (node->folder) return Fail(EISDIR);
  nodes.erase(name);
  return 0;
}

int MemoryRmdir(const char* path) {
  const std::string name = Normal(path);
  const Node* node = Find(name);
  if (node == nullptr) return Missing(name);
  if (!node->folder) return Fail(ENOTDIR);
  const auto next = nodes.upper_bound(name + "/");
  if (next != nodes.end() && next->first.starts_with(name + "/")) return Fail(ENOTEMPTY);
  nodes.erase(name);
  return 0;
}

int MemoryRename(const char* fromPath, const char* toPath) {
  const std::string from = Normal(fromPath), to = Normal(toPath);
  const Node* source = Find(from);
  if (source == nullptr) return Missing(from);
  const Node* parent = Find(Parent(to));
  if (parent == nullptr) return Missing(to);
  if (!parent->folder) return Fail(ENOTDIR);
  if (from == to) return 0;
  const Node* target = Find(to);
  if (target != nullptr && target->folder != source->folder) {
    return Fail(target->folder ? EISDIR : ENOTDIR);
  }
  if (source->folder) {
    if (to.starts_with(from + "/")) return Fail(EINVAL);
    std::vector<std::string> below;
    for (const auto& [name, node] : nodes) {
      if (name.starts_with(to + "/")) return Fail(ENOTEMPTY);
      if (name.starts_with(from + "/")) below.push_back(name);
    }
    for (const std::string& name : below) {
      nodes[to + name.substr(from.size())] = nodes[name];
      nodes.erase(name);
    }
  }
  nodes[to] = *source;
  nodes.erase(from);
  return 0;
}

int MemorySyncFolder(const char* path) {
  const std::string name = Normal(path);
  const Node* node = Find(name);
  if (node == nullptr) return Missing(name);
  return node->folder ? 0 : Fail(ENOTDIR);
}

int MemoryStat(const char* path, struct stat* st) {
  const std::string name = Normal(path);
  const Node* node = Find(name);
  if (node == nullptr) return Missing(name);
  Describe(*node, st);
  return 0;
}

int MemoryFstat(int fd, struct stat* st) {
  const Descriptor* d = Open(fd);
  if (d == nullptr) return -1;
  Describe(d->node, st);
  return 0;
}

int MemoryListFolder(const char* path, std::vector<std::string>& names) {
  const std::string folder = Normal(path);
  const Node* node = Find(folder);
  if (node == nullptr) return Missing(folder);
  if (!node->folder) return Fail(ENOTDIR);
  names.clear();
  const std::string prefix = folder == "." ? "" : folder + "/";
  for (const auto& [name, entry] : nodes) {
    if (name != "." && name.starts_with(prefix) &&
        name.find('/', prefix.size()) == std::string::npos) {
      names.push_back(name.substr(prefix.size()));
    }
  }
  return 0;
}

// The folder in memory is all there is: a replaced file is kept once renamed.
int MemoryFileReplaced(const char*) { return 0; }

constexpr HostFileOps kMemoryOps{MemoryOpen,   MemoryRead,       MemoryWrite, MemoryFsync,
                                 MemoryClose,  MemoryUnlink,     MemoryRename, MemorySyncFolder,
                                 MemoryFlock,  MemoryStat,       MemoryStat,  MemoryFstat,
                                 MemoryListFolder, MemoryFileReplaced, MemoryRmdir};

void MakeFolders(const std::string& name) {
  for (std::string up = Parent(name); up != "." && up != "/" && up != ".."; up = Parent(up)) {
    nodes[up].folder = true;
  }
}

}  // namespace

void UseMemoryHost() {
  nodes.clear();
  nodes["."].folder = true;
  descriptors.clear();
  HostFiles() = kMemoryOps;
}

void SaveMemoryFolder() { saved = nodes; }

void RestoreMemoryFolder() {
  nodes = saved;
  descriptors.clear();
  nextDescriptor = kFirstDescriptor;
}

void WriteFile(const std::string& name, std::string_view bytes) {
  const std::string path = Normal(name.c_str());
  MakeFolders(path);
  Node& node = nodes[path];
  if (node.folder) std::abort();
  node.bytes = std::make_shared<std::string>(bytes);
}

void CopyRealFile(const std::filesystem::path& from, const std::string& name) {
  std::ifstream in(from, std::ios::binary);
  if (!in) std::abort();
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  WriteFile(name, bytes);
}

std::string ReadFile(const std::string& name) {
  const Node* node = Find(Normal(name.c_str()));
  return node != nullptr && !node->folder ? *node->bytes : std::string();
}

bool FileExists(const std::string& name) { return Find(Normal(name.c_str())) != nullptr; }
