#pragma once

#include <ksplatform/records/Records.h>

#include <string>
#include <vector>

namespace KS {

/// One trading day's messages in the persistence service (see docs/file-formats.md). For one thread at a time.
///
/// The count is written after the messages, so a crash leaves no count that promises more than is there.
class CMessageJournal
{
public:
    struct CRestored
    {
        std::vector<boost::shared_ptr<vqservice::CMessage>> messages;
        int lowestId = -1; ///< at most -1
    };

    /// What became of the day in the store.
    enum class EState { Intact, Emptied, Unavailable };

    /// The day that restore() or startDay() was last given.
    const std::string& date() const { return m_strDate; }

    /// The date in the store; empty when there is none.
    static std::string storedDate();
    static void reorganise();

    /// Takes up the stored day. Entries that hold no message are skipped.
    CRestored restore(const std::string& date);

    /// Empties the store and marks it with the date. If the store refuses, prepare() tries again.
    void startDay(const std::string& date);

    /// To be called before appending: sees to it that the store holds this day. After `Emptied`, whatever has been
    /// appended so far must be appended again.
    EState prepare();

    /// False when the store refuses. Throws bson::DBException for a message too large for any store.
    bool append(const vqservice::CMessage& message);

    /// Makes the appended messages count for the next restore. Writes nothing when there are none.
    void writeCount();

private:
    std::string m_strDate;
    bool m_bDayStored = false;
    int m_nNextPosition = 0;
    bool m_bCountOutdated = false;
};

} // namespace KS
