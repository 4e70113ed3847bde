#include "demo/script_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

void TScriptFile::Open(int f, off_t at)
{
    fd = f;
    struct stat st;
    inPlace = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    end = at;
    runAt = -1;
    runTicks = 0;
    failed = false;
    failure.clear();
}

bool TScriptFile::Put(const std::string& s, off_t at)
{
    std::size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = inPlace ? pwrite(fd, s.data() + done, s.size() - done, at + static_cast<off_t>(done))
                                  : write(fd, s.data() + done, s.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool TScriptFile::Line(const std::string& text)
{
    if (fd < 0 || failed)
        return false;
    runAt = -1;
    if (!Put(text + '\n', end)) {
        failed = true;
        failure = std::strerror(errno);
        return false;
    }
    end += static_cast<off_t>(text.size() + 1);
    return true;
}

// A run of ticks is one line, "tick N", counted up in place. The kernel may cut a write that
// crosses a page when the program is killed, which could leave a wrong count ("tick 19" from
// "tick 9" and "tick 10"), so a run's line never crosses one: near a page's end, ticks are
// plain lines, appended.
bool TScriptFile::Tick()
{
    if (fd < 0 || failed)
        return false;
    constexpr off_t Page = 4096;
    constexpr off_t Longest = sizeof "tick 2147483647\n" - 1;
    if (runAt >= 0 && runTicks < INT32_MAX) {
        const std::string line = "tick " + std::to_string(runTicks + 1) + '\n';
        if (!Put(line, runAt)) {
            failed = true;
            failure = std::strerror(errno);
            return false;
        }
        ++runTicks;
        end = runAt + static_cast<off_t>(line.size());
        return true;
    }
    const off_t at = end;
    if (!Line("tick"))
        return false;
    if (inPlace && at / Page == (at + Longest - 1) / Page) {
        runAt = at;
        runTicks = 1;
    }
    return true;
}

void TScriptFile::Close()
{
    if (fd >= 0)
        close(fd);
    fd = -1;
    runAt = -1;
    runTicks = 0;
}
