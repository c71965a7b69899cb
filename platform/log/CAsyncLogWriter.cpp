#include <ksplatform/log/CAsyncLogWriter_p.h>

#include <ksplatform/log/CLogCenter.h>

#include <utility>

namespace utils {

void writeLine(const log4cxx::Logger& logger, const log4cxx::LevelPtr& level, const std::string& text)
{
    logger.forcedLogLS(level, text, log4cxx::spi::LocationInfo::getLocationUnavailable());
}

void CAsyncLogWriter::post(const log4cxx::LevelPtr& level, const std::string& text)
{
    std::unique_lock lock(m_mutex);
    if (m_bFinished) {
        lock.unlock();
        writeLine(*g_VQStdLogger, level, text);
        return;
    }

    m_lines.push_back({level, text});
    ++m_nPosted;
    if (!m_thread.joinable())
        m_thread = std::thread(&CAsyncLogWriter::run, this);
    m_changed.notify_all();
}

void CAsyncLogWriter::flush()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this, posted = m_nPosted] { return m_nWritten >= posted; });
}

void CAsyncLogWriter::finish()
{
    {
        const std::lock_guard lock(m_mutex);
        m_bFinished = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CAsyncLogWriter::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_bFinished || !m_lines.empty(); });
        if (m_lines.empty())
            return;

        const std::deque<CLine> lines = std::exchange(m_lines, {});
        lock.unlock();
        for (const CLine& line : lines)
            writeLine(*g_VQStdLogger, line.level, line.text);
        lock.lock();
        m_nWritten += lines.size();
        m_changed.notify_all();
    }
}

} // namespace utils
