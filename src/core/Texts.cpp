#include <ksenv/Texts.h>

namespace KS {

std::string qsToUtf8String(const QString& text)
{
    return text.toUtf8().constData();
}

std::string qsToLocal8BitString(const QString& text)
{
    return text.toLocal8Bit().constData();
}

} // namespace KS
