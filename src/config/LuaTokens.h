#pragma once

#include <QStringList>

#include <vector>

// Lua 5.1 source text as tokens. Malformed text gives tokens too; they just describe less.

namespace KS {

struct CLuaToken
{
    static constexpr int kNone = -1;

    bool isString;
    int begin; ///< position in the source
    QString text;
    int parent = kNone; ///< index of the token that opens the bracket or block around this one
    int closer = kNone; ///< for such an opening token, index of the one that closes it

    int end() const { return begin + text.size(); }
};

/// Comments and white space give no token.
std::vector<CLuaToken> tokenizeLua(const QString& source);

/// The whole source in pieces: each string, each comment, and what lies between them. No piece is empty.
QStringList splitLua(const QString& source);

/// The text that a string token stands for.
QString unquoteLua(const QString& literal);

/// The double-quoted string literal that stands for the text.
QString quoteLua(const QString& text);

} // namespace KS
