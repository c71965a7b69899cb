#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The machine's processes, as /proc shows them.

namespace utils {

std::vector<pid_t> listProcesses();

/// The canonical path that the process was started from, even if that file has been replaced since. Empty for a
/// process that has ended or that the caller may not look at.
std::string executableOf(pid_t process);

} // namespace utils
