#pragma once

#include <clocale>

namespace utils {

/// While it lives, the C library works in the "C" locale on this thread, and on no other. Lua and the BSON library
/// would otherwise read and write 0.5 as "0,5" wherever the host's user does.
class CClassicLocale
{
public:
    CClassicLocale() : m_before(::uselocale(classic())) {}
    CClassicLocale(const CClassicLocale&) = delete;
    CClassicLocale& operator=(const CClassicLocale&) = delete;
    ~CClassicLocale() { ::uselocale(m_before); }

private:
    static locale_t classic()
    {
        static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", nullptr);
        return locale;
    }

    locale_t m_before;
};

} // namespace utils
