#include "services/CMessageJournal.h"

#include <ksenv/BsonReaders.h>
#include <ksplatform/persist/CPersistService.h>

#include <algorithm>

namespace KS {
namespace {

using vqservice::CMessage;

const std::string kDatabase = "ZqTradeData";
constexpr char kDateKey[] = "msg_date";
constexpr char kCountKey[] = "msg_count";

/// So many missing entries in a row mean that the count is damaged; it could be two thousand million.
constexpr int kLongestGap = 1000;

persist::CPersistService& store()
{
    return *persist::CPersistService::instance();
}

bool write(const std::string& key, const bson::BSONObj& object)
{
    return store().asyncWriteData(kDatabase, key, object, false);
}

std::string keyAt(int position)
{
    return "msg_" + std::to_string(position);
}

void appendMessageObject(bson::BSONObjBuilder& builder, const CMessage& message)
{
    bson::BSONObjBuilder embedded(builder.subobjStart("msg"));
    message.appendElements(embedded);
    embedded.done();
}

/// A default message, whose id is INT_MAX, when the entry holds none.
boost::shared_ptr<CMessage> readPersistedMessage(const bson::BSONObj& entry)
{
    const auto message = boost::make_shared<CMessage>();
    bsonElementRecord(entry["msg"], *message, true, nullptr);
    return message;
}

} // namespace

std::string CMessageJournal::storedDate()
{
    std::string date;
    bsonFieldString(store().readData(kDatabase, kDateKey), "date", date);
    return date;
}

void CMessageJournal::reorganise()
{
    store().reorgGdbm(kDatabase);
}

CMessageJournal::CRestored CMessageJournal::restore(const std::string& date)
{
    int count = -1;
    bsonFieldInt(store().readData(kDatabase, kCountKey), "count", count);

    // Without a usable count nothing is restored, but the entries are walked all the same: new messages must take
    // neither their places nor their ids.
    CRestored restored;
    m_nNextPosition = 0;
    for (int i = 0; (count < 0 || i < count) && i < m_nNextPosition + kLongestGap; ++i) {
        const bson::BSONObj entry = store().readData(kDatabase, keyAt(i));
        if (entry.isEmpty())
            continue;
        m_nNextPosition = i + 1;

        const boost::shared_ptr<CMessage> message = readPersistedMessage(entry);
        restored.lowestId = std::min(restored.lowestId, message->m_nId);
        if (count >= 0 && message->m_nId != INT_MAX)
            restored.messages.push_back(message);
    }

    m_strDate = date;
    m_bDayStored = true;
    m_bCountOutdated = false;
    return restored;
}

void CMessageJournal::startDay(const std::string& date)
{
    m_strDate = date;
    m_nNextPosition = 0;
    m_bCountOutdated = false;
    m_bDayStored = store().dropAllData(kDatabase) && store().initDb(kDatabase, false) &&
                   write(kDateKey, BSON("date" << date)) && write(kCountKey, BSON("count" << 0));
}

CMessageJournal::EState CMessageJournal::prepare()
{
    const std::string stored = storedDate();
    if (stored == m_strDate) {
        // A store that did not open at first may turn out to hold an earlier run's messages of this very day.
        if (!m_bDayStored)
            restore(stored);
        return EState::Intact;
    }
    if (m_bDayStored && !stored.empty())
        return EState::Intact;

    // The store has refused the day, or has lost it with a damaged file.
    startDay(std::string(m_strDate));
    return m_bDayStored ? EState::Emptied : EState::Unavailable;
}

bool CMessageJournal::append(const CMessage& message)
{
    bson::BSONObjBuilder entry(256);
    appendMessageObject(entry, message);
    if (!write(keyAt(m_nNextPosition), entry.obj()))
        return false;
    ++m_nNextPosition;
    m_bCountOutdated = true;
    return true;
}

void CMessageJournal::writeCount()
{
    if (m_bCountOutdated)
        m_bCountOutdated = !write(kCountKey, BSON("count" << m_nNextPosition));
}

} // namespace KS
