// The host file calls of a desktop build: the POSIX ones as they are, on the disk.
#include "dos/hostfs.h"

const HostFileOps& RealHostFiles() { return PosixHostFiles(); }
