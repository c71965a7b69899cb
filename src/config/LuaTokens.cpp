#include "config/LuaTokens.h"

#include <ksplatform/text/CodePages.h>

#include <QRegularExpression>

#include <utility>

namespace KS {
namespace {

constexpr std::string_view kEscapeLetters = "abfnrtv";
constexpr std::string_view kEscapeMeanings = "\a\b\f\n\r\t\v";

/// Matches the next comment, string, number, word or symbol.
const QRegularExpression& lexeme()
{
    static const QRegularExpression pattern(R"re(
        (?<comment> \A\#[^\n]* | --\[(=*)\[ .*? (?:\]\2\]|\z) | --[^\r\n]* )
      | (?<string> \[(=*)\[ .*? (?:\]\4\]|\z)
        | " (?:[^"\\\r\n]++|\\\r\n|\\.)*+ "?
        | ' (?:[^'\\\r\n]++|\\\r\n|\\.)*+ '? )
      | \.?\d (?:[eE][+-]|[\w.])* | \w+
      | \.\.\.? | [=~<>]= | \S )re",
                                            QRegularExpression::ExtendedPatternSyntaxOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

void linkBrackets(std::vector<CLuaToken>& tokens)
{
    static const QStringList openers{"(", "[", "{", "function", "do", "if", "repeat"};
    static const QStringList closers{")", "]", "}", "end", "until"};

    int open = CLuaToken::kNone;
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
        if (open != CLuaToken::kNone && closers.contains(tokens[i].text)) {
            tokens[open].closer = i;
            open = tokens[open].parent;
        }
        tokens[i].parent = open;
        if (openers.contains(tokens[i].text))
            open = i;
    }
}

QString unquoteLong(const QString& literal)
{
    const int bracketSize = literal.indexOf('[', 1) + 1;
    const QString text =
        literal.mid(bracketSize).chopped(std::min(bracketSize, literal.size() - bracketSize)).replace("\r\n", "\n");
    return text.startsWith('\n') ? text.mid(1) : text;
}

/// A run of escapes such as \214\208, which spell bytes.
QString decodeByteEscapes(const QString& run)
{
    std::string bytes;
    for (const QString& number : run.split('\\', Qt::SkipEmptyParts))
        bytes += static_cast<char>(number.toInt());
    return utils::looksLikeUtf8(bytes) ? QString::fromStdString(bytes) : utils::fromGbk(bytes);
}

QString decodeEscape(const QString& escape)
{
    const char letter = escape[1].toLatin1();
    if (letter >= '0' && letter <= '9')
        return decodeByteEscapes(escape);
    if (letter == '\r')
        return QStringLiteral("\n");
    const size_t known = kEscapeLetters.find(letter);
    return known == kEscapeLetters.npos ? escape.mid(1) : QString(kEscapeMeanings[known]);
}

QString unquoteShort(const QString& literal)
{
    static const QRegularExpression escape(R"((?:\\\d{1,3})+|\\\r\n|\\.)",
                                           QRegularExpression::DotMatchesEverythingOption);

    const QString body =
        literal.mid(1, literal.size() - (literal.size() > 1 && literal.back() == literal.front() ? 2 : 1));
    QString text;
    int copied = 0;
    for (auto escapes = escape.globalMatch(body); escapes.hasNext();) {
        const QRegularExpressionMatch match = escapes.next();
        text += body.mid(copied, match.capturedStart() - copied) + decodeEscape(match.captured());
        copied = match.capturedEnd();
    }
    return text + body.mid(copied);
}

} // namespace

std::vector<CLuaToken> tokenizeLua(const QString& source)
{
    std::vector<CLuaToken> tokens;
    for (auto lexemes = lexeme().globalMatch(source); lexemes.hasNext();) {
        const QRegularExpressionMatch match = lexemes.next();
        if (match.capturedStart("comment") < 0)
            tokens.push_back({match.capturedStart("string") >= 0, match.capturedStart(), match.captured()});
    }
    linkBrackets(tokens);
    return tokens;
}

QStringList splitLua(const QString& source)
{
    QStringList pieces;
    int taken = 0;
    for (auto lexemes = lexeme().globalMatch(source); lexemes.hasNext();) {
        const QRegularExpressionMatch match = lexemes.next();
        if (match.capturedStart("comment") >= 0 || match.capturedStart("string") >= 0) {
            pieces << source.mid(taken, match.capturedStart() - taken) << match.captured();
            taken = match.capturedEnd();
        }
    }
    pieces << source.mid(taken);
    pieces.removeAll({});
    return pieces;
}

QString unquoteLua(const QString& literal)
{
    return literal.startsWith('[') ? unquoteLong(literal) : unquoteShort(literal);
}

QString quoteLua(const QString& text)
{
    QString literal = "\"";
    for (const QChar character : text) {
        const size_t known = kEscapeMeanings.find(character.toLatin1());
        if (character == '"' || character == '\\')
            literal += QString('\\') + character;
        else if (known != kEscapeMeanings.npos)
            literal += QString('\\') + kEscapeLetters[known];
        else if (character < ' ')
            literal += QString::asprintf("\\%03d", character.unicode());
        else
            literal += character;
    }
    return literal + '"';
}

} // namespace KS
