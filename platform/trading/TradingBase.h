#pragma once

#include <ksplatform/records/Kinds.h>
#include <ksplatform_export.h>

#include <boost/shared_ptr.hpp>

#include <string>

// What the trading side of the host knows and the library asks for. Any thread.

namespace vqservice {

class KSPLATFORM_EXPORT IDataCenter
{
public:
    virtual ~IDataCenter() = default;

    /// The date that was last set; until then today's, as yyyyMMdd. The reference stays valid.
    virtual const std::string& getTradingDate() const = 0;

    /// A later date must compare greater as a text.
    virtual void setTradingDate(const std::string& date) = 0;
};

class KSPLATFORM_EXPORT TraderCenter
{
public:
    /// Never null.
    static boost::shared_ptr<TraderCenter> instance();

    /// Never null.
    boost::shared_ptr<IDataCenter> getDataCenter() const { return m_pDataCenter; }

private:
    TraderCenter();

    boost::shared_ptr<IDataCenter> m_pDataCenter;
};

class KSPLATFORM_EXPORT DataHelper
{
public:
    /// ORDER_TYPE_ORDINARY for an algorithm whose order type the host has not set.
    static EOrderType getOrderTypeByAuthority(const std::string& algorithm);

    static void setOrderTypeByAuthority(const std::string& algorithm, EOrderType type);
};

/// The text by which a terminal identifies itself to a server: the five texts, joined by ";".
KSPLATFORM_EXPORT std::string genLocalInfo(const std::string& text, std::string terminal, std::string version,
                                           std::string extra, std::string address);

} // namespace vqservice

/// Whether an instrument's selection code is 2, the select tier, which the Beijing exchange lists.
KSPLATFORM_EXPORT bool isSelection(int code);

/// Whether an instrument's issue code is 1: it is being offered on the Beijing exchange.
KSPLATFORM_EXPORT bool isSuetransaction(int code);
