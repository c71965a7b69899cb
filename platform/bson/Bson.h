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

/// Parses the JSON text of one object. Throws DBException for text that is no JSON, is nested absurdly deep or
/// gives an object of more than about 16 MiB.
KSPLATFORM_EXPORT BSONObj fromjson(const std::string& json);

} // namespace bson
