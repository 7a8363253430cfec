// Faults that the operating system itself brings about, in a child process,
// so that the code under test meets them through its ordinary file calls: a
// file size limit (writes come back short, or the process is killed in the
// middle of one), a folder that cannot be written, and a process killed by
// the kernel at the moment it renames a file.
#pragma once
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

namespace fault_child {

// The exit code of a child whose fault could not be set up.
inline constexpr int kNoFault = 77;

// Runs `body` in a child process and returns its wait status. `setup` runs in
// the child first; when it fails the child exits with kNoFault.
inline int Run(const std::function<bool()>& setup, const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // A killed child leaves no core file in the test's folder.
        const rlimit no_core = {0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        _exit(setup() ? body() : kNoFault);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return status;
}

inline bool ExitedWith(int status, int code) {
    return WIFEXITED(status) && WEXITSTATUS(status) == code;
}
inline bool KilledBy(int status, int sig) { return WIFSIGNALED(status) && WTERMSIG(status) == sig; }

// No file may grow past `bytes`: the write that crosses the limit comes back
// short and the next one fails. With `kill` the process is killed by that
// failing write instead (SIGXFSZ), in the middle of writing.
inline bool LimitFileSize(rlim_t bytes, bool kill) {
    if (!kill && std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR) return false;
    const rlimit limit = {bytes, bytes};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// The kernel kills the process (SIGSYS) as it asks to rename a file.
inline bool KillOnRename() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
#ifdef __NR_rename
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_rename, 3, 0),
#else // only the at-forms on this processor: the first test is asked twice
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 3, 0),
#endif
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
    };
    sock_fprog prog = {static_cast<unsigned short>(sizeof(filter) / sizeof(filter[0])), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &prog) == 0;
}

inline bool WriteProcFile(const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return ok;
}

// The folder becomes read-only for this process alone, whoever it runs as
// (root included): in a mount namespace of its own the folder is mounted over
// itself read-only, keeping the flags its file system is mounted with.
inline bool ReadOnlyFolder(const std::string& path) {
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    struct statvfs fs;
    if (statvfs(path.c_str(), &fs) != 0 || unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    if (!WriteProcFile("/proc/self/setgroups", "deny") ||
        !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
        return false;
    unsigned long kept = 0;
    if ((fs.f_flag & ST_NOSUID) != 0) kept |= MS_NOSUID;
    if ((fs.f_flag & ST_NODEV) != 0) kept |= MS_NODEV;
    if ((fs.f_flag & ST_NOEXEC) != 0) kept |= MS_NOEXEC;
    if ((fs.f_flag & ST_NOATIME) != 0) kept |= MS_NOATIME;
    if ((fs.f_flag & ST_NODIRATIME) != 0) kept |= MS_NODIRATIME;
    if ((fs.f_flag & ST_RELATIME) != 0) kept |= MS_RELATIME;
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY | kept,
                 nullptr) == 0;
}

} // namespace fault_child
