#pragma once
// What both children of the start-up benchmark do at their first frame: print the process's peak resident
// memory in KiB and end at once, so that the parent's wall time runs from the start of the process to the
// first frame on screen.

#include <QObject>
#include <QQuickWindow>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace orvo_bench {

inline void exit_at_first_frame(QQuickWindow* window) {
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        std::printf("%ld\n", usage.ru_maxrss);
        std::fflush(stdout);
        ::_exit(0);
    });
}

}  // namespace orvo_bench
