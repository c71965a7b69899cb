#include "core/Log.h"
#include "support/CFakeTime.h"
#include "support/CLogCapture.h"
#include "support/Support.h"

#include <ksenv/BsonReaders.h>
#include <ksenv/LogGate.h>
#include <ksenv/Texts.h>
#include <ksplatform/records/Records.h>

#include <log4cxx/logmanager.h>

constexpr char kLogSource[] = "Source";

namespace KS {

struct CTalker
{
    void talk()
    {
        KS_LOG(WARN, "object %1% 100%%", next());
        KS_LOG_BARE(INFO, "bare %1%", next());
        KS_LOG_METHOD_ASYNC(INFO, "method %1%", next());
        KS_LOG_BARE_ASYNC(INFO, "async %1%", next());
        KS_LOG_DEBUG_FILE(39, "file %d", next());
    }

    int next() { return ++m_nEvaluated; }

    int m_nEvaluated = 0;
};

} // namespace KS

namespace {

using namespace KS;
using log4cxx::Level;

TEST(Logging, LinesTakeTheirForms)
{
    const CFakeTime time;
    CLogCapture log;
    CTalker talker;

    talker.talk();
    EXPECT_THAT(log.lines(), ElementsAre(taggedLine("WARN", &talker, "KS::CTalker::talk", "object 1 100%"),
                                         "INFO bare 2", "INFO [KS::CTalker::talk] method 3", "INFO async 4"));
    EXPECT_THAT(log.locations(""), Each("Source: talk"));

    log.clear();
    utils::CLogCenter::instance()->setAsyncLog(true);
    talker.talk();
    const std::string start = "INFO [" + utils::getThreadName() + "] [2024-03-05 09:30:05.000] ";
    EXPECT_THAT(log.lines(), ElementsAre(EndsWith("object 5 100%"), "INFO bare 6",
                                         start + "[KS::CTalker::talk] method 7", start + "async 8"));
    EXPECT_THAT(log.locations(""), ElementsAre("Source: talk", "Source: talk", "", ""));
}

TEST(Logging, ADisabledStatementEvaluatesNothing)
{
    const CLogCapture log(Level::getError());
    utils::CLogCenter::instance()->setFileLogEnabled(39, true);
    CTalker talker;
    talker.talk();
    EXPECT_EQ(talker.m_nEvaluated, 0);

    // The global switch silences all but the debug file.
    log4cxx::Logger::getRootLogger()->setLevel(Level::getDebug());
    utils::CLogCenter::instance()->setLogEnabled(false);
    talker.talk();
    EXPECT_EQ(talker.m_nEvaluated, 1);
    EXPECT_THAT(log.lines(), ElementsAre("DEBUG [39] file 1"));
}

TEST(Logging, TheGateAsksRepositoryAndLogger)
{
    EXPECT_FALSE(isLogLevelEnabled(nullptr, Level::ERROR_INT));
    log4cxx::helpers::Pool pool;
    EXPECT_FALSE(isLogLevelEnabled(std::make_shared<log4cxx::Logger>(pool, "stray"), Level::ERROR_INT));

    const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("gate");
    logger->setLevel(Level::getWarn());
    EXPECT_FALSE(isLogLevelEnabled(logger, Level::INFO_INT));
    EXPECT_TRUE(isLogLevelEnabled(logger, Level::WARN_INT));

    log4cxx::LogManager::getLoggerRepository()->setThreshold(Level::getError());
    EXPECT_FALSE(isLogLevelEnabled(logger, Level::WARN_INT));
    EXPECT_TRUE(isLogLevelEnabled(logger, Level::ERROR_INT));
}

TEST(Texts, AreCutAtTheFirstNul)
{
    const QString text = QString("中文") + QChar(0) + "rest";
    EXPECT_EQ(qsToUtf8String(text), "中文");
    EXPECT_EQ(qsToLocal8BitString(text), QString("中文").toLocal8Bit().toStdString());
}

TEST(BsonReaders, ConvertWhatIsThereAndLeaveWhatIsNot)
{
    const bson::BSONObj object = bson::fromjson(
        R"({one: 1, real: -7.9, huge: 1e99, wide: 4294967301, text: "1\u00002", yes: true, b: {c: 5}, none: null})");
    const struct
    {
        const char* name;
        bool present;
        int number;
        bool flag;
        std::string text;
    } cases[] = {
        {"one", true, 1, false, "old"},
        {"real", true, -7, false, "old"},
        {"huge", true, INT_MAX, false, "old"},
        {"wide", true, 5, false, "old"},
        {"text", true, 0, false, {'1', '\0', '2'}},
        {"yes", true, 0, true, "old"},
        {"b.c", true, 5, false, "old"},
        {"none", true, 0, false, "old"},
        {"b.d", false, 42, true, "old"},
        {"absent", false, 42, true, "old"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        int number = 42;
        bool flag = true;
        std::string text = "old";
        EXPECT_EQ(bsonFieldInt(object, expected.name, number), expected.present);
        EXPECT_EQ(bsonFieldBool(object, expected.name, flag), expected.present);
        EXPECT_EQ(bsonFieldString(object, expected.name, text), expected.present);
        EXPECT_EQ(std::tie(number, flag, text), std::tie(expected.number, expected.flag, expected.text));
    }
}

TEST(BsonReaders, AnArrayIsReadOverTheList)
{
    const auto idsAfter = [](const char* json) {
        std::vector<vqservice::CPlatformInfo> records(3);
        for (int i = 0; i < 3; ++i)
            records[i].m_nId = 10 + i;
        const bson::BSONObj object = bson::fromjson(json);
        bsonElementRecords(object["a"], records);
        std::vector<int> ids(records.size());
        std::transform(records.begin(), records.end(), ids.begin(), [](const auto& record) { return record.m_nId; });
        return ids;
    };
    EXPECT_THAT(idsAfter("{a: [{m_nId: 1}]}"), ElementsAre(1));
    EXPECT_THAT(idsAfter("{a: [5, [], {m_nId: 3}, {}]}"), ElementsAre(10, 11, 3, INT_MAX));
    EXPECT_THAT(idsAfter("{a: []}"), IsEmpty());
    EXPECT_THAT(idsAfter("{a: {m_nId: 1}}"), ElementsAre(10, 11, 12));
    EXPECT_THAT(idsAfter("{}"), ElementsAre(10, 11, 12));
}

} // namespace
