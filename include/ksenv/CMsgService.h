#pragma once

#include <ksenv_export.h>
#include <ksplatform/records/Records.h>

#include <QObject>
#include <boost/asio/deadline_timer.hpp>
#include <boost/signals2/signal.hpp>
#include <boost/thread/recursive_mutex.hpp>

#include <array>
#include <atomic>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KS {

class CMessageJournal;

enum EMsgTypeDef : int {
    MSG_TYPE_SYSTEM,
    MSG_TYPE_TRADE,
    MSG_TYPE_QUOTE,
    MSG_TYPE_RISK,
    MSG_TYPE_ALARM,
    MSG_TYPE_DEAL,
    MSG_TYPE_TRANSFER,
    MSG_TYPE_MODEL,
    MSG_TYPE_SUSPENSION,
    MSG_TYPE_AUTO_DISPATCH,
    MSG_TYPE_ALGO_PRICE_TRIGGER,
    MSG_TYPE_ALGO_VALID_TIME,
    MSG_TYPE_ORDER_CHANGE,
    MSG_TYPE_NET_VALUE_ABNORMAL,
    MSG_TYPE_ALGO,
    MSG_TYPE_INSTRUCTION,
};

/// The types' display names, in their order. Pop-ups use the same, except that they title a deal as a trade.
extern KSENV_EXPORT const std::array<std::string, 16> g_msgTypeNames;

/// The message centre: numbers, keeps, stores and announces the messages of the trading day.
///
/// New messages are stored every 30 seconds and when the centre is destroyed, and a restart on the same trading
/// day restores them. The root owns the centre. Any thread may call it, and its signals are emitted on the calling
/// thread. For queued connections the host registers the meta-types "KS::EMsgTypeDef" and "std::string".
class KSENV_EXPORT CMsgService : public QObject
{
    Q_OBJECT

public:
    /// Shared, not copied; the centre never changes a message that it has recorded.
    using MessagePtr = boost::shared_ptr<vqservice::CMessage>;

    explicit CMsgService(QObject* parent = nullptr);
    ~CMsgService() override;

    /// Restores the messages of the trading base's current date, or drops those of any other date. Nothing is
    /// recorded before this call. Called again on the same date, it changes nothing, unless the store could not be
    /// read before: then the earlier runs' messages are listed ahead of the new ones and announced, and a refresh
    /// follows. A save that finds the store readable lists them too, but leaves the announcing to this call.
    void init();

    /// Records and announces a message, and returns its id: -2 for the day's first, then -3 and so on.
    /// Returns -1 when `record` is false, when the filter stops it, or before init(); in the last case a pop-up is
    /// still announced.
    int showMsg(const QString& content, EMsgTypeDef type, vqservice::MsgLevel level, bool record, bool popUp,
                const QString& title, bool isError);

    /// The day's messages in their order of arrival.
    std::list<MessagePtr> getMessages();
    int getMessageSize();

    /// Tells every listener to read the messages again.
    void refreshMsgs();

    /// The filter that lets only errors pass. It starts on, except in the customer-firm edition.
    void setOnlyShowErrorMsg(bool onlyErrors) { m_bOnlyShowErrorMsg = onlyErrors; }
    bool getOnlyShowErrorMsg() { return m_bOnlyShowErrorMsg; }

    /// For every message recorded, and for every one that init() restores. In init(), as in a change of date, the
    /// centre's lock is held: a slot may call the centre, but must not wait for another thread that does.
    boost::signals2::signal<void(const MessagePtr&)> m_sigNewMsg;

    /// Follows every sigRefresh.
    boost::signals2::signal<void()> m_sigRefreshMsgs;

Q_SIGNALS:
    /// The list has been emptied or must be read again.
    void sigRefresh();

    /// Show a pop-up: type, the type's name, content and id.
    void sigPopInfo(KS::EMsgTypeDef, const QString&, const QString&, int);

    /// Flash the taskbar icon. At most once a second.
    void sigTwinkleIcon(KS::EMsgTypeDef);

public Q_SLOTS:
    /// Takes the old and the new trading date. A date later than the messages' drops all messages, in memory and
    /// in the store. The customer-firm edition ignores this call.
    void slotNewTradingDate(const std::string&, const std::string&);

protected:
    int showMsg(const QString& content, EMsgTypeDef type, vqservice::MsgLevel level, bool record, bool popUp,
                const QString& title);
    int showMsg(const QString& content, const QString& title, EMsgTypeDef type, vqservice::MsgLevel level);
    QString type2Name(EMsgTypeDef type);
    void taskbarIconTwinkle(EMsgTypeDef type);

    /// Hands the unsaved messages to the store.
    void save();
    void onTimer(boost::system::error_code error);

private:
    struct CTimerGate;

    void armTimer();
    void beginDay(const std::string& date);

    /// Gives the day its place in the store, if that can be read: behind the messages stored of it, which join the
    /// list, or instead of another day, whose date is returned.
    std::optional<std::string> catchUpWithStore();

    void stampTime(vqservice::CMessage& message);

    boost::recursive_mutex m_msgMutex; ///< guards the lists, the counters, the journal and the time text
    std::atomic<bool> m_bInited{false};
    std::atomic<bool> m_bOnlyShowErrorMsg{true};
    int m_nMsgId = -1;
    int m_nSavedCount = 0; ///< how many messages, from the front of the list, the store has taken
    std::atomic<double> m_lastTwinkleTime;
    boost::shared_ptr<boost::asio::deadline_timer> m_saveTimer;
    std::list<MessagePtr> m_msgList;

    std::shared_ptr<CTimerGate> m_pTimerGate;
    std::unique_ptr<CMessageJournal> m_pJournal;
    std::vector<MessagePtr> m_unannounced; ///< restored and listed, but not announced yet
    std::optional<long long> m_timeTextSecond;
    std::string m_strTimeText;
};

} // namespace KS
