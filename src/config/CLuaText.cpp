#include "config/CLuaText.h"

#include <QRegExp>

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
    const CSetting* setting = find(key, true);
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
    const CSetting* setting = find(key, expression.startsWith('{'));
    if (!setting)
        return false;

    // From the back, so that the positions of the other copies hold.
    const QStringList oldValue = tokensOf(*setting);
    for (auto copy = m_settings.rbegin(); copy != m_settings.rend(); ++copy) {
        if (copy->key != key || tokensOf(*copy) != oldValue)
            continue;
        const int end = m_tokens[copy->valueEnd - 1].end();
        const int begin = copy->valueBegin == copy->valueEnd ? end : m_tokens[copy->valueBegin].begin;
        m_source.replace(begin, end - begin, expression);
    }
    analyse();
    return true;
}

bool CLuaText::insertAfter(const QString& anchor, const QString& field)
{
    const CSetting* setting = find(anchor);
    if (setting)
        insertBehind(setting->valueEnd - 1, kIndent, qualified(field, *setting));
    return setting != nullptr;
}

bool CLuaText::insertBefore(const QString& anchor, const QString& field)
{
    const CSetting* setting = find(anchor);
    if (setting)
        insert(m_tokens[setting->begin].begin, qualified(field, *setting) + (isInTable(setting->begin) ? ",\n" : "\n"));
    return setting != nullptr;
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
    int first = kNone;
    for (int i = 0; i < tokenCount(); ++i) {
        if (textAt(i) == "{" && (first == kNone || remoteness(i) < remoteness(first)))
            first = i;
    }
    if (first != kNone)
        insert(m_tokens[first].end(), newLine(kIndent) + field + ',');
    return first != kNone;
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
    const bool isBracketed = textAt(equalsSign - 3) == "[" && isString(equalsSign - 2); // ["key"] = value
    const QString key = isBracketed ? unquoteLua(textAt(equalsSign - 2)) : textAt(equalsSign - 1);
    const int keyBegin = equalsSign - (isBracketed ? 3 : 1);
    CSetting setting{key, keyBegin, keyBegin, equalsSign + 1, endOfExpression(equalsSign + 1)};
    if (isBracketed && !isInTable(equalsSign) && setting.begin > 0)
        --setting.begin;
    while (setting.begin >= 2 && textAt(setting.begin - 1) == ".")
        setting.begin -= 2;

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

const CLuaText::CSetting* CLuaText::find(const QString& key, bool forTable) const
{
    const CSetting* best = nullptr;
    for (const CSetting& each : m_settings) {
        const bool isScalar =
            isString(each.valueBegin) || QRegExp("[0-9].*|true|false").exactMatch(textAt(each.valueBegin));
        if (each.key != key || (forTable && isScalar))
            continue;
        const int scope = m_tokens[each.begin].parent;
        const int bestScope = best ? m_tokens[best->begin].parent : scope;
        if (scope == bestScope || remoteness(scope) < remoteness(bestScope))
            best = &each;
    }
    return best;
}

/// The value without its layout, its comments and its style of quoting.
QStringList CLuaText::tokensOf(const CSetting& setting) const
{
    QStringList tokens;
    for (int i = setting.valueBegin; i < setting.valueEnd; ++i)
        tokens << (isString(i) ? quoteLua(unquoteLua(textAt(i))) : textAt(i));
    return tokens;
}

/// Of the table or block that the token opens: whether it is hidden in a local table or a function, and how deep.
std::pair<bool, int> CLuaText::remoteness(int opener) const
{
    int depth = 0;
    int outermost = kNone;
    for (; opener != kNone; opener = m_tokens[opener].parent, ++depth)
        outermost = opener;
    return {textAt(outermost) == "function" || textAt(outermost - 3) == "local", depth};
}

/// "t.field" for a setting `t.key = value`.
QString CLuaText::qualified(const QString& field, const CSetting& like) const
{
    const QString table = sourceOf(like.begin, like.keyBegin);
    return table.isEmpty() || table.endsWith('.') ? table + field : table + '.' + field;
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
    return token >= 0 && token < tokenCount() && m_tokens[token].isString;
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
