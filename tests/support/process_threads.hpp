// SPDX-License-Identifier: MIT
// How many threads the process runs, read from /proc.
#ifndef VANDREL_TESTS_SUPPORT_PROCESS_THREADS_HPP
#define VANDREL_TESTS_SUPPORT_PROCESS_THREADS_HPP

#include <dirent.h>

// Returns the number of entries of /proc/self/task: the process's threads.
inline int threads_in_process() {
    int n = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks)) {
            n += entry->d_name[0] != '.' ? 1 : 0;
        }
        closedir(tasks);
    }
    return n;
}

#endif
