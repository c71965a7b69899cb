#pragma once

#include <boost/algorithm/string/split.hpp>

#include <string>
#include <vector>

namespace KS {

/// The pieces between the separators, empty ones included; an empty text is one empty piece.
inline std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    boost::split(pieces, text, [separator](char c) { return c == separator; });
    return pieces;
}

} // namespace KS
