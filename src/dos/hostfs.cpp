// The host file table in force, which tests can replace entry by entry.
#include "dos/hostfs.h"

HostFileOps& HostFiles() {
  static HostFileOps ops = RealHostFiles();
  return ops;
}
