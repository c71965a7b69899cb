#include "CLogCapture.h"

#include <ksplatform/log/CLogCenter.h>

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/spi/loggingevent.h>

#include <mutex>
#include <sstream>

class CLogCapture::CAppender : public log4cxx::AppenderSkeleton
{
public:
    struct CEntry
    {
        std::string line;
        std::string location;
    };

    std::vector<std::string> select(const std::string& text, std::string CEntry::*what)
    {
        const std::lock_guard lock(m_mutex);
        std::vector<std::string> selected;
        for (const CEntry& entry : m_entries) {
            if (entry.line.find(text) != std::string::npos)
                selected.push_back(entry.*what);
        }
        return selected;
    }

    void clear()
    {
        const std::lock_guard lock(m_mutex);
        m_entries.clear();
    }

    void close() override {}
    bool requiresLayout() const override { return false; }

protected:
    void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override
    {
        const log4cxx::spi::LocationInfo& where = event->getLocationInformation();
        const std::lock_guard lock(m_mutex);
        m_entries.push_back(
            {event->getLevel()->toString() + ' ' + event->getMessage(),
             where.getLineNumber() > 0 ? where.getFileName() + (": " + where.getMethodName()) : std::string()});
    }

private:
    std::mutex m_mutex;
    std::vector<CEntry> m_entries;
};

CLogCapture::CLogCapture(const log4cxx::LevelPtr& threshold) : m_pAppender(std::make_shared<CAppender>())
{
    log4cxx::Logger::getRootLogger()->setLevel(threshold);
    log4cxx::Logger::getRootLogger()->addAppender(m_pAppender);
    utils::CLogCenter::instance()->setLogEnabled(true);
}

CLogCapture::~CLogCapture()
{
    utils::CLogCenter::instance()->setLogEnabled(false);
    utils::CLogCenter::instance()->flush();
    log4cxx::Logger::getRootLogger()->removeAppender(m_pAppender);
}

std::vector<std::string> CLogCapture::lines(const std::string& text) const
{
    utils::CLogCenter::instance()->flush();
    return m_pAppender->select(text, &CAppender::CEntry::line);
}

std::vector<std::string> CLogCapture::locations(const std::string& text) const
{
    utils::CLogCenter::instance()->flush();
    return m_pAppender->select(text, &CAppender::CEntry::location);
}

void CLogCapture::clear()
{
    utils::CLogCenter::instance()->flush();
    m_pAppender->clear();
}

std::string taggedLine(const char* level, const void* object, const std::string& method, const std::string& message)
{
    std::ostringstream line;
    line << level << " [" << object << "] [" << method << "] " << message;
    return line.str();
}
