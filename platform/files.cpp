#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <string>

struct FileHandle {
    int fd;
};

struct FileSearch {
    DIR* dir;
    std::string folder; // the folder's path on disk, ending in "/" unless empty
    std::string pattern;
};

namespace {

bool SameNameIgnoringCase(const char* a, const std::string& b) {
    size_t i = 0;
    for (; a[i] != 0 && i < b.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return a[i] == 0 && i == b.size();
}

// The spelling of `name` inside folder `dir` on disk, or empty when none matches.
std::string FindInFolder(const std::string& dir, const std::string& name) {
    struct stat st;
    std::string exact = dir + name;
    if (stat(exact.c_str(), &st) == 0) return name;
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr) return {};
    std::string found;
    while (dirent* e = readdir(d)) {
        if (SameNameIgnoringCase(e->d_name, name)) {
            found = e->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

// Turns a game file name into a path below the current directory. Components
// that would climb out of it, or name it, are refused. When `may_create` is
// set the last component may be new; it then keeps the given spelling.
bool ResolveName(const char* name, bool may_create, std::string* out) {
    std::string path;
    std::string part;
    const char* p = name;
    if (*p == '\\' || *p == '/') return false;
    for (;;) {
        const char c = *p;
        if (c == 0 || c == '\\' || c == '/') {
            if (part.empty() || part == "." || part == "..") return false;
            const bool last = c == 0;
            std::string disk = FindInFolder(path, part);
            if (disk.empty()) {
                if (!(last && may_create)) return false;
                disk = part;
            }
            path += disk;
            if (last) break;
            path += '/';
            part.clear();
        } else {
            part += c;
        }
        ++p;
    }
    *out = path;
    return true;
}

// "*" matches any run of characters, "?" any one; letters match either case.
bool MatchesPattern(const char* name, const char* pattern) {
    const char* star = nullptr; // the last "*" seen, to back up to on a mismatch
    const char* resume = nullptr;
    while (*name != 0) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern != 0 &&
                   (*pattern == '?' || std::tolower(static_cast<unsigned char>(*pattern)) ==
                                           std::tolower(static_cast<unsigned char>(*name)))) {
            ++pattern;
            ++name;
        } else if (star != nullptr) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == 0;
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

FileHandle* FileOpen(const char* name, FileOpenMode mode) {
    std::string path;
    if (name == nullptr || !ResolveName(name, mode == FILE_OPEN_CREATE, &path)) return nullptr;
    int flags = O_RDONLY;
    switch (mode) {
    case FILE_OPEN_READ: flags = O_RDONLY; break;
    case FILE_OPEN_WRITE_EXISTING: flags = O_RDWR; break;
    case FILE_OPEN_TRUNCATE: flags = O_WRONLY | O_TRUNC; break;
    case FILE_OPEN_CREATE: flags = O_WRONLY | O_TRUNC | O_CREAT; break;
    }
    // Only regular files are game files. The open itself must not wait: a
    // named pipe would block it until another program opened the other end,
    // so it is opened without blocking, looked at, and refused.
    const int fd = open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) return nullptr;
    struct stat st;
    const int status = fcntl(fd, F_GETFL);
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || status < 0 ||
        fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    return new FileHandle{fd};
}

uint32_t FileRead(FileHandle* f, void* dst, uint32_t size) {
    uint32_t done = 0;
    while (done < size) {
        const ssize_t n = read(f->fd, static_cast<char*>(dst) + done, size - done);
        if (n <= 0) break;
        done += static_cast<uint32_t>(n);
    }
    return done;
}

uint32_t FileWrite(FileHandle* f, const void* src, uint32_t size) {
    uint32_t done = 0;
    while (done < size) {
        const ssize_t n = write(f->fd, static_cast<const char*>(src) + done, size - done);
        if (n <= 0) break;
        done += static_cast<uint32_t>(n);
    }
    return done;
}

int FileSeek(FileHandle* f, int64_t offset, FileSeekFrom from) {
    return lseek(f->fd, offset, from == FILE_SEEK_END ? SEEK_END : SEEK_SET) >= 0 ? 1 : 0;
}

int64_t FileSize(FileHandle* f) {
    struct stat st;
    return fstat(f->fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
}

int FileSync(FileHandle* f) { return fsync(f->fd) == 0 ? 1 : 0; }

void FileClose(FileHandle* f) {
    if (f == nullptr) return;
    close(f->fd);
    delete f;
}

int FileExists(const char* name) {
    std::string path;
    return name != nullptr && ResolveName(name, false, &path) && IsRegularFile(path) ? 1 : 0;
}

int FileRemove(const char* name) {
    std::string path;
    if (name == nullptr || !ResolveName(name, false, &path) || !IsRegularFile(path)) return 0;
    return unlink(path.c_str()) == 0 ? 1 : 0;
}

int FileReplace(const char* from, const char* to) {
    std::string src, dst;
    if (from == nullptr || to == nullptr || !ResolveName(from, false, &src) ||
        !ResolveName(to, false, &dst) || !IsRegularFile(src))
        return 0;
    struct stat old;
    if (stat(dst.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return 0;
    if (chmod(src.c_str(), old.st_mode & 07777) != 0 || rename(src.c_str(), dst.c_str()) != 0)
        return 0;
    // The new name lives in the folder: flushing the folder keeps it after a power loss.
    const size_t cut = dst.find_last_of('/');
    const std::string folder = cut == std::string::npos ? "." : dst.substr(0, cut);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return 1;
}

FileSearch* FileFindFirst(const char* pattern) {
    if (pattern == nullptr) return nullptr;
    const std::string whole = pattern;
    const size_t cut = whole.find_last_of("\\/");
    std::string folder;
    if (cut != std::string::npos) {
        if (!ResolveName(whole.substr(0, cut).c_str(), false, &folder)) return nullptr;
        folder += '/';
    }
    DIR* d = opendir(folder.empty() ? "." : folder.c_str());
    if (d == nullptr) return nullptr;
    const std::string last = cut == std::string::npos ? whole : whole.substr(cut + 1);
    return new FileSearch{d, folder, last};
}

const char* FileFindNext(FileSearch* search) {
    while (dirent* e = readdir(search->dir)) {
        if (MatchesPattern(e->d_name, search->pattern.c_str()) &&
            IsRegularFile(search->folder + e->d_name))
            return e->d_name;
    }
    return nullptr;
}

void FileFindClose(FileSearch* search) {
    if (search == nullptr) return;
    closedir(search->dir);
    delete search;
}
