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

/// An id below this is damaged too, and counting on from it would overflow.
constexpr int kLowestSoundId = INT_MIN / 2;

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

std::optional<std::string> CMessageJournal::storedDate()
{
    const std::optional<bson::BSONObj> object = store().tryReadData(kDatabase, kDateKey);
    if (!object)
        return std::nullopt;
    std::string date;
    bsonFieldString(*object, "date", date);
    return date;
}

void CMessageJournal::reorganise()
{
    store().reorgGdbm(kDatabase);
}

std::vector<boost::shared_ptr<CMessage>> CMessageJournal::restore(const std::string& date)
{
    postponeDay(date);
    int count = -1;
    bsonFieldInt(store().readData(kDatabase, kCountKey), "count", count);

    // Without a usable count nothing is restored, but the entries are walked all the same: new messages must take
    // neither their places nor their ids.
    std::vector<boost::shared_ptr<CMessage>> messages;
    for (int i = 0; (count < 0 || i < count) && i < m_nNextPosition + kLongestGap; ++i) {
        const bson::BSONObj entry = store().readData(kDatabase, keyAt(i));
        if (entry.isEmpty())
            continue;
        m_nNextPosition = i + 1;

        const boost::shared_ptr<CMessage> message = readPersistedMessage(entry);
        if (message->m_nId >= kLowestSoundId)
            m_nLowestId = std::min(m_nLowestId, message->m_nId);
        if (count >= 0 && message->m_nId != INT_MAX)
            messages.push_back(message);
    }
    m_bDayStored = true;
    return messages;
}

void CMessageJournal::startDay(const std::string& date)
{
    postponeDay(date);
    m_bDayStored = store().dropAllData(kDatabase) && store().initDb(kDatabase, false) &&
                   write(kDateKey, BSON("date" << date)) && write(kCountKey, BSON("count" << 0));
}

void CMessageJournal::postponeDay(const std::string& date)
{
    m_strDate = date;
    m_bDayStored = false;
    m_nLowestId = -1;
    m_nNextPosition = 0;
    m_bCountOutdated = false;
}

bool CMessageJournal::repair()
{
    const std::optional<std::string> stored = storedDate();
    if (!stored || (m_bDayStored && !stored->empty()))
        return false;

    if (stored != m_strDate) { // the day has been postponed or refused, or was lost with a damaged file
        startDay(m_strDate);
        return true;
    }
    if (!m_bDayStored) // an earlier run's messages of this very day: ours go behind them
        restore(m_strDate);
    return false;
}

bool CMessageJournal::append(const CMessage& message)
{
    if (!m_bDayStored)
        return false;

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
