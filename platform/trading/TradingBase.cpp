/*
 * Holds the trading date and the order type of each algorithm for the whole process. The date sits
 * in a data centre reached through the one TraderCenter, the order types in a map behind
 * DataHelper; each has its own mutex.
 */
#include <ksplatform/trading/TradingBase.h>

#include <ksplatform/base/Numbers.h>
#include <ksplatform/time/Clock.h>
#include <ksplatform/time/Dates.h>

#include <boost/make_shared.hpp>

#include <map>
#include <mutex>
#include <set>

namespace vqservice {
namespace {

std::string today()
{
    int date = 0;
    int time = 0;
    utils::secondsToTime(utils::truncateTo<long long>(utils::getTime()), date, time);
    return std::to_string(date);
}

class CDataCenter : public IDataCenter
{
public:
    const std::string& getTradingDate() const override
    {
        const std::lock_guard lock(m_mutex);
        // While no date is set, today is worked out at every call and so changes at local
        // midnight. The reference outlives the lock because the text stays in m_dates.
        return m_pDate ? *m_pDate : keep(today());
    }

    void setTradingDate(const std::string& date) override
    {
        const std::lock_guard lock(m_mutex);
        m_pDate = &keep(date);
    }

private:
    /// Dates are never overwritten: another thread may still be reading the one it was given.
    const std::string& keep(const std::string& date) const { return *m_dates.insert(date).first; }

    mutable std::mutex m_mutex;
    // Mutable because the const getter may have to add today's date. A date that is already there
    // is reused.
    mutable std::set<std::string> m_dates;
    // Null until a date is set, then points into m_dates. A set does not move its elements when it
    // grows, and nothing is erased here.
    const std::string* m_pDate = nullptr;
};

std::mutex g_orderTypesMutex;
std::map<std::string, EOrderType> g_orderTypes;

} // namespace

TraderCenter::TraderCenter() : m_pDataCenter(boost::make_shared<CDataCenter>()) {}

boost::shared_ptr<TraderCenter> TraderCenter::instance()
{
    // Uses new because make_shared cannot reach the private constructor. The static is initialised
    // once, even when several threads arrive together.
    static const boost::shared_ptr<TraderCenter> centre(new TraderCenter);
    return centre;
}

EOrderType DataHelper::getOrderTypeByAuthority(const std::string& algorithm)
{
    const std::lock_guard lock(g_orderTypesMutex);
    // Looked up with find, since the index operator would add an entry for every unknown
    // algorithm.
    const auto found = g_orderTypes.find(algorithm);
    return found == g_orderTypes.end() ? ORDER_TYPE_ORDINARY : found->second;
}

void DataHelper::setOrderTypeByAuthority(const std::string& algorithm, EOrderType type)
{
    const std::lock_guard lock(g_orderTypesMutex);
    g_orderTypes[algorithm] = type;
}

std::string genLocalInfo(const std::string& text, std::string terminal, std::string version, std::string extra,
                         std::string address)
{
    // An empty text keeps its separator, so the positions hold: "a" and "b" at the two ends give
    // "a;;;;b".
    return text + ';' + terminal + ';' + version + ';' + extra + ';' + address;
}

} // namespace vqservice

bool isSelection(int code)
{
    return code == 2;
}

bool isSuetransaction(int code)
{
    return code == 1;
}
