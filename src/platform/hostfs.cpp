// The host file operations under the DOS file layer, as one table that tests can replace.
#include "platform/hostfs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {
// open() is variadic, so it needs a plain function to sit in the table.
int HostOpen(const char* path, int flags, int mode) { return ::open(path, flags, mode); }

constexpr HostFileOps kRealOps{HostOpen, ::read, ::write, ::fsync, ::close, ::unlink, ::rename};
}  // namespace

HostFileOps& HostFiles() {
  static HostFileOps ops = kRealOps;
  return ops;
}

const HostFileOps& RealHostFiles() { return kRealOps; }
