#include "support/CChild.h"
#include "support/CEvents.h"
#include "support/CFakeTime.h"
#include "support/CLogCapture.h"
#include "support/Support.h"

#include <ksenv/ksenv.h>

#include <boost/asio.hpp>

#include <sched.h>

#include <fstream>

namespace {

using namespace KS;
using boost::asio::ip::udp;

constexpr long long kFrom1900To1970 = 2'208'988'800;
constexpr long long kNow = static_cast<long long>(CFakeTime::kStart);

/// Moves this process into a network that has only a loopback device, where port 123 is its own.
bool enterOwnNetwork()
{
    const std::string user = std::to_string(getuid());
    const std::string group = std::to_string(getgid());
    if (unshare(CLONE_NEWNET) != 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
            return false;
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " + user + " 1";
        std::ofstream("/proc/self/gid_map") << "0 " + group + " 1";
    }
    qputenv("PATH", qgetenv("PATH") + ":/usr/sbin:/sbin");
    return CChild("ip", {"link", "set", "lo", "up"}).finish() == 0;
}

QByteArray reply(long long unixSeconds, quint32 fraction = 0, char firstByte = 0x1C, char stratum = 2)
{
    std::array<char, 48> packet{firstByte, stratum};
    qToBigEndian(static_cast<quint32>(unixSeconds + kFrom1900To1970), packet.data() + 40);
    qToBigEndian(fraction, packet.data() + 44);
    return {packet.data(), packet.size()};
}

/// A time server that does only what the test tells it to.
class CScriptedServer
{
public:
    explicit CScriptedServer(const char* address = "127.0.0.1", unsigned short port = 123)
        : m_socket(m_service, udp::endpoint(boost::asio::ip::make_address(address), port))
    {
    }

    bool hasRequest() { return m_socket.available() > 0; }

    /// Waits for a request; empty if none comes.
    QByteArray takeRequest()
    {
        QByteArray request(256, 0);
        if (!eventually([this] { return hasRequest(); }))
            return {};
        return request.left(
            static_cast<int>(m_socket.receive_from(boost::asio::buffer(request.data(), request.size()), m_client)));
    }

    void answer(const QByteArray& datagram) { sendTo(m_client, datagram); }
    void sendTo(const udp::endpoint& to, const QByteArray& datagram)
    {
        m_socket.send_to(boost::asio::buffer(datagram.data(), datagram.size()), to);
    }
    const udp::endpoint& client() const { return m_client; }

private:
    boost::asio::io_service m_service;
    udp::socket m_socket;
    udp::endpoint m_client;
};

/// Notes the client's waits. Ticks take a millisecond; the next query never comes unless the test lets it.
class CQueryTime : public CFakeTime
{
public:
    double realSecondsFor(double pause) override
    {
        if (pause < 1) {
            ++m_nTicks;
            return 0.001;
        }
        m_waits.add(std::to_string(static_cast<int>(pause)));
        return pause == 1 ? m_dRetry.load() : 3600;
    }

    /// Lets the client handle what it has been sent, and show the result.
    void settle()
    {
        const int target = m_nTicks + 5;
        ASSERT_TRUE(eventually([&] { return m_nTicks >= target; }));
    }

    std::atomic<int> m_nTicks{0};
    std::atomic<double> m_dRetry{3600};
    CEvents m_waits; ///< in seconds, but for the ticks
};

class NetTime : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!enterOwnNetwork()) {
            ASSERT_FALSE(qEnvironmentVariableIsSet("CI")) << "no network namespace";
            GTEST_SKIP() << "this machine allows no network namespace, and the test needs port 123 for itself";
        }
        CEnv::instance()->init();
        CNetTime* client = getNetTime();
        QObject::connect(client, &CNetTime::sigSetTime,
                         [this](const QString& time) { m_events.add(time.toStdString()); });
        QObject::connect(client, &CNetTime::sigSetDate,
                         [this](const QString& date) { m_events.add(date.toStdString()); });
        QObject::connect(client, &CNetTime::sigSetBankTime, [this](int time) { m_events.add(std::to_string(time)); });
        m_time.m_waits.take(); // the message centre's
    }

    void TearDown() override { CEnv::release(); }

    std::vector<std::string> announced()
    {
        m_time.settle();
        return m_events.take();
    }

    CQueryTime m_time;
    CEvents m_events;
};

TEST_F(NetTime, GetsTheTimeFromARealServer)
{
    const CChild chronyd(CHRONYD_PROGRAM,
                         {"-x", "-d", "-u", "root", "local stratum 8", "allow 127.0.0.1", "bindaddress 127.0.0.1",
                          "cmdport 0", "bindcmdaddress /", "pidfile chronyd.pid"});
    const QDateTime before = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    m_time.m_dRetry = 0.05;
    getNetTime()->setNet(true);
    getNetTime()->run(true);

    // The local clock stands in 2024, so today's date can only be the server's.
    ASSERT_TRUE(eventually([&] { return m_time.m_waits.count("300") > 0; }));
    QString date;
    QString time;
    for (const std::string& event : announced()) {
        if (const QString text = QString::fromStdString(event); text.contains('/') || text.contains(':'))
            (text.contains('/') ? date : time) = text;
    }
    const QDateTime shown = QDateTime::fromString(date + time, "yyyy/MM/ddhh:mm:ss");
    EXPECT_TRUE(before <= shown && shown <= QDateTime::currentDateTime()) << (date + time).toStdString();
}

