// One copy of the game at a time in the settings folder. The close holds it across its read,
// merge and save, so that of two copies closed at once (a logout's TERM to all) the later one
// merges with what the earlier one wrote.
#pragma once

// An exclusive lock (flock) on a folder, held while the value lives. The folder itself is
// locked, not a file in it, so nothing is added to the folder and a read-only one locks too.
class TFolderLock {
public:
    // `folder`: an open descriptor of the folder (O_PATH will do). Tries for up to `waitMs`
    // milliseconds; after that, or when the folder cannot be locked at all (no read permission,
    // a network file system without flock), it holds nothing and Error() says why (EWOULDBLOCK
    // when another holder kept it).
    TFolderLock(int folder, int waitMs);
    explicit TFolderLock(const char* folder, int waitMs);
    ~TFolderLock();
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    int Error() const { return error_; }

private:
    void Take(int opened, int waitMs);
    int fd_ = -1;
    int error_ = 0;
};
