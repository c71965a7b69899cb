#pragma once

#include <ksplatform/records/Records.h>

#include <optional>
#include <string>
#include <vector>

namespace KS {

/// One trading day's messages in the persistence service (see docs/file-formats.md). For one thread at a time.
///
/// The count is written after the messages, so a crash leaves no count that promises more than is there.
class CMessageJournal
{
public:
    /// The date in the store: empty when there is none, nothing when the store cannot be read.
    static std::optional<std::string> storedDate();
    static void reorganise();

    /// The day that one of the next three operations was last given.
    const std::string& date() const { return m_strDate; }

    /// Takes up the stored day and returns its messages. Entries that hold none are skipped.
    std::vector<boost::shared_ptr<vqservice::CMessage>> restore(const std::string& date);

    /// Empties the store and marks it with the date. If the store refuses, that is left to repair().
    void startDay(const std::string& date);

    /// Leaves it to repair() whether the day is taken up or started, because the store cannot be read now.
    void postponeDay(const std::string& date);

    /// The lowest id that earlier runs have given on this day; at most -1.
    int lowestId() const { return m_nLowestId; }

    /// Whether messages can be appended to a store whose date is the given one.
    bool isIntact(const std::optional<std::string>& stored) const { return m_bDayStored && stored == m_strDate; }

    /// Sees to it, if the store allows, that it holds this day. True when whatever has been appended so far is gone.
    bool repair();

    /// False when the store refuses. Throws bson::DBException for a message too large for any store.
    bool append(const vqservice::CMessage& message);

    /// Makes the appended messages count for the next restore. Writes nothing when there are none.
    void writeCount();

private:
    std::string m_strDate;
    bool m_bDayStored = false;
    int m_nLowestId = -1;
    int m_nNextPosition = 0;
    bool m_bCountOutdated = false;
};

} // namespace KS
