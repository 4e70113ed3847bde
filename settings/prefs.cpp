// The settings file: 20 bytes, five little-endian signed 32-bit values, beside the program.
#include "settings/prefs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "core/seams.h"
#include "settings/save_fault.h"


namespace {

constexpr int RecordBytes = 4 * PrefCount;  // each field a little-endian int32
constexpr int MaxLinkHops = 40;  // as many as the kernel follows before ELOOP
constexpr int TempTries = 64;

// A step made to fail reports an input/output error, as a failing disk would.
bool Fails(TSaveStep step)
{
    if (!Seams.saveFault || !Seams.saveFault(step))
        return false;
    errno = EIO;
    return true;
}

std::string DirPart(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void Encode(const std::int32_t p[PrefCount], unsigned char out[RecordBytes])
{
    for (int i = 0; i < RecordBytes; ++i)
        out[i] = static_cast<unsigned char>(static_cast<std::uint32_t>(p[i / 4]) >> (8 * (i % 4)));
}

bool WriteAll(int fd, const unsigned char* bytes, std::size_t n)
{
    if (Fails(TSaveStep::Write))
        return false;
    while (n > 0) {
        const ssize_t w = write(fd, bytes, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        bytes += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

int OpenRetry(int folder, const char* path, int flags, mode_t mode)
{
    int fd;
    do
        fd = openat(folder, path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

TRefused Refuse(TRefused why, int error)
{
    errno = error;
    return why;
}

// Follows symbolic links on the last component, so that the link stays and the file it
// names is replaced. Nothing when the links go round in a loop, or when one belongs to neither
// this user nor root: root running a copy in another user's folder must not be led by their
// link into a file of root's.
std::optional<std::string> Resolve(int folder, std::string path, TRefused& refused)
{
    const uid_t me = geteuid();
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat st;
        if (fstatat(folder, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode))
            return path;
        if (st.st_uid != me && st.st_uid != 0) {
            refused = Refuse(TRefused::OthersLink, EPERM);
            return std::nullopt;
        }
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = readlinkat(folder, path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size())
            return std::nullopt;
        target.resize(static_cast<std::size_t>(n));
        path = target[0] == '/' ? target : DirPart(path) + target;
    }
    errno = ELOOP;
    return std::nullopt;
}

// The last resort, where the folder takes no new file or the disk no new block: overwrite from
// the start without truncating first, so a write that fails leaves the old bytes in place. A
// file made here and not written is removed again. A file with other names is not written:
// they would all change (a notes file hard-linked to the settings).
bool WriteInPlace(int folder, const std::string& path, const unsigned char bytes[RecordBytes], TRefused& refused)
{
    if (Fails(TSaveStep::Create))
        return false;
    bool made = false;
    int fd = OpenRetry(folder, path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0 && errno == ENOENT) {
        fd = OpenRetry(folder, path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        made = fd >= 0;
    }
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok)
        errno = EINVAL;
    else if (st.st_nlink > 1) {
        refused = Refuse(TRefused::HardLinked, EMLINK);
        ok = false;
    } else if (st.st_size > RecordBytes) {
        refused = Refuse(TRefused::Longer, EFBIG);
        ok = false;
    }
    ok = ok && WriteAll(fd, bytes, RecordBytes);
    ok = ok && ftruncate(fd, RecordBytes) == 0 && !Fails(TSaveStep::Flush) && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    if (!ok && made) {
        const int why = errno;
        unlinkat(folder, path.c_str(), 0);
        errno = why;
    }
    return ok;
}

int CreateTemp(int folder, const std::string& target, std::string& name)
{
    if (Fails(TSaveStep::Create))
        return -1;
    static unsigned serial = 0;
    for (int i = 0; i < TempTries; ++i) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const unsigned long tag = (static_cast<unsigned long>(getpid()) << 20) ^ (++serial * 0x9E3779B1ul) ^
                                  static_cast<unsigned long>(now.tv_nsec);
        name = target + ".tmp" + std::to_string(tag % 0xFFFFFFFFul);
        // 0666 here lets the kernel apply the file-creation mask, as for any new file.
        const int fd = OpenRetry(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// "NAME.tmp" and digits: only what CreateTemp makes.
bool IsLeftover(const std::string& entry, const std::string& prefix)
{
    if (entry.size() <= prefix.size() || entry.size() > prefix.size() + 10 || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(entry.begin() + static_cast<long>(prefix.size()), entry.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Removes the temporary files of saves that a kill cut off, beside this file only. A fresh one
// may be another copy's save in progress.
void RemoveLeftovers(int folder, const std::string& target)
{
    const std::string dir = DirPart(target);
    const std::string prefix = target.substr(dir.size()) + ".tmp";
    const int fd = OpenRetry(folder, dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
        return;
    DIR* d = fdopendir(fd);
    if (!d) {
        close(fd);
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    while (const dirent* e = readdir(d)) {
        if (!IsLeftover(e->d_name, prefix))
            continue;
        struct stat st;
        if (fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_mtim.tv_sec + LeftoverSeconds < now.tv_sec)
            unlinkat(dirfd(d), e->d_name, 0);
    }
    closedir(d);
}

void SyncDir(int folder, const std::string& target)
{
    const std::string dir = DirPart(target);
    const int fd = OpenRetry(folder, dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

}  // namespace

std::string SettingsPath(const std::string& argv0)
{
    const auto slash = argv0.rfind('/');
    const std::size_t cut = slash == std::string::npos ? 0 : slash + 1;
    return argv0.substr(0, cut) + "." + argv0.substr(cut);
}

void DefaultPrefs(std::int32_t p[PrefCount]) { std::copy(DefaultPrefValues.begin(), DefaultPrefValues.end(), p); }

TLoad LoadPrefs(const std::string& path, std::int32_t p[PrefCount]) { return LoadPrefsAt(AT_FDCWD, path, p); }

TLoad LoadPrefsAt(int folder, const std::string& path, std::int32_t p[PrefCount])
{
    // Nothing but a regular file is opened: a pipe would hang the start, a device may act.
    struct stat st;
    if (path.empty())
        return TLoad::Missing;
    if (fstatat(folder, path.c_str(), &st, 0) != 0)
        return errno == ENOENT || errno == ENOTDIR ? TLoad::Missing : TLoad::Unreadable;
    if (!S_ISREG(st.st_mode))
        return TLoad::NotRegular;
    // Non-blocking all the same, should a pipe take the file's place meanwhile.
    const int fd = OpenRetry(folder, path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0)
        return errno == ENOENT ? TLoad::Missing : TLoad::Unreadable;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return TLoad::NotRegular;
    }
    // One byte more than a record tells a longer file, whatever its size claims.
    unsigned char bytes[RecordBytes + 1];
    ssize_t n = 0;
    for (ssize_t got; n <= RecordBytes; n += got) {
        do
            got = read(fd, bytes + n, static_cast<std::size_t>(RecordBytes + 1 - n));
        while (got < 0 && errno == EINTR);
        if (got <= 0) {
            if (got < 0)
                n = -1;
            break;
        }
    }
    const int why = errno;
    close(fd);
    if (n < 0) {
        errno = why;
        return TLoad::Unreadable;
    }
    if (n > RecordBytes)
        return TLoad::Longer;
    // A short file replaces only the bytes it has; the rest keep what p held.
    for (ssize_t i = 0; i < n; ++i) {
        const int shift = 8 * static_cast<int>(i % 4);
        auto v = static_cast<std::uint32_t>(p[i / 4]);
        v = (v & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(bytes[i]) << shift);
        p[i / 4] = static_cast<std::int32_t>(v);
    }
    return TLoad::Read;
}

bool SavePrefs(const std::string& path, const std::int32_t p[PrefCount]) { return SavePrefsAt(AT_FDCWD, path, p); }

bool SavePrefsAt(int folder, const std::string& path, const std::int32_t p[PrefCount], TRefused* refusedOut)
{
    TRefused unused = TRefused::None;
    TRefused& refused = refusedOut ? *refusedOut : unused;
    refused = TRefused::None;
    try {
        unsigned char bytes[RecordBytes];
        Encode(p, bytes);
        const auto target = Resolve(folder, path, refused);
        if (!target)
            return false;

        struct stat old;
        const bool exists = fstatat(folder, target->c_str(), &old, 0) == 0;
        // A file its user may not write is left alone, as a plain write would have been
        // refused; replacing it through the folder would overrule its mode. Root may write
        // any file and keeps saving.
        if (exists && faccessat(folder, target->c_str(), W_OK, AT_EACCESS) != 0)
            return false;
        // Nothing but a regular file is written: a pipe or a device is not where settings live.
        if (exists && !S_ISREG(old.st_mode)) {
            errno = EINVAL;
            return false;
        }
        // Nor a longer one: the bytes after the record are not the game's to cut off.
        if (exists && old.st_size > RecordBytes) {
            refused = Refuse(TRefused::Longer, EFBIG);
            return false;
        }
        RemoveLeftovers(folder, *target);

        std::string temp;
        const int fd = CreateTemp(folder, *target, temp);
        if (fd < 0)
            return WriteInPlace(folder, *target, bytes, refused);

        bool ok = true;
        if (exists) {
            // Owner first: changing it may clear the mode's set-id bits.
            if (fchown(fd, old.st_uid, old.st_gid) != 0) {
                // Only root may give a file away; anyone else keeps the file as theirs.
            }
            ok = fchmod(fd, old.st_mode & 07777) == 0;
        }
        if (ok && !WriteAll(fd, bytes, RecordBytes)) {
            // A full disk: the temporary file has no block, while the old file has its own.
            close(fd);
            unlinkat(folder, temp.c_str(), 0);
            return WriteInPlace(folder, *target, bytes, refused);
        }
        ok = ok && !Fails(TSaveStep::Flush) && fsync(fd) == 0;
        ok = (close(fd) == 0) && ok;
        ok = ok && !Fails(TSaveStep::Rename) && renameat(folder, temp.c_str(), folder, target->c_str()) == 0;
        if (!ok) {
            const int why = errno;
            unlinkat(folder, temp.c_str(), 0);
            errno = why;
            return false;
        }
        SyncDir(folder, *target);
        return true;
    } catch (...) {
        errno = ENOMEM;
        return false;
    }
}

int UsedInterval(std::int32_t v) { return ClampPref(prInterval, v); }
int UsedSize(std::int32_t v) { return ClampPref(prWidth, v); }
int UsedTubes(std::int32_t v) { return v <= 0 ? 0 : std::min(v, LimitOf(prTubes).hi); }
