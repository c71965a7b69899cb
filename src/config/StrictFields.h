#pragma once

#include <ksplatform/bson/Bson.h>

#include <string>

// Readers of top-level fields that, unlike those of BsonReaders.h, convert nothing: a field that is missing or of
// another type leaves the target alone and gives false.

namespace KS {

inline bool readBsonIntField(int& target, const bson::BSONObj& object, const char* key)
{
    const bson::BSONElement element = object[key];
    const bool isInteger = element.type() == bson::BSONType::NumberInt || element.type() == bson::BSONType::NumberLong;
    if (isInteger)
        target = element.numberInt();
    return isInteger;
}

inline bool readBsonStringField(std::string& target, const bson::BSONObj& object, const char* key)
{
    const bson::BSONElement element = object[key];
    const bool isText = element.type() == bson::BSONType::String;
    if (isText)
        target = element.str();
    return isText;
}

} // namespace KS
