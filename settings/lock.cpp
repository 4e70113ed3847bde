#include "settings/lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace {
constexpr long PollNs = 5'000'000;

long ElapsedMs(const timespec& from)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - from.tv_sec) * 1000 + (now.tv_nsec - from.tv_nsec) / 1'000'000;
}
}  // namespace

// A descriptor of its own: flock belongs to the open file, so a kept descriptor shared with
// other code would share the lock too, and an O_PATH one takes none.
TFolderLock::TFolderLock(int folder, int waitMs)
{
    Take(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC), waitMs);
}

TFolderLock::TFolderLock(const char* folder, int waitMs)
{
    Take(open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC), waitMs);
}

void TFolderLock::Take(int opened, int waitMs)
{
    if (opened < 0) {
        error_ = errno;
        return;
    }
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    // Polled rather than blocking: a holder that never lets go (a stale lock on a network file
    // system) must not hang the close.
    for (;;) {
        if (flock(opened, LOCK_EX | LOCK_NB) == 0) {
            fd_ = opened;
            return;
        }
        const int why = errno;
        if (why != EINTR && (why != EWOULDBLOCK || ElapsedMs(start) >= waitMs)) {
            close(opened);
            error_ = why;
            return;
        }
        const timespec pause{0, PollNs};
        nanosleep(&pause, nullptr);
    }
}

TFolderLock::~TFolderLock()
{
    if (fd_ >= 0)
        close(fd_);  // lets go of the lock
}
