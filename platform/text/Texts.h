#pragma once

#include <ksplatform_export.h>

#include <QDomElement>
#include <QString>

#include <list>
#include <string>

// Small text helpers without state.

namespace JW {

/// Decodes UTF-8.
KSPLATFORM_EXPORT QString sToQs(const std::string& text);

KSPLATFORM_EXPORT QString wsToQString(const std::wstring& text);

enum ENumberFormat { NUMBER_PLAIN = 0 };

/// The decimal text of `value`, padded with blanks on the left to `width` characters.
KSPLATFORM_EXPORT QString formatIntNumber(int value, int width, ENumberFormat format);

/// The dotted number in a version text ("2.4.1" of "retail 2.4.1"); the text itself when it holds none.
KSPLATFORM_EXPORT QString version(QString text);

/// The first child element with that tag, or a null element.
KSPLATFORM_EXPORT QDomElement getSubElement(const QDomElement& parent, QString tag);

} // namespace JW

namespace utils {

/// "address:port", with an IPv6 address in square brackets.
KSPLATFORM_EXPORT std::string getAddrFromIpPort(const std::string& address, const std::string& port);

} // namespace utils

/// The list of the two texts.
KSPLATFORM_EXPORT std::list<std::string> operator<<(const std::string& first, const std::string& second);
