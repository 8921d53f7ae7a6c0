#pragma once

// Opening a file of the resource pack for reading. Only a regular file is opened: reading a FIFO
// would block until something writes to it, which may be never, and a device or a folder is no
// file of the pack. Such a path is as unreadable as a missing one.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

// The file for reading in binary, or null: errno tells why, 0 for a path that is not a regular
// file.
inline std::FILE* OpenRegularFile(const char* path)
{
    if (path == nullptr) {
        errno = ENOENT;
        return nullptr;
    }
    // Without O_NONBLOCK the open itself waits for a FIFO's writer.
    const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat info;
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(descriptor);
        errno = 0;
        return nullptr;
    }
    std::FILE* file = fdopen(descriptor, "rb");
    if (file == nullptr)
        close(descriptor);
    return file;
}
