#include <ksplatform/log/CLogCenter.h>

#include <ksplatform/log/CAsyncLogWriter_p.h>
#include <ksplatform/time/Dates.h>

#include <QString>
#include <log4cxx/helpers/writer.h>
#include <log4cxx/patternlayout.h>
#include <log4cxx/writerappender.h>

#include <pthread.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <filesystem>
#include <fstream>

log4cxx::LoggerPtr g_VQStdLogger;

void vqDbgLogNew(const log4cxx::LoggerPtr& logger, int category, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const QString text = QString::vasprintf(format, arguments);
    va_end(arguments);
    utils::writeLine(*logger, log4cxx::Level::getDebug(), '[' + std::to_string(category) + "] " + text.toStdString());
}

namespace utils {
namespace {

/// log4cxx's own file appender turns Chinese paths and lines into question marks unless the locale is UTF-8.
class CLogFile : public log4cxx::helpers::Writer
{
public:
    explicit CLogFile(const std::string& path) : m_file(path, std::ios::app | std::ios::binary) {}

    bool isOpen() const { return m_file.is_open(); }
    void close(log4cxx::helpers::Pool&) override { m_file.close(); }
    void flush(log4cxx::helpers::Pool&) override { m_file.flush(); }

    void write(const log4cxx::LogString& text, log4cxx::helpers::Pool&) override
    {
        m_file.clear(); // a disk that was full must not silence the log for good
        m_file << text;
    }

private:
    std::ofstream m_file;
};

} // namespace

template class CSingletonT<CLogCenter>;

CLogCenter::CLogCenter() : m_pWriter(std::make_unique<CAsyncLogWriter>())
{
    g_VQStdLogger = log4cxx::Logger::getLogger("VQStd");

    // log4cxx makes each level at its first use. Made now, all of them outlive the handler below, which keeps
    // later destructors from logging into log4cxx's remains.
    using log4cxx::Level;
    for (const auto make : {Level::getAll, Level::getTrace, Level::getDebug, Level::getInfo, Level::getWarn,
                            Level::getError, Level::getFatal, Level::getOff})
        make();
    std::atexit([] {
        if (CLogCenter* centre = s_pInstance)
            centre->setLogEnabled(false);
    });
}

CLogCenter::~CLogCenter() = default;

bool CLogCenter::logToFile(const std::string& path, const log4cxx::LevelPtr& level)
{
    const auto file = std::make_shared<CLogFile>(path);
    if (!file->isOpen())
        return false;

    std::error_code error;
    const std::string canonical = std::filesystem::canonical(path, error);
    const auto appender = std::make_shared<log4cxx::WriterAppender>();
    appender->setName(error ? path : canonical);
    appender->setLayout(std::make_shared<log4cxx::PatternLayout>("%d{yyyy-MM-dd HH:mm:ss.SSS} %-5p %m%n"));
    appender->setWriter(file);
    for (const log4cxx::LoggerPtr& logger : {g_VQStdLogger, log4cxx::Logger::getLogger(kDebugFileLogger)}) {
        logger->addAppender(appender);
        if (const log4cxx::AppenderPtr earlier = logger->getAppender(appender->getName()); earlier != appender)
            logger->removeAppender(earlier);
        logger->setLevel(level);
    }
    setLogEnabled(true);
    return true;
}

void CLogCenter::setFileLogEnabled(int category, bool enabled)
{
    const std::lock_guard lock(m_categoriesMutex);
    if (enabled)
        m_fileLogCategories.insert(category);
    else
        m_fileLogCategories.erase(category);
}

bool CLogCenter::fileLogEnabled(int category) const
{
    const std::lock_guard lock(m_categoriesMutex);
    return m_fileLogCategories.count(category) != 0;
}

void CLogCenter::asyncLog(const log4cxx::LevelPtr& level, const std::string& text)
{
    m_pWriter->post(level, text);

    // log4cxx builds static objects while it writes its first line. Exit handlers run in reverse order, so the
    // queue drains before those objects die only if this handler is registered after that line.
    std::call_once(m_firstAsyncLine, [this] {
        flush();
        std::atexit([] {
            if (CLogCenter* centre = s_pInstance)
                centre->m_pWriter->finish();
        });
    });
}

void CLogCenter::flush()
{
    m_pWriter->flush();
}

void CLogCenter::appendDate()
{
    if (logEnabled())
        log(log4cxx::Level::getInfo(), "======== " + getFormatedCurrentMilliseconds() + " ========");
}

void CLogCenter::log(const log4cxx::LevelPtr& level, const std::string& text) const
{
    if (logEnabled() && g_VQStdLogger && g_VQStdLogger->isEnabledFor(level))
        writeLine(*g_VQStdLogger, level, text);
}

std::string getThreadName()
{
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return std::string(name) + '-' + std::to_string(gettid());
}

} // namespace utils
