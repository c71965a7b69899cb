#include "config/CLuaText.h"

#include <algorithm>

namespace KS {
namespace {

constexpr int kNone = CLuaToken::kNone;
constexpr int kIndent = 4;

QString newLine(int indent)
{
    return '\n' + QString(indent, ' ');
}

bool isOneOf(const QString& text, std::initializer_list<const char*> candidates)
{
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](const char* each) { return text == QLatin1String(each); });
}

bool isBinaryOperator(const QString& text)
{
    return isOneOf(text, {"+", "-", "*", "/", "%", "^", "..", "==", "~=", "<", "<=", ">", ">=", "and", "or"});
}

} // namespace

CLuaText::CLuaText(QString source) : m_source(std::move(source))
{
    analyse();
}

std::optional<CLuaText::CValue> CLuaText::value(const QString& key) const
{
    const CSetting* setting = find(key);
    if (!setting)
        return std::nullopt;
    if (isString(setting->valueBegin))
        return CValue{unquoteLua(textAt(setting->valueBegin)), true};
    return CValue{sourceOf(setting->valueBegin, setting->valueEnd).simplified().section(' ', 0, 0), false};
}

QStringList CLuaText::otherFields(const QString& key, const QStringList& known) const
{
    const CSetting* setting = find(key);
    if (!setting || textAt(setting->valueBegin) != "{")
        return {};

    QStringList fields;
    const int table = setting->valueBegin;
    const int close = m_tokens[table].closer;
    for (int begin = table + 1, end = begin; begin < close; begin = ++end) {
        while (end < close && !(isSeparator(end) && m_tokens[end].parent == table))
            ++end;
        const auto isKnown = [&](const CSetting& each) { return each.begin == begin && known.contains(each.key); };
        if (std::none_of(m_settings.begin(), m_settings.end(), isKnown))
            fields << sourceOf(begin, end);
    }
    return fields;
}

bool CLuaText::assign(const QString& key, const QString& expression)
{
    const CSetting* first = find(key);
    if (!first)
        return false;

    // From the back, so that the positions still to come stay true.
    for (auto each = m_settings.rbegin(); each != m_settings.rend(); ++each) {
        if (each->key != key || m_tokens[each->begin].parent != m_tokens[first->begin].parent)
            continue;
        const int end = m_tokens[each->valueEnd - 1].end();
        const int size = sourceOf(each->valueBegin, each->valueEnd).size();
        m_source.replace(end - size, size, expression);
    }
    analyse();
    return true;
}

bool CLuaText::insertAfter(const QString& anchor, const QString& field)
{
    const CSetting* setting = find(anchor);
    if (setting)
        insertBehind(setting->valueEnd - 1, kIndent, field);
    return setting != nullptr;
}

bool CLuaText::insertBefore(const QString& anchor, const QString& field)
{
    const CSetting* setting = find(anchor);
    if (!setting)
        return false;
    if (isInTable(setting->begin))
        insert(m_tokens[setting->begin].begin, field + ",\n");
    else // a statement such as `t.anchor = 1` begins before its key, but ends where its value does
        insertBehind(setting->valueEnd - 1, 0, field);
    return true;
}

bool CLuaText::insertAfterSecondTable(const QString& field)
{
    for (int i = 0, closed = 0; i < tokenCount(); ++i) {
        if (textAt(i) != "}" || ++closed < 2)
            continue;
        const bool endsAField = isInTable(i) && (isSeparator(i + 1) || textAt(i + 1) == "}");
        if (endsAField)
            insertBehind(i, 2 * kIndent, field);
        return endsAField;
    }
    return false;
}

bool CLuaText::insertIntoFirstTable(const QString& field)
{
    const auto brace =
        std::find_if(m_tokens.begin(), m_tokens.end(), [](const auto& token) { return token.text == "{"; });
    if (brace == m_tokens.end())
        return false;
    insert(brace->end(), newLine(kIndent) + field + ',');
    return true;
}

void CLuaText::analyse()
{
    m_tokens = tokenizeLua(m_source);
    m_settings.clear();
    for (int i = 1; i < tokenCount(); ++i) {
        if (textAt(i) != "=")
            continue;
        if (const std::optional<CSetting> setting = settingAround(i))
            m_settings.push_back(*setting);
    }
}

std::optional<CLuaText::CSetting> CLuaText::settingAround(int equalsSign) const
{
    CSetting setting{textAt(equalsSign - 1), equalsSign - 1, equalsSign + 1, endOfExpression(equalsSign + 1)};
    if (textAt(equalsSign - 3) == "[" && isString(equalsSign - 2)) { // ["key"] = value
        setting.key = unquoteLua(textAt(equalsSign - 2));
        setting.begin = equalsSign - 3;
    }

    const bool isVariable = !isInTable(equalsSign) && isOneOf(textAt(setting.begin - 1), {"local", "for", ","});
    if (isVariable || setting.valueEnd == kNone)
        return std::nullopt;
    return setting;
}

/// The first token behind the expression; kNone when a bracket in it is never closed.
int CLuaText::endOfExpression(int begin) const
{
    int end = endOfOperand(begin);
    while (end != kNone && isBinaryOperator(textAt(end)))
        end = endOfOperand(end + 1);
    return end;
}

int CLuaText::endOfOperand(int begin) const
{
    int i = begin;
    while (isOneOf(textAt(i), {"-", "#", "not"}))
        ++i;
    if (i >= tokenCount() || isSeparator(i) || textAt(i) == "}")
        return i;

    // The first piece, then every call, index and member access on it.
    do {
        if (isOneOf(textAt(i), {"(", "[", "{", "function"}))
            i = m_tokens[i].closer;
        else if (isOneOf(textAt(i), {".", ":"}))
            ++i;
        if (i == kNone || i >= tokenCount())
            return kNone;
        ++i;
    } while (isString(i) || isOneOf(textAt(i), {"(", "[", "{", ".", ":"}));
    return i;
}

const CLuaText::CSetting* CLuaText::find(const QString& key) const
{
    const auto found =
        std::find_if(m_settings.begin(), m_settings.end(), [&](const auto& each) { return each.key == key; });
    return found == m_settings.end() ? nullptr : &*found;
}

/// Empty for an index outside the text.
QString CLuaText::textAt(int token) const
{
    return token >= 0 && token < tokenCount() ? m_tokens[token].text : QString();
}

QString CLuaText::sourceOf(int begin, int end) const
{
    return begin == end ? QString()
                        : m_source.mid(m_tokens[begin].begin, m_tokens[end - 1].end() - m_tokens[begin].begin);
}

bool CLuaText::isString(int token) const
{
    return token >= 0 && token < tokenCount() && m_tokens[token].kind == CLuaToken::String;
}

bool CLuaText::isInTable(int token) const
{
    return textAt(m_tokens[token].parent) == "{";
}

bool CLuaText::isSeparator(int token) const
{
    return isOneOf(textAt(token), {",", ";"});
}

/// `token` is the last one of a field or statement.
void CLuaText::insertBehind(int token, int indent, const QString& field)
{
    const QString line = newLine(indent) + field;
    if (!isInTable(token))
        insert(m_tokens[token].end(), line);
    else if (isSeparator(token + 1))
        insert(m_tokens[token + 1].end(), line + ',');
    else
        insert(m_tokens[token].end(), ',' + line + ',');
}

void CLuaText::insert(int position, const QString& text)
{
    m_source.insert(position, text);
    analyse();
}

} // namespace KS
