/*
 * Turns counts of seconds into local dates and times, as numbers or as text. The conversions from
 * whole seconds go through secondToQDateTime, which checks the range.
 */
#include <ksplatform/time/Dates.h>

#include <ksplatform/base/Numbers.h>
#include <ksplatform/time/Clock.h>

#include <QLocale>

namespace {

// Both limits count seconds from 1970-01-01 UTC and are themselves accepted.
constexpr long long kStartOfYear1 = -62135596800;
constexpr long long kEndOfYear9999 = 253402300799;

// QDateTime::toString would use the digits of the user's locale, and these texts are parsed as well as shown.
QString format(const QDateTime& moment, const char* pattern)
{
    return QLocale::c().toString(moment, QLatin1String(pattern));
}

} // namespace

void utils::secondsToTime(long long seconds, int& date, int& time)
{
    const QDateTime moment = JW::secondToQDateTime(seconds);
    // An invalid moment formats as an empty text, which toInt turns into 0. As a number the time
    // loses its leading zeros: 09:05:07 gives 90507.
    date = format(moment, "yyyyMMdd").toInt();
    time = format(moment, "hhmmss").toInt();
}

std::string utils::getFormatedCurrentMilliseconds()
{
    // Scaled before the conversion to an integer, so that the milliseconds survive.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(truncateTo<qint64>(getTime() * 1000));
    return format(now, "yyyy-MM-dd hh:mm:ss.zzz").toStdString();
}

QDateTime JW::secondToQDateTime(long long seconds)
{
    if (seconds < kStartOfYear1 || seconds > kEndOfYear9999)
        return {};
    return QDateTime::fromSecsSinceEpoch(seconds);
}

void JW::timeToDateTexts(boost::xtime& time, QString& date, QString& clock)
{
    const QDateTime moment = secondToQDateTime(time.sec);
    date = format(moment, "yyyy/MM/dd");
    clock = format(moment, "hh:mm:ss");
}
