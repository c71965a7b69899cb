#include "support/CChild.h"
#include "support/CEvents.h"
#include "support/CFakeTime.h"
#include "support/CLogCapture.h"
#include "support/Support.h"

#include <ksenv/ksenv.h>
#include <ksplatform/persist/CPersistService.h>

#include <sqlite3.h>

#include <iostream>
#include <thread>

namespace {

using namespace KS;

const std::string kDatabase = "ZqTradeData";

/// A centre that saves when the test says so.
struct CCentre : CMsgService
{
    using CMsgService::save;
};

persist::CPersistService& store()
{
    return *persist::CPersistService::instance();
}

bson::BSONObj stored(const std::string& key)
{
    return store().readData(kDatabase, key);
}

void setTradingDate(const std::string& date)
{
    vqservice::TraderCenter::instance()->getDataCenter()->setTradingDate(date);
}

int say(CMsgService& centre, const QString& content)
{
    return centre.showMsg(content, MSG_TYPE_TRADE, vqservice::MSG_LEVEL_ERROR, true, false, "title", true);
}

/// "-2:a -3:b"
std::string listOf(CMsgService& centre)
{
    std::string list;
    for (const auto& message : centre.getMessages())
        list += (list.empty() ? "" : " ") + std::to_string(message->m_nId) + ':' + message->m_strContent;
    return list;
}

/// What a new start would find.
std::string restoredList()
{
    CMsgService centre;
    centre.init();
    return listOf(centre);
}

void record(CMsgService& centre, CEvents& events)
{
    QObject::connect(&centre, &CMsgService::sigRefresh, [&] { events.add("refresh"); });
    QObject::connect(&centre, &CMsgService::sigTwinkleIcon,
                     [&](int type) { events.add("twinkle " + std::to_string(type)); });
    QObject::connect(&centre, &CMsgService::sigPopInfo, [&](int, const QString& name, const QString& content, int id) {
        events.add(QString("pop %1 %2 %3").arg(name, content).arg(id).toStdString());
    });
    centre.m_sigNewMsg.connect([&](const auto& message) { events.add("new " + std::to_string(message->m_nId)); });
    centre.m_sigRefreshMsgs.connect([&] { events.add("boost refresh"); });
}

class Messages : public testing::Test
{
protected:
    Messages() { setTradingDate("20240305"); }
    ~Messages() override { CEnv::release(); }
};

/// A client's run on the trading date argv[3], which records the further arguments and prints its list.
ROLE(clientRun)
{
    const QCoreApplication application(argc, argv);
    setTradingDate(argv[3]);
    CEnv::instance()->init();
    getMsgService()->init();
    for (int i = 4; i < argc; ++i)
        say(*getMsgService(), argv[i]);
    std::cout << listOf(*getMsgService()) << std::endl;
    CEnv::release();
    return 0;
}

/// Records without end, with the save timer at 30 ms, and keeps printing how many messages are on the disk.
ROLE(recordUntilKilled)
{
    const QCoreApplication application(argc, argv);
    const CFakeTime time(1000);
    setTradingDate("20240305");
    CEnv::instance()->init();
    getMsgService()->init();
    for (int i = 0; i < 1'000'000; ++i) {
        say(*getMsgService(), QString::number(i));
        if (i % 100 == 0) {
            std::cout << stored("msg_count")["count"].numberInt() << std::endl;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return 0;
}

TEST_F(Messages, AreFilteredNumberedStampedAndAnnouncedInOrder)
{
    static CFakeTime time; // static here and below: the engine's and the store's threads outlive the test
    CEnv::instance()->init();
    getTimeService()->start(CFakeTime::kStart, 0, CFakeTime::kStart + 3600.9);
    CMsgService& centre = *getMsgService();
    CEvents events;
    record(centre, events);
    const auto show = [&](int type, bool record, bool isError) {
        return centre.showMsg("内容", EMsgTypeDef(type), vqservice::MsgLevel(7), record, true, "标题", isError);
    };

    EXPECT_EQ(show(MSG_TYPE_RISK, true, true), -1);
    EXPECT_THAT(events.take(), ElementsAre("pop 风控消息 内容 -1"));

    centre.init();
    EXPECT_EQ(show(MSG_TYPE_RISK, true, false), -1);
    EXPECT_EQ(show(MSG_TYPE_RISK, false, true), -1);
    EXPECT_EQ(show(MSG_TYPE_DEAL, true, true), -2);
    centre.setOnlyShowErrorMsg(false);
    time.advance(1);
    EXPECT_EQ(show(16, true, false), -3);
    time.advance(0.001);
    time.setWallClock(CFakeTime::kStart - 12 * 3600);
    EXPECT_EQ(show(MSG_TYPE_INSTRUCTION, true, false), -4);
    EXPECT_THAT(events.take(), ElementsAre("twinkle 5", "new -2", "pop 交易消息 内容 -2", "new -3",
                                           "pop 其他消息 内容 -3", "twinkle 15", "new -4", "pop 指令信息 内容 -4"));
    EXPECT_EQ(g_msgTypeNames[MSG_TYPE_DEAL], "成交消息");

    const auto messages = centre.getMessages();
    EXPECT_EQ(
        messages.front()->toBsonWithBson().toString(),
        R"({ m_nId: -2, m_nLevel: 7, m_nType: 5, m_strContent: "内容", m_strTime: "10:30:05", m_strTitle: "标题", m_dTime: 1709605805.0 })");
    EXPECT_EQ((*std::next(messages.begin()))->m_strTime, "10:30:06");
    EXPECT_EQ(messages.back()->m_strTime, "22:30:05");
}

TEST_F(Messages, SurviveARestartOnTheSameTradingDayOnly)
{
    const auto run = [](const QStringList& arguments) {
        CChild client = CChild::playing("clientRun", arguments);
        EXPECT_EQ(client.finish(), 0);
        return client.readLine();
    };
    EXPECT_EQ(run({"20240305", "a", "成交"}), "-2:a -3:成交");
    EXPECT_EQ(run({"20240305", "c"}), "-2:a -3:成交 -4:c");
    EXPECT_EQ(run({"20240306", "d"}), "-2:d");
    EXPECT_EQ(run({"20240306"}), "-2:d");
}

TEST_F(Messages, AKillLeavesAGapFreePrefixWithEverythingSaved)
{
    CChild client = CChild::playing("recordUntilKilled");
    int saved = 0;
    while (saved < 5000 && client.isRunning())
        saved = client.readLine().toInt();
    client.kill();
    ASSERT_GE(saved, 5000);

    CMsgService centre;
    centre.init();
    EXPECT_GE(centre.getMessageSize(), saved);
    int position = 0;
    for (const auto& message : centre.getMessages()) {
        ASSERT_THAT(std::tie(message->m_nId, message->m_strContent),
                    FieldsAre(-2 - position, std::to_string(position)));
        ++position;
    }
    EXPECT_EQ(say(centre, "next"), -2 - position);
}

TEST_F(Messages, ASaveWritesOnlyWhatIsNew)
{
    const CLogCapture log;
    CCentre centre;
    centre.save();
    EXPECT_FALSE(QFile::exists(installed("userdata")));
    centre.init();
    EXPECT_THAT(log.lines(),
                ElementsAre(taggedLine(
                    "INFO", &centre, "KS::CMsgService::init",
                    "init drop all persistData by trading change, persist tradeDate: , currentTradeDate: 20240305")));
    EXPECT_EQ(stored("msg_date").toString() + stored("msg_count").toString(), R"({ date: "20240305" }{ count: 0 })");

    say(centre, "a");
    centre.save();
    const bson::BSONObj mark = BSON("mark" << true);
    store().asyncWriteData(kDatabase, "msg_0", mark, false);
    store().asyncWriteData(kDatabase, "msg_count", mark, false);
    centre.save();
    EXPECT_TRUE(stored("msg_count") == mark);

    say(centre, "b");
    centre.save();
    EXPECT_TRUE(stored("msg_0") == mark);
    EXPECT_EQ(stored("msg_1").getFieldDotted("msg.m_strContent").str(), "b");
    EXPECT_EQ(stored("msg_count").toString(), "{ count: 2 }");
}

TEST_F(Messages, ASecondInitKeepsTheDayOrStartsTheNextEmpty)
{
    CCentre centre;
    CEvents events;
    centre.init();
    say(centre, "saved");
    centre.save();
    say(centre, "unsaved");
    record(centre, events);

    centre.init();
    EXPECT_THAT(events.take(), IsEmpty());
    say(centre, "later");
    centre.save();
    EXPECT_EQ(listOf(centre), "-2:saved -3:unsaved -4:later");
    EXPECT_EQ(restoredList(), listOf(centre));

    events.take();
    setTradingDate("20240306");
    centre.init();
    EXPECT_THAT(events.take(), ElementsAre("refresh", "boost refresh"));
    say(centre, "next day");
    centre.save();
    EXPECT_EQ(listOf(centre), "-2:next day");
    EXPECT_EQ(restoredList(), listOf(centre));
}

TEST_F(Messages, AfterADamagedRestoreNewOnesAreSavedAndOverwriteNone)
{
    const auto entry = [](int id, const char* content) {
        return BSON("msg" << BSON("m_nId" << id << "m_strContent" << content));
    };
    const std::pair<int, const char*> cases[] = {
        {6, "-2:a 7:server -5:b -6:new"}, {INT_MAX, "-2:a 7:server -5:b -6:new"}, {-3, "-6:new"}};
    for (const auto& [count, expected] : cases) {
        SCOPED_TRACE(count);
        store().dropAllData(kDatabase);
        const std::pair<const char*, bson::BSONObj> rows[] = {
            {"msg_date", BSON("date"
                              << "20240305")},
            {"msg_count", BSON("count" << count)},
            {"msg_0", entry(-2, "a")},
            {"msg_1", BSON("msg" << 5)},
            {"msg_2", entry(INT_MAX, "invalid")},
            {"msg_4", entry(7, "server")},
            {"msg_5", entry(-5, "b")},
        };
        for (const auto& [key, object] : rows)
            store().asyncWriteData(kDatabase, key, object, false);
        {
            CMsgService centre;
            centre.init();
            say(centre, "new");
            EXPECT_EQ(listOf(centre), expected);
        }
        EXPECT_EQ(restoredList(), "-2:a 7:server -5:b -6:new");
    }
}

TEST_F(Messages, ASlotMayRecordWhileTheDayIsRestored)
{
    ASSERT_EQ(CChild::playing("clientRun", {"20240305", "a", "b"}).finish(), 0);
    {
        CMsgService centre;
        centre.m_sigNewMsg.connect([&](const auto& message) {
            if (message->m_strContent == "a")
                say(centre, "echo");
        });
        centre.init();
    }
    EXPECT_EQ(restoredList(), "-2:a -3:b -4:echo");
}

TEST_F(Messages, WhatTheStoreRefusesIsSavedOnceItCan)
{
    writeFile("userdata", "a file in the directory's place");
    CCentre centre;
    centre.init();
    say(centre, "a");
    centre.save();
    centre.slotNewTradingDate("", "20240305");
    say(centre, "b");

    removePath("userdata");
    centre.save();
    EXPECT_EQ(restoredList(), "-2:a -3:b");

    store().dropAllData(kDatabase); // as when a damaged file has been set aside
    centre.save();
    EXPECT_EQ(restoredList(), "-2:a -3:b");
}

TEST_F(Messages, AStoreThatOpensLateKeepsTheEarlierRunsMessages)
{
    ASSERT_EQ(CChild::playing("clientRun", {"20240305", "first", "second"}).finish(), 0);
    ASSERT_TRUE(QDir(installed()).rename("userdata", "away"));
    writeFile("userdata", "a file in the directory's place");
    CCentre centre;
    centre.init();
    say(centre, "a");
    CEvents events;
    record(centre, events);

    removePath("userdata");
    ASSERT_TRUE(QDir(installed()).rename("away", "userdata"));
    centre.save();
    EXPECT_THAT(events.take(), IsEmpty()) << "a save runs on the engine's thread";
    centre.init();
    EXPECT_THAT(events.take(), ElementsAre("new -2", "new -3", "refresh", "boost refresh"));
    say(centre, "b");
    centre.save();
    EXPECT_EQ(listOf(centre), "-2:first -3:second -2:a -4:b") << "only an id given meanwhile can repeat";
    EXPECT_EQ(restoredList(), listOf(centre));
}

TEST_F(Messages, ASecondInitRestoresWhatAFullDiskHid)
{
    ASSERT_EQ(CChild::playing("clientRun", {"20240305", "first", "second"}).finish(), 0);
    CCentre centre;
    {
        const CFullDisk disk(1);
        centre.init();
        say(centre, "a");
        centre.save();
        centre.init();
    }
    ASSERT_EQ(listOf(centre), "-2:a");
    CEvents events;
    record(centre, events);

    centre.init();
    centre.init();
    EXPECT_THAT(events.take(), ElementsAre("new -2", "new -3", "refresh", "boost refresh"));
    say(centre, "b");
    centre.save();
    EXPECT_EQ(listOf(centre), "-2:first -3:second -2:a -4:b");
    EXPECT_EQ(restoredList(), listOf(centre));
}

TEST_F(Messages, RecordingDoesNotWaitForASaveOrADateChangeThatWaitsForTheDisk)
{
    CCentre centre;
    centre.init();
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { centre.save(); }, "-2:a -3:b"},
        {[&] { centre.slotNewTradingDate("", "20240306"), setTradingDate("20240306"); }, "-2:b"},
    };
    for (const auto& [waitForTheDisk, expected] : cases) {
        ASSERT_TRUE(store().flush());
        sqlite3* otherProgram = nullptr;
        sqlite3_open(QFile::encodeName(installed("userdata/data/ZqTradeData.db")), &otherProgram);
        ASSERT_EQ(sqlite3_exec(otherProgram, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        say(centre, "a");
        centre.save();

        const CLogCapture log;
        std::thread blocked(waitForTheDisk);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(eventually([&] { return centre.getMessageSize() <= 1; })) << "the old day is still there";
        say(centre, "b");
        EXPECT_THAT(log.lines("locked"), IsEmpty()) << "the store has given up waiting before the message got through";

        sqlite3_close(otherProgram);
        blocked.join();
        centre.save();
        EXPECT_EQ(restoredList(), expected);
    }
}

TEST_F(Messages, OneTooLargeToStoreCostsOnlyItself)
{
    const CLogCapture log;
    {
        CMsgService centre;
        centre.init();
        for (const QString& content : {QString("a"), QString(17 << 20, 'x'), QString(65 << 20, 'x'), QString("b")})
            say(centre, content);
    }
    EXPECT_EQ(restoredList(), "-2:a -5:b");
    EXPECT_THAT(log.lines("ERROR"), SizeIs(2));
}

TEST_F(Messages, OnlyALaterTradingDateDropsThem)
{
    CCentre centre;
    centre.init();
    say(centre, "old");
    centre.save();
    const CLogCapture log;
    CEvents events;
    record(centre, events);

    centre.slotNewTradingDate("20991231", "20240305");
    centre.slotNewTradingDate("20991231", "20240304");
    EXPECT_EQ(listOf(centre), "-2:old");

    CMsgService().slotNewTradingDate("", "20240304"); // before its init, a centre asks the store

    const std::string next = "20240306";
    ASSERT_TRUE(
        QMetaObject::invokeMethod(&centre, "slotNewTradingDate", Q_ARG(std::string, ""), Q_ARG(std::string, next)));
    EXPECT_THAT(events.take(), ElementsAre("refresh", "boost refresh"));
    EXPECT_THAT(
        log.lines(),
        ElementsAre(taggedLine(
            "INFO", &centre, "KS::CMsgService::slotNewTradingDate",
            "drop all persistData by trading change, persist tradeDate: 20240305, currentTradeDate: 20240306")));
    EXPECT_TRUE(stored("msg_0").isEmpty());
    say(centre, "new");
    centre.save();
    setTradingDate(next);
    EXPECT_EQ(restoredList(), "-2:new");
}

TEST_F(Messages, TheCustomerFirmEditionShowsAllAndIgnoresTheDate)
{
    writeFile("config/stringtable.ini", "[default]\n120 = 3");
    CEnv::instance()->init();
    CMsgService& centre = *getMsgService();
    centre.init();
    say(centre, "kept");
    centre.slotNewTradingDate("", "20240306");

    EXPECT_FALSE(centre.getOnlyShowErrorMsg());
    EXPECT_EQ(listOf(centre), "-2:kept");
}

TEST_F(Messages, EightThreadsMeetTheTimerTheClockAndADateChange)
{
    static const CFakeTime time(30'000); // a save every millisecond
    CEnv::instance()->init();
    CMsgService& centre = *getMsgService();
    centre.init();
    std::mutex mutex;
    std::map<int, int> timesGiven;
    const auto connection = boost::signals2::scoped_connection(centre.m_sigNewMsg.connect([&](const auto& message) {
        const std::lock_guard lock(mutex);
        ++timesGiven[message->m_nId];
    }));
    QObject::connect(getTimeService(), &CTimeService::sigTimeUpdate, [&] { say(centre, "tick"); });

    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                say(centre, "message");
                if (i == 1000)
                    centre.slotNewTradingDate("", "20240306");
            }
        });
    }
    for (int i = 1; i <= 500; ++i)
        getTimeService()->start(CFakeTime::kStart, 0, CFakeTime::kStart + i);
    for (std::thread& thread : threads)
        thread.join();

    // Each day has counted down from -2 without a gap or a repeat.
    const int secondDay = centre.getMessageSize();
    const int firstDay = 8 * 2000 + 500 - secondDay;
    std::map<int, int> expected;
    for (const int size : {firstDay, secondDay}) {
        for (int i = 0; i < size; ++i)
            ++expected[-2 - i];
    }
    EXPECT_GE(secondDay, 8 * 999);
    EXPECT_TRUE(timesGiven == expected);

    const std::string list = listOf(centre);
    CEnv::release();
    setTradingDate("20240306");
    EXPECT_TRUE(restoredList() == list);
}

TEST_F(Messages, TheRootCanBeDestroyedAtAnyMoment)
{
    static const CFakeTime time(300'000);    // a save every 100 microseconds
    writeFile("config/stringtable.ini", ""); // so the network time client keeps reading a list without servers
    constexpr int rounds = 60;
    for (int round = 0; round < rounds; ++round) {
        CEnv::instance()->init();
        getNetTime()->run(true);
        getMsgService()->init();
        ASSERT_EQ(say(*getMsgService(), "message"), -2 - round);
        std::this_thread::sleep_for(std::chrono::microseconds(round * 17));
        CEnv::release();
    }
}

} // namespace
