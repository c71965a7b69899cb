#include <ksenv/CMsgService.h>

#include "core/Log.h"
#include "services/CMessageJournal.h"
#include "services/Timers.h"

#include <ksenv/CConfig.h>
#include <ksenv/CEnv.h>
#include <ksenv/CTimeService.h>
#include <ksenv/Texts.h>
#include <ksplatform/base/Numbers.h>
#include <ksplatform/rpc/RPCEngine.h>
#include <ksplatform/time/Clock.h>
#include <ksplatform/trading/TradingBase.h>

#include <limits>
#include <mutex>
#include <utility>

namespace KS {
namespace {

constexpr char kLogSource[] = "CMsgService";
constexpr int kNoId = -1;
constexpr double kSaveIntervalSeconds = 30.0;
constexpr double kTwinkleIntervalSeconds = 1.0;

bool isCustomerFirmEdition()
{
    const CConfig* config = getConfig();
    return config && config->isHaldenClient();
}

/// A timer on the RPC engine's I/O service, which it keeps alive.
boost::shared_ptr<boost::asio::deadline_timer> makeEngineTimer()
{
    const auto strand = utils::CSingletonT<net::RPCEngine>::instance()->getDispatchStrand();
    return {new boost::asio::deadline_timer(strand->context()),
            [strand](boost::asio::deadline_timer* timer) { delete timer; }};
}

} // namespace

const std::array<std::string, 16> g_msgTypeNames = {
    "系统消息",   "交易消息",     "行情消息",     "风控消息",         "报警信息", "成交消息", "转账消息", "模型消息",
    "停复牌消息", "自动分派消息", "算法触价消息", "算法有效时间消息", "改单消息", "净值异常", "算法消息", "指令信息",
};

/// Stands between the timer's handler and the centre, and outlives both.
struct CMsgService::CTimerGate
{
    std::mutex mutex;
    CMsgService* centre = nullptr;
};

CMsgService::CMsgService(QObject* parent)
    : QObject(parent), m_bOnlyShowErrorMsg(!isCustomerFirmEdition()),
      m_lastTwinkleTime(-std::numeric_limits<double>::infinity()), m_saveTimer(makeEngineTimer()),
      m_pTimerGate(std::make_shared<CTimerGate>()), m_pJournal(std::make_unique<CMessageJournal>())
{
    const std::lock_guard lock(m_pTimerGate->mutex);
    m_pTimerGate->centre = this;
    armTimer();
}

CMsgService::~CMsgService()
{
    {
        const std::lock_guard lock(m_pTimerGate->mutex);
        m_pTimerGate->centre = nullptr;
        m_saveTimer->cancel();
    }
    save();
}

void CMsgService::init()
{
    const std::lock_guard lock(m_msgMutex);
    const bool wasInited = m_bInited.exchange(true);
    const std::string today = vqservice::TraderCenter::instance()->getDataCenter()->getTradingDate();
    const bool isNewDay = !wasInited || m_pJournal->date() != today;
    const bool hadMessages = !m_msgList.empty();
    if (isNewDay)
        beginDay(today);
    if (const std::optional<std::string> dropped = m_pJournal->hasPlace() ? std::nullopt : catchUpWithStore())
        KS_LOG(INFO, "init drop all persistData by trading change, persist tradeDate: %1%, currentTradeDate: %2%",
               *dropped, today);

    // Announced only now: a slot that records a message must find the list and the counters complete.
    const std::vector<MessagePtr> restored = std::exchange(m_unannounced, {});
    for (const MessagePtr& message : restored)
        m_sigNewMsg(message);
    if (hadMessages && (isNewDay || !restored.empty()))
        refreshMsgs();
}

int CMsgService::showMsg(const QString& content, EMsgTypeDef type, vqservice::MsgLevel level, bool record, bool popUp,
                         const QString& title, bool isError)
{
    return m_bOnlyShowErrorMsg && !isError ? kNoId : showMsg(content, type, level, record, popUp, title);
}

int CMsgService::showMsg(const QString& content, EMsgTypeDef type, vqservice::MsgLevel level, bool record, bool popUp,
                         const QString& title)
{
    if (!record)
        return kNoId;
    const int id = showMsg(content, title, type, level);
    if (popUp)
        Q_EMIT sigPopInfo(type, type2Name(type), content, id);
    return id;
}

int CMsgService::showMsg(const QString& content, const QString& title, EMsgTypeDef type, vqservice::MsgLevel level)
{
    if (!m_bInited)
        return kNoId;

    const auto message = boost::make_shared<vqservice::CMessage>();
    message->m_nLevel = level;
    message->m_nType = type;
    message->m_strContent = qsToUtf8String(content);
    message->m_strTitle = qsToUtf8String(title);
    {
        const std::lock_guard lock(m_msgMutex);
        message->m_nId = --m_nMsgId;
        stampTime(*message);
        m_msgList.push_back(message);
    }

    taskbarIconTwinkle(type);
    m_sigNewMsg(message);
    return message->m_nId;
}

std::list<CMsgService::MessagePtr> CMsgService::getMessages()
{
    const std::lock_guard lock(m_msgMutex);
    return m_msgList;
}

int CMsgService::getMessageSize()
{
    const std::lock_guard lock(m_msgMutex);
    return static_cast<int>(m_msgList.size());
}

void CMsgService::refreshMsgs()
{
    Q_EMIT sigRefresh();
    m_sigRefreshMsgs();
}

void CMsgService::slotNewTradingDate(const std::string&, const std::string& newDate)
{
    if (isCustomerFirmEdition())
        return;

    // A centre that records knows its date. Waiting for the disk would cost it the messages that come meanwhile.
    const std::string stored = m_bInited ? "" : CMessageJournal::readDate().value_or(CStoredDay()).date;
    {
        // Compared under the lock, or two threads with the same news would drop the new day's first messages.
        const std::lock_guard lock(m_msgMutex);
        const std::string oldDate = std::max(stored, m_pJournal->date());
        if (oldDate >= newDate)
            return;

        beginDay(newDate);
        KS_LOG(INFO, "drop all persistData by trading change, persist tradeDate: %1%, currentTradeDate: %2%", oldDate,
               newDate);
        refreshMsgs();
    }
    catchUpWithStore();
}

QString CMsgService::type2Name(EMsgTypeDef type)
{
    if (type < MSG_TYPE_SYSTEM || type > MSG_TYPE_INSTRUCTION)
        return "其他消息";
    return QString::fromStdString(g_msgTypeNames[type == MSG_TYPE_DEAL ? MSG_TYPE_TRADE : type]);
}

void CMsgService::taskbarIconTwinkle(EMsgTypeDef type)
{
    double last = m_lastTwinkleTime;
    const double now = utils::clock();
    if (now - last > kTwinkleIntervalSeconds && m_lastTwinkleTime.compare_exchange_strong(last, now))
        Q_EMIT sigTwinkleIcon(type);
}

void CMsgService::save()
{
    if (!m_bInited)
        return;
    catchUpWithStore();

    const std::lock_guard lock(m_msgMutex);
    const auto firstUnsaved = std::prev(m_msgList.end(), getMessageSize() - m_nSavedCount);
    for (auto message = firstUnsaved; message != m_msgList.end(); ++message, ++m_nSavedCount) {
        try {
            if (!m_pJournal->append(**message))
                break;
        } catch (const bson::DBException&) {
            KS_LOG(ERROR, "message %1% is too large to be saved", (*message)->m_nId);
        }
    }
    m_pJournal->writeCount();
}

void CMsgService::onTimer(boost::system::error_code error)
{
    if (error)
        return;
    save();
    armTimer();
}

void CMsgService::armTimer()
{
    expireAfter(*m_saveTimer, kSaveIntervalSeconds);
    m_saveTimer->async_wait([gate = m_pTimerGate](const boost::system::error_code& error) {
        const std::lock_guard lock(gate->mutex);
        if (gate->centre)
            gate->centre->onTimer(error);
    });
}

void CMsgService::beginDay(const std::string& date)
{
    m_pJournal->beginDay(date);
    m_msgList.clear();
    m_unannounced.clear();
    m_nSavedCount = 0;
    m_nMsgId = kNoId;
}

std::optional<std::string> CMsgService::catchUpWithStore()
{
    std::unique_lock lock(m_msgMutex);
    const std::string date = m_pJournal->date();
    const bool hadPlace = m_pJournal->hasPlace();

    lock.unlock(); // a read may wait for the disk, and showMsg must not
    std::optional<CStoredDay> stored = hadPlace ? CMessageJournal::readDate() : CMessageJournal::readDay(date);
    lock.lock();

    const bool isOvertaken = m_pJournal->date() != date || m_pJournal->hasPlace() != hadPlace;
    if (!stored || isOvertaken)
        return std::nullopt;

    // A day that had its place is written anew when it was lost with a damaged file.
    if (stored->date != date && (!hadPlace || stored->date.empty())) {
        m_pJournal->startAfresh();
        m_nSavedCount = 0;
        return stored->date;
    }
    if (!hadPlace) {
        m_pJournal->takeUp(*stored);
        m_msgList.insert(m_msgList.begin(), stored->messages.begin(), stored->messages.end());
        m_nSavedCount = static_cast<int>(stored->messages.size());
        m_nMsgId = std::min(m_nMsgId, stored->lowestId);
        m_unannounced = std::move(stored->messages);
    }
    return std::nullopt;
}

void CMsgService::stampTime(vqservice::CMessage& message)
{
    const CTimeService* clock = getTimeService();
    const auto second = utils::truncateTo<long long>(clock ? clock->getCurrentTimeDouble() : utils::getTime());

    // Finding the local time costs many times as much as the rest of a message, and its text lasts for a second.
    if (m_timeTextSecond != second) {
        m_timeTextSecond = second;
        m_strTimeText = qsToUtf8String(JW::secondToQDateTime(second).time().toString(Qt::ISODate));
    }
    message.m_strTime = m_strTimeText;
    message.m_dTime = static_cast<double>(second);
}

} // namespace KS
