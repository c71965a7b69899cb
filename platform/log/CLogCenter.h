#pragma once

#include <ksplatform/base/CSingletonT.h>

#include <log4cxx/logger.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>

/// The logger that all of the client shares. Empty until the logging centre exists.
extern KSPLATFORM_EXPORT log4cxx::LoggerPtr g_VQStdLogger;

/// Writes "[category] " and a printf-style text to the logger, at DEBUG.
KSPLATFORM_EXPORT void vqDbgLogNew(const log4cxx::LoggerPtr& logger, int category, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

namespace utils {

class CAsyncLogWriter;
class KSPLATFORM_EXPORT CLogCenter;
extern template class CSingletonT<CLogCenter>;

/// The name of the logger that takes the debug-file lines.
inline constexpr char kDebugFileLogger[] = "VQDbgFile";

/// The switches of the client's logging, and its background writer. Lines are UTF-8. Any thread.
///
/// Everything starts off. A host either calls logToFile(), or configures log4cxx itself and calls setLogEnabled().
class CLogCenter : public CSingletonT<CLogCenter>
{
public:
    CLogCenter();
    ~CLogCenter();

    /// Appends the lines of `level` and above to a file and switches logging on. False when it cannot be opened.
    /// A second call for the same file takes the place of the first.
    bool logToFile(const std::string& path, const log4cxx::LevelPtr& level);

    void setLogEnabled(bool enabled) { m_bEnabled = enabled; }
    bool logEnabled() const { return m_bEnabled; }

    void setAsyncLog(bool async) { m_bAsync = async; }
    bool isAsyncLog() const { return m_bAsync; }

    void setFileLogEnabled(int category, bool enabled);
    bool fileLogEnabled(int category) const;

    /// Queues a finished line for the shared logger. Lines keep their order and are all written before exit.
    void asyncLog(const log4cxx::LevelPtr& level, const std::string& text);

    /// Returns once every queued line is written.
    void flush();

    /// Marks a start of the client in the log with an INFO line that holds the date.
    void appendDate();

    /// Writes a line to the shared logger, if logging is on and the level passes.
    void log(const log4cxx::LevelPtr& level, const std::string& text) const;

private:
    std::atomic<bool> m_bEnabled{false};
    std::atomic<bool> m_bAsync{false};
    mutable std::mutex m_categoriesMutex;
    std::set<int> m_fileLogCategories;
    std::once_flag m_firstAsyncLine;
    std::unique_ptr<CAsyncLogWriter> m_pWriter;
};

/// The calling thread's name and number, as "name-1234".
KSPLATFORM_EXPORT std::string getThreadName();

} // namespace utils
