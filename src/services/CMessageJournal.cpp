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

std::optional<bson::BSONObj> read(const std::string& key)
{
    return store().tryReadData(kDatabase, key);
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

/// False when a read fails: new messages would take the places of those that it hides.
bool readMessages(CStoredDay& day)
{
    const std::optional<bson::BSONObj> stored = read(kCountKey);
    if (!stored)
        return false;
    int count = -1;
    bsonFieldInt(*stored, "count", count);

    // Without a usable count nothing is restored, but the entries are walked all the same: new messages must take
    // neither their places nor their ids.
    for (int i = 0; (count < 0 || i < count) && i < day.nextPosition + kLongestGap; ++i) {
        const std::optional<bson::BSONObj> entry = read(keyAt(i));
        if (!entry)
            return false;
        if (entry->isEmpty())
            continue;
        day.nextPosition = i + 1;

        const boost::shared_ptr<CMessage> message = readPersistedMessage(*entry);
        if (message->m_nId >= kLowestSoundId)
            day.lowestId = std::min(day.lowestId, message->m_nId);
        if (count >= 0 && message->m_nId != INT_MAX)
            day.messages.push_back(message);
    }
    return true;
}

} // namespace

std::optional<CStoredDay> CMessageJournal::readDate()
{
    // Opened for writing here, so that no write has to wait for that.
    const std::optional<bson::BSONObj> stored = store().initDb(kDatabase, false) ? read(kDateKey) : std::nullopt;
    if (!stored)
        return std::nullopt;
    CStoredDay day;
    bsonFieldString(*stored, "date", day.date);
    return day;
}

std::optional<CStoredDay> CMessageJournal::readDay(const std::string& date)
{
    store().reorgGdbm(kDatabase);
    std::optional<CStoredDay> day = readDate();
    if (day && day->date == date && !readMessages(*day))
        return std::nullopt;
    return day;
}

void CMessageJournal::beginDay(const std::string& date)
{
    *this = {};
    m_strDate = date;
}

void CMessageJournal::takeUp(const CStoredDay& stored)
{
    m_nNextPosition = stored.nextPosition;
    m_bHasPlace = true;
}

void CMessageJournal::startAfresh()
{
    m_nNextPosition = 0;
    m_bCountOutdated = false;
    m_bHasPlace = store().dropAllData(kDatabase) && write(kDateKey, BSON("date" << m_strDate)) &&
                  write(kCountKey, BSON("count" << 0));
}

bool CMessageJournal::append(const CMessage& message)
{
    if (!m_bHasPlace)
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
