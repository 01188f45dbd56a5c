// SPDX-License-Identifier: MIT
// The CPU quota read from cgroup files, on folders that stand for /proc/self
// and the mounts of a container or a host.
#include "threads/thread_limit.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct quota_case {
    const char* what;
    // Path below the test's folder, and the text it holds.
    std::map<std::string, std::string> files;
    int cpus;
};

const std::string v2_mount = "30 1 0:26 / /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw\n";
const std::string v1_mount =
    "22 1 0:20 / /proc rw - proc proc rw\n"
    "35 26 0:31 / /sys/fs/cgroup/cpu,cpuacct rw,nosuid shared:14 - cgroup cgroup rw,cpu,cpuacct\n";

TEST(ThreadLimit, CgroupQuotaRoundsUpAndTakesTheSmallestAncestor) {
    const quota_case cases[] = {
        {"v2, a container's own root",
         {{"self/mountinfo", v2_mount},
          {"self/cgroup", "0::/\n"},
          {"sys/fs/cgroup/cpu.max", "150000 100000\n"}},
         2},
        {"v2, a parent's quota below the cgroup's",
         {{"self/mountinfo", v2_mount},
          {"self/cgroup", "0::/a/b\n"},
          {"sys/fs/cgroup/a/cpu.max", "100000 100000\n"},
          {"sys/fs/cgroup/a/b/cpu.max", "max 100000\n"}},
         1},
        {"v2, no quota anywhere",
         {{"self/mountinfo", v2_mount},
          {"self/cgroup", "0::/a\n"},
          {"sys/fs/cgroup/a/cpu.max", "max 100000\n"}},
         0},
        {"v1, a host's view of a container",
         {{"self/mountinfo", v1_mount},
          {"self/cgroup", "5:memory:/x\n4:cpu,cpuacct:/docker/x\n"},
          {"sys/fs/cgroup/cpu,cpuacct/docker/x/cpu.cfs_quota_us", "250000\n"},
          {"sys/fs/cgroup/cpu,cpuacct/docker/x/cpu.cfs_period_us", "100000\n"}},
         3},
        {"v1, the mount's root is the process's cgroup",
         {{"self/mountinfo", "35 26 0:31 /docker/x /sys/fs/cgroup/cpu rw - cgroup cgroup rw,cpu\n"},
          {"self/cgroup", "4:cpu:/docker/x\n"},
          {"sys/fs/cgroup/cpu/cpu.cfs_quota_us", "50000\n"},
          {"sys/fs/cgroup/cpu/cpu.cfs_period_us", "100000\n"}},
         1},
        {"v1, quota -1",
         {{"self/mountinfo", v1_mount},
          {"self/cgroup", "4:cpu,cpuacct:/\n"},
          {"sys/fs/cgroup/cpu,cpuacct/cpu.cfs_quota_us", "-1\n"},
          {"sys/fs/cgroup/cpu,cpuacct/cpu.cfs_period_us", "100000\n"}},
         0},
        {"garbage in every file",
         {{"self/mountinfo", "- - -\n\n" + v2_mount},
          {"self/cgroup", "::\n0::/\n"},
          {"sys/fs/cgroup/cpu.max", "12x 0\n"}},
         0},
        {"no files at all", {}, 0},
    };
    const fs::path top = fs::temp_directory_path() / ("vandrel-cgroup-" + std::to_string(getpid()));
    for (const quota_case& c : cases) {
        fs::remove_all(top);
        fs::create_directories(top / "self");
        for (const auto& [path, text] : c.files) {
            fs::create_directories((top / path).parent_path());
            std::ofstream(top / path) << text;
        }
        EXPECT_EQ(vandrel::detail::cgroup_cpu_limit((top / "self").string(), top.string()), c.cpus)
            << c.what;
    }
    fs::remove_all(top);
}

} // namespace
