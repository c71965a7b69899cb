#pragma once

#include <ksplatform/base/CSingletonT.h>

#include <QString>

#include <atomic>
#include <string>
#include <string_view>

// GBK and UTF-8, the two encodings that an installation's files come in. Any thread.

namespace utils {

/// Two switches that take the guessing out of the "safe" conversions below. Both start off.
class KSPLATFORM_EXPORT StringConvertControl
{
public:
    void setGbkToUTF8(bool force) { m_bGbkToUtf8 = force; }
    void setUTF8ToGbk(bool force) { m_bUtf8ToGbk = force; }
    bool isGbkToUTF8() const { return m_bGbkToUtf8; }
    bool isUTF8ToGbk() const { return m_bUtf8ToGbk; }

private:
    std::atomic<bool> m_bGbkToUtf8{false};
    std::atomic<bool> m_bUtf8ToGbk{false};
};

extern template class CSingletonT<StringConvertControl>;

/// Bytes that are no GBK become U+FFFD.
KSPLATFORM_EXPORT QString fromGbk(std::string_view bytes);

/// Characters that GBK lacks become "?".
KSPLATFORM_EXPORT std::string toGbk(const QString& text);

KSPLATFORM_EXPORT bool isValidUtf8(std::string_view bytes);

/// Whether the bytes, read as GBK, are nothing but ASCII and the ideographs in everyday use, those of GB 2312.
KSPLATFORM_EXPORT bool isEverydayGbk(std::string_view bytes);

/// Whether the bytes are ASCII, or UTF-8 with a character from U+0800 up, as every Chinese one is. Being valid is
/// not enough: the GBK bytes of one common ideograph in eleven are valid UTF-8 too. Nor is a character of four bytes
/// where all of the text is everyday GBK, as in 皓博.
KSPLATFORM_EXPORT bool looksLikeUtf8(std::string_view bytes);

/// Converts in place, unless the text looks like UTF-8 already and the switch is off. Returns the new length.
KSPLATFORM_EXPORT int safeGbk2Utf8(std::string& text);

/// Converts in place, unless the text looks like GBK already and the switch is off. Returns the new length.
KSPLATFORM_EXPORT int safeUtf82Gbk(std::string& text);

} // namespace utils
