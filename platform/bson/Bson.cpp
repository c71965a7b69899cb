#include <ksplatform/bson/Bson.h>

#include <ksplatform/base/CClassicLocale_p.h>

#include <mongo/db/json.h>

namespace bson {
namespace {

// The parser recurses once per level and has no limit of its own.
constexpr int kMaxDepth = 200;

/// The position of the delimiter that closes the string or regular expression opened at `open`.
size_t endOfLiteral(const std::string& json, size_t open)
{
    size_t i = open + 1;
    while (i < json.size() && json[i] != json[open])
        i += json[i] == '\\' ? 2 : 1;
    return i;
}

bool isTooDeep(const std::string& json)
{
    int depth = 0;
    for (size_t i = 0; i < json.size() && depth <= kMaxDepth; ++i) {
        const char c = json[i];
        if (c == '"' || c == '\'' || c == '/')
            i = endOfLiteral(json, i);
        else if (c == '{' || c == '[' || c == '(')
            ++depth;
        else if (c == '}' || c == ']' || c == ')')
            --depth;
    }
    return depth > kMaxDepth;
}

} // namespace

BSONObj fromjson(const std::string& json)
{
    if (json.c_str()[0] == '\0') // the parser would take it for {}
        throw mongo::UserException(mongo::ErrorCodes::FailedToParse, "JSON text is empty");
    if (isTooDeep(json))
        throw mongo::UserException(mongo::ErrorCodes::FailedToParse, "JSON text is nested too deep");
    const utils::CClassicLocale locale;
    return mongo::fromjson(json);
}

} // namespace bson
