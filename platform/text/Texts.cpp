/*
 * Converts strings and builds or picks apart short texts, mostly through Qt.
 */
#include <ksplatform/text/Texts.h>

#include <QRegularExpression>

QString JW::sToQs(const std::string& text)
{
    return QString::fromStdString(text);
}

QString JW::wsToQString(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

QString JW::formatIntNumber(int value, int width, ENumberFormat)
{
    // Padding never cuts: 5 at width 3 gives two blanks and "5", but 12345 stays whole. The format
    // is ignored.
    return QString::number(value).rightJustified(width);
}

QString JW::version(QString text)
{
    // At least one dot is required, so "build 7" comes back unchanged.
    const QRegularExpressionMatch number = QRegularExpression(R"(\d+(\.\d+)+)").match(text);
    return number.hasMatch() ? number.captured() : text;
}

QDomElement JW::getSubElement(const QDomElement& parent, QString tag)
{
    return parent.firstChildElement(tag);
}

std::string utils::getAddrFromIpPort(const std::string& address, const std::string& port)
{
    // Only an IPv6 address contains a colon: "::1" and "80" give "[::1]:80". One already in
    // brackets is left alone.
    const bool needsBrackets = address.find(':') != std::string::npos && address.front() != '[';
    return (needsBrackets ? '[' + address + ']' : address) + ':' + port;
}

std::list<std::string> operator<<(const std::string& first, const std::string& second)
{
    return {first, second};
}
