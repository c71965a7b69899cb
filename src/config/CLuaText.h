#pragma once

#include "config/LuaTokens.h"

#include <QStringList>

#include <optional>

namespace KS {

/// Lua source whose settings, `key = value`, are read and changed in place. It is never run, and every character
/// that an edit does not concern stays as it is.
///
/// A key counts as a whole word outside strings and comments, where something is assigned to it. If it does in
/// several places, the setting is the outermost one, sooner in a global table than in a local one, and within one
/// table the last, which is the one that Lua keeps. A `field` below is the text "key = value" without a separator.
class CLuaText
{
public:
    struct CValue
    {
        QString text; ///< the contents of the string that it begins with, else its source up to the first blank
        bool isString;
    };

    explicit CLuaText(QString source);

    const QString& source() const { return m_source; }

    std::optional<CValue> value(const QString& key) const;

    /// The fields of the table that is assigned to `key`, other than those with one of the `known` keys.
    QStringList otherFields(const QString& key, const QStringList& known) const;

    // Each edit returns false, and changes nothing, when the place that it needs is not there.

    /// Replaces the setting's value, and that of every copy: the same key with the same value, as in the branches of
    /// an `if`. A table does not replace a string, a number or a switch: that is another setting with the same key.
    bool assign(const QString& key, const QString& expression);

    /// Puts a field on a line of its own behind the setting `anchor`.
    bool insertAfter(const QString& anchor, const QString& field);

    /// Puts a field and a line break where the setting `anchor` begins.
    bool insertBefore(const QString& anchor, const QString& field);

    /// Puts a field on a line of its own behind the second table to close, provided that is in a table itself.
    bool insertAfterSecondTable(const QString& field);

    /// Puts a field on a line of its own at the top of the first global table, or else of the first table.
    bool insertIntoFirstTable(const QString& field);

private:
    /// The numbers are token indexes.
    struct CSetting
    {
        QString key;
        int begin; ///< in a statement such as `t.key = 1`, the t
        int keyBegin;
        int valueBegin;
        int valueEnd;
    };

    void analyse();
    std::optional<CSetting> settingAround(int equalsSign) const;
    int endOfExpression(int begin) const;
    int endOfOperand(int begin) const;
    const CSetting* find(const QString& key, bool forTable = false) const;
    QStringList tokensOf(const CSetting& setting) const;
    std::pair<bool, int> remoteness(int opener) const;
    QString qualified(const QString& field, const CSetting& like) const;

    int tokenCount() const { return static_cast<int>(m_tokens.size()); }
    QString textAt(int token) const;
    QString sourceOf(int begin, int end) const;
    bool isString(int token) const;
    bool isInTable(int token) const;
    bool isSeparator(int token) const;

    void insertBehind(int token, int indent, const QString& field);
    void insert(int position, const QString& text);

    QString m_source;
    std::vector<CLuaToken> m_tokens;
    std::vector<CSetting> m_settings;
};

} // namespace KS
