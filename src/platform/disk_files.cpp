// The host file calls of a desktop build: the POSIX ones as they are, on the disk.
#include "platform/hostfs.h"

const HostFileOps& RealHostFiles() { return PosixHostFiles(); }
