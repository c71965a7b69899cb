#pragma once

#include <ksplatform_export.h>

#include <mongo/bson/bson.h>

#include <string>

// The one door to the BSON library. Its other headers leak macros such as `verify`.

namespace bson {

using mongo::BSONArrayBuilder;
using mongo::BSONElement;
using mongo::BSONObj;
using mongo::BSONObjBuilder;
using mongo::BSONObjIterator;
using mongo::BSONType;
using mongo::DBException;

/// Parses the JSON object at the beginning of the text, whatever the locale. Throws DBException when the text is
/// empty, is no JSON or is nested absurdly deep, and may throw for an object of more than 16 MiB.
KSPLATFORM_EXPORT BSONObj fromjson(const std::string& json);

} // namespace bson
