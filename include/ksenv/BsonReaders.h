#pragma once

#include <ksenv_export.h>
#include <ksplatform/records/IData.h>

#include <string>
#include <vector>

// Typed values out of BSON objects. The readers touch only their arguments, so any thread may call them.
//
// What is missing leaves its target alone. What is there but of another type gives 0 for a number and false for a
// bool (so the int 1 is false), and leaves a text, a record or a list alone. A double read as an int is cut
// toward zero.

namespace KS {

/// These look a field up by its dotted name, such as "a.b", and return whether it is there, whatever its type.
KSENV_EXPORT bool bsonFieldInt(bson::BSONObj object, const char* name, int& value);
KSENV_EXPORT bool bsonFieldString(bson::BSONObj object, const char* name, std::string& value);
KSENV_EXPORT bool bsonFieldBool(bson::BSONObj object, const char* name, bool& value);

KSENV_EXPORT void bsonElementInt(const bson::BSONElement& element, int& value);
KSENV_EXPORT void bsonElementDouble(const bson::BSONElement& element, double& value);
KSENV_EXPORT void bsonElementBool(const bson::BSONElement& element, bool& value);
KSENV_EXPORT void bsonElementString(const bson::BSONElement& element, std::string& value);

/// These have no target to leave alone, and give 0 or false for a missing element.
KSENV_EXPORT int bsonElementInt(const bson::BSONElement& element);
KSENV_EXPORT double bsonElementDouble(const bson::BSONElement& element);
KSENV_EXPORT bool bsonElementBool(const bson::BSONElement& element);

/// Fills a record from an embedded object. `previous` is the record before it in a list, unless it is the `first`.
KSENV_EXPORT void bsonElementRecord(const bson::BSONElement& element, vqservice::IData& record, bool first,
                                    const vqservice::IData* previous);

/// Gives the list the array's length and reads each element over the record in its place.
template <class Record>
void bsonArrayToRecords(const bson::BSONElement& element, std::vector<Record>& records)
{
    if (element.type() != bson::BSONType::Array)
        return;
    const std::vector<bson::BSONElement> items = element.Array();
    records.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        bsonElementRecord(items[i], records[i], i == 0, i == 0 ? nullptr : &records[i - 1]);
}

template <class Record>
void bsonElementRecords(const bson::BSONElement& element, std::vector<Record>& records)
{
    bsonArrayToRecords(element, records);
}

} // namespace KS
