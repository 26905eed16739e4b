// A runtime source that speaks POSIX, which the layering check must name, beside words that only
// look like it.
#include <sys/stat.h>
#include <string>
int Size(const char* path) { struct stat st; return ::stat(path, &st) == 0 ? 1 : 0; }
bool Lock(int fd) { return flock(fd, 2) == 0; }
int flocks = 0, O_RDONLY_COUNT = 0;  // a stat, unflocked
