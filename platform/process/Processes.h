#pragma once

#include <ksplatform_export.h>

#include <string>

// Other programs, known by their path. A path matches a process whose executable is the same canonical file. It also
// matches one that startProcess has started from it, until that ends, whatever becomes of the file or the process
// goes on to execute. The caller's own process and an empty path never match. Any thread.

namespace utils {

/// Starts a program and returns its process id without waiting for it, or 0 when it does not start.
/// `arguments` is split at blanks outside double quotes; no shell is involved. The program inherits no descriptor,
/// may outlive the caller, and leaves no zombie.
KSPLATFORM_EXPORT unsigned startProcess(const std::string& path, const std::string& arguments);

/// Whether the program runs. If not, `message` says what was found instead.
KSPLATFORM_EXPORT bool isProcessAliveFull(std::string path, std::string& message);

/// Kills every process of the program. They may still be there when the call returns.
KSPLATFORM_EXPORT void killProcessesFull(std::string path);

} // namespace utils
