#pragma once

#include <ksplatform/records/Records.h>

#include <optional>
#include <string>
#include <vector>

namespace KS {

/// What the store holds of one trading day.
struct CStoredDay
{
    std::string date; ///< empty when there is none
    std::vector<boost::shared_ptr<vqservice::CMessage>> messages;
    int lowestId = -1;
    int nextPosition = 0;
};

/// One trading day's messages in the persistence service (see docs/file-formats.md).
///
/// The static functions may wait for the disk, and any thread may call them. The others only queue writes, and are
/// for one thread at a time. The count is written after the messages, so a crash leaves no count that promises more
/// than is there.
class CMessageJournal
{
public:
    /// The stored day without its messages. Nothing when the store cannot be read.
    static std::optional<CStoredDay> readDate();

    /// Checks the store for damage first, and also reads the messages if they are of that date. Entries that hold
    /// none are skipped.
    static std::optional<CStoredDay> readDay(const std::string& date);

    /// Turns to a day. It takes no message until takeUp() or startAfresh() has given it its place in the store.
    void beginDay(const std::string& date);
    const std::string& date() const { return m_strDate; }
    bool hasPlace() const { return m_bHasPlace; }

    /// Goes on behind the messages that the store has of this day.
    void takeUp(const CStoredDay& stored);

    /// Empties the store and marks it with the date.
    void startAfresh();

    /// False when the store refuses. Throws bson::DBException for a message too large for any store.
    bool append(const vqservice::CMessage& message);

    /// Makes the appended messages count for the next restore. Writes nothing when there are none.
    void writeCount();

private:
    std::string m_strDate;
    bool m_bHasPlace = false;
    int m_nNextPosition = 0;
    bool m_bCountOutdated = false;
};

} // namespace KS