TEST_F(NetTime, AnnouncesLocalOrNetworkTimeOnlyWhenATextChanges)
{
    CScriptedServer server;
    getNetTime()->run(true);
    getNetTime()->run(true);
    EXPECT_EQ(server.takeRequest(), reply(kNow, 0, 0x1B, 0));
    EXPECT_THAT(announced(), ElementsAre("09:30:05", "2024/03/05", "93005"));
    EXPECT_FALSE(server.hasRequest());

    getNetTime()->setNet(true);
    EXPECT_THAT(announced(), ElementsAre("--:--:--", "----/--/--"));

    server.answer(reply(kNow + 86400 + 3600));
    EXPECT_THAT(announced(), ElementsAre("10:30:05", "2024/03/06", "103005"));

    getNetTime()->setNet(false);
    EXPECT_THAT(announced(), ElementsAre("09:30:05", "2024/03/05"));
    m_time.advance(1);
    EXPECT_THAT(announced(), ElementsAre("09:30:06", "103006"));
}

TEST_F(NetTime, NeverShowsASecondEarlyAndIsRightAfter2038)
{
    CScriptedServer server;
    m_time.advance(0.875);
    getNetTime()->setNet(true);
    getNetTime()->run(true);
    server.takeRequest();
    announced();

    server.answer(reply(4102444800, 0x20000000)); // 2100-01-01 00:00:00.125 UTC
    EXPECT_THAT(announced(), ElementsAre("08:00:00", "2100/01/01", "80000"));
    m_time.advance(0.75); // the local second has changed, the network's has not
    EXPECT_THAT(announced(), IsEmpty());
    m_time.advance(0.125);
    EXPECT_THAT(announced(), ElementsAre("08:00:01", "80001"));
}

TEST_F(NetTime, BadAndForgedRepliesAreIgnoredAndTheRealOneIsStillHeard)
{
    CScriptedServer server;
    getNetTime()->run(true);
    server.takeRequest();
    announced();

    const long long wrong = kNow + 7200;
    for (const QByteArray& bad : {QByteArray(), reply(wrong).left(47), reply(wrong, 0, 0x1B), reply(wrong, 0, 0x1D),
                                  reply(wrong, 0, '\xDC'), reply(wrong, 0, 0x1C, 0), reply(-kFrom1900To1970)})
        server.answer(bad);
    CScriptedServer("127.0.0.2").sendTo(server.client(), reply(wrong));
    CScriptedServer("127.0.0.1", 124).sendTo(server.client(), reply(wrong));
    m_time.settle();
    EXPECT_THAT(announced(), IsEmpty());

    server.answer(reply(kNow + 60) + "an extension field");
    EXPECT_THAT(announced(), ElementsAre("93105"));
    EXPECT_FALSE(server.hasRequest());
}

TEST_F(NetTime, AsksEverySecondUntilStoppedOrAnswered)
{
    CScriptedServer server;
    m_time.m_dRetry = 0.01;
    getNetTime()->run(true);
    server.takeRequest();
    server.takeRequest();

    getNetTime()->run(false);
    ASSERT_TRUE(eventually([&] {
        while (server.hasRequest())
            server.takeRequest();
        const int ticks = m_time.m_nTicks;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return ticks == m_time.m_nTicks && !server.hasRequest();
    }));
    EXPECT_THAT(m_time.m_waits.take(), Each("1"));

    getNetTime()->run(true);
    ASSERT_THAT(server.takeRequest(), SizeIs(48));
    server.answer(reply(kNow));
    EXPECT_TRUE(eventually([&] { return m_time.m_waits.count("300") == 1; }));
}

TEST_F(NetTime, UnusableEntriesAreLoggedAndPassedOver)
{
    const CLogCapture log;
    CScriptedServer server;
    getConfig()->m_strTimeServers = "localhost;;127.0.0.1";
    m_time.m_dRetry = 0.001;
    getNetTime()->run(true);

    // The first entry tried depends on the second, and every pass ends at the usable one.
    ASSERT_TRUE(eventually([&] {
        m_time.advance(1);
        return log.lines().size() >= 10;
    }));
    EXPECT_TRUE(server.hasRequest());
    EXPECT_THAT(log.lines(), Each(taggedLine("ERROR", getNetTime(), "KS::CNetTime::doGetNetTime",
                                             "udp send to time server error Invalid argument")));
}

TEST_F(NetTime, AFailedSendIsRetriedAfterASecondWithoutALogLine)
{
    const CLogCapture log;
    getConfig()->m_strTimeServers = "::1"; // the socket is an IPv4 one
    getNetTime()->run(true);
    m_time.settle();
    EXPECT_THAT(m_time.m_waits.all(), ElementsAre("1", "1"));
    EXPECT_THAT(log.lines(), IsEmpty());
}

} // namespace
