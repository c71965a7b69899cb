#pragma once

#include <ksplatform_export.h>

#include <QDateTime>
#include <QString>
#include <boost/thread/xtime.hpp>

#include <string>

// Moments as dates and times of the local time zone. Any thread.

namespace utils {

/// Splits a moment into its date as the number yyyyMMdd and its time of day as the number hhmmss;
/// both are 0 for a moment outside the calendar.
KSPLATFORM_EXPORT void secondsToTime(long long seconds, int& date, int& time);

/// The present moment as "yyyy-MM-dd hh:mm:ss.zzz".
KSPLATFORM_EXPORT std::string getFormatedCurrentMilliseconds();

} // namespace utils

namespace JW {

/// Something that knows the present date and time.
class KSPLATFORM_EXPORT ITimeDelegate
{
public:
    virtual QDateTime currentDateTime() const = 0;

protected:
    ~ITimeDelegate() = default;
};

/// The moment that lies `seconds` after 1970-01-01 UTC; invalid outside the years 1 to 9999.
KSPLATFORM_EXPORT QDateTime secondToQDateTime(long long seconds);

/// The texts "yyyy/MM/dd" and "hh:mm:ss" of a moment.
KSPLATFORM_EXPORT void timeToDateTexts(boost::xtime& time, QString& date, QString& clock);

} // namespace JW
