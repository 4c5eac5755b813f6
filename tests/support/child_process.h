#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

#include "support/paths.h"

namespace support {

#if defined(__SANITIZE_THREAD__)
inline constexpr bool threadSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
inline constexpr bool threadSanitizer = true;
#else
inline constexpr bool threadSanitizer = false;
#endif
#else
inline constexpr bool threadSanitizer = false;
#endif

/// True where a forked child of a process that has threads may not start threads of its own: the thread sanitizer ends
/// such a child, and the user-mode emulator that runs a cross build's tests aborts in it.
inline bool forkCannotThread() { return threadSanitizer || underEmulator(); }

/// Runs `body` in a forked copy of this process and answers its id. The child ends with the code that `body` answers,
/// running no exit handler and no test teardown of the parent's; it must report through that code alone.
template <class Body>
pid_t forkChild(Body body) {
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child > 0) return child;
    int code = 99;
    try {
        code = body();
    } catch (...) {
        code = 98;
    }
    ::_exit(code);
}

/// The child's exit code, or minus the signal that ended it.
inline int waitChild(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1000;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

/// For a child: writes past `bytes` into any file fail as on a full disk, with an error in place of a signal.
inline void limitFileSize(std::int64_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace support
