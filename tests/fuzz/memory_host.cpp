// The memory folder under the host file table: the host's file calls over a map of paths.
#include "memory_host.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "dos/hostfs.h"
#include "dos/system.h"

namespace {

struct Node {
  bool folder = false;
  unsigned mode = 0644;
  // A file's bytes. Opening for writing gives the file fresh bytes, so that a saved folder never
  // sees the changes of a run.
  std::shared_ptr<std::string> bytes = std::make_shared<std::string>();
};

struct Descriptor {
  Node node;  // as opened: the bytes stay with the descriptor when the name is renamed or erased
  bool reading = false, writing = false;
  std::size_t offset = 0;
  std::string replaces;  // the name a replacement's file takes when it is finished
};

// By normalised path; "." is the current folder.
std::map<std::string, Node> nodes, saved;
std::map<int, Descriptor> descriptors;
constexpr int kFirstDescriptor = 1 << 20;  // far above any real descriptor
// Numbers go up and are not reused within a run, so a closed descriptor used again gets EBADF
// instead of reaching another file.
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
    // Only a real name is taken back. With none left the ".." is kept, so "a/../../b" becomes
    // "../b".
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

// The pointer stays good while other entries are inserted or erased, as std::map does not move its
// elements; MemoryRename relies on this.
Node* Find(const std::string& path) {
  const auto it = nodes.find(path);
  return it == nodes.end() ? nullptr : &it->second;
}

// Why a path names nothing: a file on the way or a missing folder (kPathNotFound), or a missing
// entry in a folder that exists (kFileNotFound).
int Missing(const std::string& path) {
  for (std::string up = Parent(path); up != "/" && up != ".."; up = Parent(up)) {
    if (const Node* node = Find(up)) return node->folder ? kFileNotFound : kPathNotFound;
    if (up == ".") break;
  }
  return kPathNotFound;
}

Descriptor* Open(int fd) {
  const auto it = descriptors.find(fd);
  return it != descriptors.end() ? &it->second : nullptr;
}

// A plain file opened by its name's node; `replaces` names the file a replacement is for.
int OpenNode(const Node& node, bool writing, std::string replaces = {}) {
  descriptors[nextDescriptor] = {node, !writing, writing, 0, std::move(replaces)};
  return nextDescriptor++;
}

int MemoryLookUp(const char* path, HostEntry& entry) {
  entry = {};
  if (const Node* node = Find(Normal(path))) {
    entry.kind = node->folder ? EntryKind::kFolder : EntryKind::kFile;
    entry.readOnly = !node->folder && (node->mode & 0222) == 0;
  }
  return 0;
}

int MemoryListFolder(const char* path, std::vector<std::string>& names) {
  const std::string folder = Normal(path);
  const Node* node = Find(folder);
  if (node == nullptr || !node->folder) return kPathNotFound;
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

// There are no links: every name stands for itself.
int MemoryResolveLink(const char* path, std::string& resolved) {
  resolved = path;
  return 0;
}

int MemoryOpenToRead(const char* path, HostFile& file) {
  const std::string name = Normal(path);
  const Node* node = Find(name);
  if (node == nullptr) return Missing(name);
  if (node->folder) return kFileAccessDenied;
  file = OpenNode(*node, false);
  return 0;
}

int MemoryOpenToWrite(const char* path, HostFile& file) {
  const std::string name = Normal(path);
  Node* node = Find(name);
  if (node == nullptr) {
    const Node* parent = Find(Parent(name));
    if (parent == nullptr) return Missing(name);
    if (!parent->folder) return kPathNotFound;
    node = &nodes[name];
  } else if (node->folder || (node->mode & 0222) == 0) {
    return kFileAccessDenied;
  }
  node->bytes = std::make_shared<std::string>();
  file = OpenNode(*node, true);
  return 0;
}

int MemoryRead(HostFile file, void* buffer, std::size_t count, std::size_t& done) {
  Descriptor* d = Open(file);
  if (d == nullptr || !d->reading) return kFileNotOpenForInput;
  const std::string& bytes = *d->node.bytes;
  done = d->offset < bytes.size() ? std::min(count, bytes.size() - d->offset) : 0;
  std::memcpy(buffer, bytes.data() + d->offset, done);
  d->offset += done;
  return 0;
}

int MemoryWrite(HostFile file, const void* buffer, std::size_t count) {
  Descriptor* d = Open(file);
  if (d == nullptr || !d->writing) return kFileNotOpenForOutput;
  d->node.bytes->append(static_cast<const char*>(buffer), count);
  return 0;
}

int MemoryClose(HostFile file) { return descriptors.erase(file) == 1 ? 0 : kFileNotOpen; }

// The temporary file is a node of its own, put in the target's place when the replacement ends.
int MemoryBeginReplacement(const char* target, const char*, HostFile& file) {
  const std::string name = Normal(target);
  const Node* parent = Find(Parent(name));
  if (parent == nullptr) return Missing(name);
  if (!parent->folder) return kPathNotFound;
  if (const Node* old = Find(name); old != nullptr && old->folder) return kFileAccessDenied;
  file = OpenNode(Node{}, true, name);
  return 0;
}

int MemoryFinishReplacement(HostFile file) {
  Descriptor* d = Open(file);
  if (d == nullptr || d->replaces.empty()) return kFileNotOpen;
  nodes[d->replaces] = d->node;
  descriptors.erase(file);
  return 0;
}

int MemoryAbandonReplacement(HostFile file) { return MemoryClose(file); }

int MemoryLockFolder(const char*, const char*, HostFile& lock) {
  lock = 0;
  return 0;
}
void MemoryUnlockFolder(HostFile) {}

constexpr HostFileOps kMemoryOps{
    MemoryLookUp,     MemoryListFolder,        MemoryResolveLink,       MemoryOpenToRead,
    MemoryOpenToWrite, MemoryRead,             MemoryWrite,             MemoryClose,
    MemoryBeginReplacement, MemoryFinishReplacement, MemoryAbandonReplacement,
    MemoryLockFolder, MemoryUnlockFolder};

void MakeFolders(const std::string& name) {
  for (std::string up = Parent(name); up != "." && up != "/" && up != ".."; up = Parent(up)) {
    nodes[up].folder = true;
  }
}

}  // namespace

void UseMemoryHost() {
  nodes.clear();
  // Without this entry MemoryOpen could create no file at the top level, since it looks for the
  // parent folder first.
  nodes["."].folder = true;
  descriptors.clear();
  HostFiles() = kMemoryOps;
}

// The copy shares the byte strings with the live folder. It stays unchanged because MemoryOpen and
// WriteFile give a file a new string before writing; a descriptor already open for writing would
// change both.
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
  // A new string, as the old one may belong to the saved folder too.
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

// True for a folder as well as a file.
bool FileExists(const std::string& name) { return Find(Normal(name.c_str())) != nullptr; }
