// SPDX-License-Identifier: MIT
// vandrel's limit on the threads it uses: the CPUs the process may run on,
// VANDREL_NUM_THREADS and set_max_threads.
#include "threads/thread_limit.hpp"
#include "coefring.hpp"
#include "environment/printable.hpp"
#include "threads/worker_pool.hpp"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

namespace vandrel::detail {
namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> items;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, separator);) {
        items.push_back(item);
    }
    return items;
}

bool has_item(const std::string& list, const char* item) {
    const std::vector<std::string> items = split(list, ',');
    return std::find(items.begin(), items.end(), item) != items.end();
}

// One CPU controller's hierarchy: where it is mounted, the cgroup path its
// root is, and the process's own cgroup path in it.
struct hierarchy {
    std::string mount_point;
    std::string mount_root;
    std::string own_path;
};

// Finds the mounts of cgroup v2 (version 2) or of v1's cpu controller
// (version 1) in /proc/<self>/mountinfo: "id parent dev root mount-point
// options [optional fields] - type source super-options".
bool find_mount(const std::string& self, int version, hierarchy& h) {
    std::ifstream in(self + "/mountinfo");
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> fields = split(line, ' ');
        const auto dash = std::find(fields.begin(), fields.end(), "-");
        if (fields.size() < 5 || fields.end() - dash < 4) {
            continue;
        }
        const std::string& type = dash[1];
        if ((version == 2 && type == "cgroup2") ||
            (version == 1 && type == "cgroup" && has_item(dash[3], "cpu"))) {
            h.mount_root = fields[3];
            h.mount_point = fields[4];
            return true;
        }
    }
    return false;
}

// Finds the process's path in /proc/<self>/cgroup: "0::path" for v2,
// "id:controllers:path" with "cpu" among the controllers for v1.
bool find_own_path(const std::string& self, int version, hierarchy& h) {
    std::ifstream in(self + "/cgroup");
    for (std::string line; std::getline(in, line);) {
        const std::size_t first = line.find(':');
        const std::size_t second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) {
            continue;
        }
        const std::string controllers = line.substr(first + 1, second - first - 1);
        if ((version == 2 && line.compare(0, first, "0") == 0 && controllers.empty()) ||
            (version == 1 && has_item(controllers, "cpu"))) {
            h.own_path = line.substr(second + 1);
            return true;
        }
    }
    return false;
}

// Parses a whole non-negative number, or returns -1.
long long whole_number(const std::string& text) {
    long long n = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    return error == std::errc{} && end == text.data() + text.size() && n >= 0 ? n : -1;
}

// quota / period rounded up, 0 for no quota.
int cpus_of(long long quota, long long period) {
    if (quota <= 0 || period <= 0) {
        return 0;
    }
    return static_cast<int>(std::min<long long>((quota + period - 1) / period, most_threads));
}

// The quota of one cgroup folder: "max period" or "quota period" in cpu.max
// (v2), or cpu.cfs_quota_us (-1 for none) and cpu.cfs_period_us (v1).
int folder_limit(const std::string& folder, int version) {
    std::string quota;
    std::string period;
    if (version == 2) {
        std::ifstream(folder + "/cpu.max") >> quota >> period;
    } else {
        std::ifstream(folder + "/cpu.cfs_quota_us") >> quota;
        std::ifstream(folder + "/cpu.cfs_period_us") >> period;
    }
    return cpus_of(whole_number(quota), whole_number(period));
}

// The smallest quota from the process's cgroup up to the hierarchy's root.
// Inside a cgroup namespace the own path may lie outside the mount's root:
// the mount point is then the process's cgroup.
int hierarchy_limit(const std::string& self, const std::string& root, int version) {
    hierarchy h;
    if (!find_mount(self, version, h) || !find_own_path(self, version, h)) {
        return 0;
    }
    std::string below = h.own_path;
    if (h.mount_root != "/" && below.compare(0, h.mount_root.size(), h.mount_root) == 0) {
        below.erase(0, h.mount_root.size());
    } else if (h.mount_root != "/") {
        below.clear();
    }
    int limit = 0;
    for (;;) {
        std::string folder = root;
        folder.append(h.mount_point).append(below);
        const int here = folder_limit(folder, version);
        if (here > 0 && (limit == 0 || here < limit)) {
            limit = here;
        }
        const std::size_t slash = below.rfind('/');
        if (below.empty() || slash == std::string::npos) {
            return limit;
        }
        below.erase(slash);
    }
}

int affinity_cpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
        return CPU_COUNT(&set);
    }
    // More CPUs than a cpu_set_t holds: as many as the machine has.
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

// Says on standard error, in one line and without allocating, that the
// variable's value is not used.
void report_unused(const char* value, int cpus) {
    // Nothing can be done when standard error fails.
    (void)std::fputs("vandrel: VANDREL_NUM_THREADS=\"", stderr);
    write_printable(stderr, value);
    (void)std::fprintf(stderr, "\" is not a whole number; using %d threads\n", cpus);
}

// The limit for a requested n: n ≤ 0, or n above the CPUs, means all of
// them.
int limit_for(long long n) {
    const int cpus = usable_cpus();
    return n <= 0 || n > cpus ? cpus : static_cast<int>(n);
}

// VANDREL_NUM_THREADS when it holds a whole number (blanks around it
// allowed, a sign too), else every usable CPU, saying so on standard error
// when the variable holds anything else.
int starting_limit() {
    const char* value = std::getenv("VANDREL_NUM_THREADS"); // NOLINT(concurrency-mt-unsafe)
    if (value == nullptr) {
        return usable_cpus();
    }
    std::string_view text(value);
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    long long n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    const bool whole = !text.empty() && end == text.data() + text.size() &&
                       (error == std::errc{} || error == std::errc::result_out_of_range);
    if (!whole) {
        const int cpus = usable_cpus();
        report_unused(value, cpus);
        return cpus;
    }
    // Out of range: far above the CPUs, or far below 0.
    return limit_for(error == std::errc{} ? n : 0);
}

} // namespace

std::atomic<int>& thread_limit() {
    static std::atomic<int> value(starting_limit());
    return value;
}

int cgroup_cpu_limit(const std::string& self, const std::string& root) {
    const int v2 = hierarchy_limit(self, root, 2);
    const int v1 = hierarchy_limit(self, root, 1);
    return v2 == 0 || (v1 != 0 && v1 < v2) ? v1 : v2;
}

int usable_cpus() {
    int cpus = affinity_cpus();
    try {
        const int quota = cgroup_cpu_limit("/proc/self", "");
        if (quota > 0) {
            cpus = std::min(cpus, quota);
        }
    } catch (const std::exception&) {
        // Out of memory for a file's text: the affinity mask alone.
    }
    return std::clamp(cpus, 1, most_threads);
}

} // namespace vandrel::detail

namespace vandrel {

void set_max_threads(int n) {
    detail::thread_limit().store(detail::limit_for(n));
    detail::forget_refused_threads();
}

int max_threads() {
    return detail::thread_limit().load();
}

} // namespace vandrel
