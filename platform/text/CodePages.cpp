/*
 * Converts between GBK and UTF-8 through Qt's codecs, and guesses the encoding of text whose
 * origin is unknown. The two "safe" conversions ask the shared StringConvertControl first; with
 * the switch off, looksLikeUtf8 decides. That test decodes the bytes and judges the characters
 * that come out, with isEverydayGbk settling the doubtful four-byte case.
 */
#include <ksplatform/text/CodePages.h>

#include <QTextCodec>

#include <algorithm>

namespace utils {
namespace {

QTextCodec& gbk()
{
    return *QTextCodec::codecForName("GBK");
}

bool isAscii(QChar character)
{
    return character.unicode() < 0x80;
}

// Read as UTF-8, a GBK character all but always lands below U+0800; no Chinese character lives there.
bool needsThreeBytes(QChar character)
{
    return character.unicode() >= 0x800 && !character.isSurrogate();
}

bool needsFourBytes(QChar character)
{
    // QString holds a character above U+FFFF, four bytes in UTF-8, as a pair of surrogates.
    return character.isSurrogate();
}

} // namespace

template class CSingletonT<StringConvertControl>;

QString fromGbk(std::string_view bytes)
{
    return gbk().toUnicode(bytes.data(), static_cast<int>(bytes.size()));
}

std::string toGbk(const QString& text)
{
    return gbk().fromUnicode(text).toStdString();
}

bool isValidUtf8(std::string_view bytes)
{
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.data(), static_cast<int>(bytes.size()), &state);
    // invalidChars counts malformed bytes, remainingChars the bytes of a sequence cut off by the
    // end of the text.
    return state.invalidChars == 0 && state.remainingChars == 0;
}

bool isEverydayGbk(std::string_view bytes)
{
    const auto isWithin = [&](size_t i, unsigned char first, unsigned char last) {
        // Past the end the byte reads as 0, which is no second byte, so a lone first byte at the
        // end fails.
        const unsigned char byte = i < bytes.size() ? bytes[i] : 0;
        return byte >= first && byte <= last;
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (isWithin(i, 0xB0, 0xF7) && isWithin(i + 1, 0xA1, 0xFE))
            ++i;
        else if (!isWithin(i, 0, 0x7F))
            return false;
    }
    return true;
}

bool looksLikeUtf8(std::string_view bytes)
{
    if (!isValidUtf8(bytes))
        return false;
    const QString text = QString::fromUtf8(bytes.data(), static_cast<int>(bytes.size()));
    // The bytes F0 9F 98 80 decode to one four-byte character; 9F is below A1, so they are not
    // everyday GBK and pass as UTF-8.
    return std::all_of(text.begin(), text.end(), isAscii) || std::any_of(text.begin(), text.end(), needsThreeBytes) ||
           (std::any_of(text.begin(), text.end(), needsFourBytes) && !isEverydayGbk(bytes));
}

int safeGbk2Utf8(std::string& text)
{
    if (CSingletonT<StringConvertControl>::instance()->isGbkToUTF8() || !looksLikeUtf8(text))
        text = fromGbk(text).toStdString();
    return static_cast<int>(text.size());
}

int safeUtf82Gbk(std::string& text)
{
    // Plain ASCII gets converted too, which leaves its bytes as they were.
    if (CSingletonT<StringConvertControl>::instance()->isUTF8ToGbk() || looksLikeUtf8(text))
        text = toGbk(QString::fromStdString(text));
    return static_cast<int>(text.size());
}

} // namespace utils
