#pragma once

#include <ksplatform/base/Numbers.h>
#include <ksplatform/records/IData.h>

#include <string>
#include <type_traits>

// Builds the CFieldDes of a data member from its type.

namespace vqservice {

void readFields(const CStructDes& type, void* record, const bson::BSONObj& object);

template <class Value>
void readValue(Value& value, const bson::BSONElement& element)
{
    if constexpr (std::is_same_v<Value, std::string>) {
        if (element.type() == bson::BSONType::String)
            value = element.str();
    } else if constexpr (std::is_same_v<Value, bool>) {
        if (element.isBoolean())
            value = element.boolean();
    } else if (element.isNumber()) {
        if constexpr (std::is_same_v<Value, double>)
            value = element.numberDouble();
        else
            value = static_cast<Value>(utils::truncateTo<int>(element.numberDouble()));
    }
}

template <class Record>
void readValue(std::vector<Record>& records, const bson::BSONElement& element)
{
    if (element.type() != bson::BSONType::Array)
        return;
    records.clear();
    for (bson::BSONObjIterator items(element.Obj()); items.more();) {
        const bson::BSONElement item = items.next();
        if (item.type() == bson::BSONType::Object)
            records.emplace_back().bsonValueFromObj(item.Obj(), true, nullptr);
    }
}

template <class Value>
void writeValue(const Value& value, const char* name, bson::BSONObjBuilder& builder)
{
    if constexpr (std::is_enum_v<Value>)
        builder.append(name, static_cast<int>(value));
    else
        builder.append(name, value);
}

template <class Record>
void writeValue(const std::vector<Record>& records, const char* name, bson::BSONObjBuilder& builder)
{
    bson::BSONArrayBuilder items(builder.subarrayStart(name));
    for (const Record& record : records)
        items.append(record.toBsonWithBson());
    items.done();
}

template <class Record, auto Member>
CFieldDes describeField(const char* name)
{
    using Handle = std::conditional_t<std::is_base_of_v<IData, Record>, IData, Record>;
    return {
        name,
        [](void* record, const bson::BSONElement& element) {
            readValue(static_cast<Record*>(static_cast<Handle*>(record))->*Member, element);
        },
        [](const void* record, const char* key, bson::BSONObjBuilder& builder) {
            writeValue(static_cast<const Record*>(static_cast<const Handle*>(record))->*Member, key, builder);
        },
        [](const void* record) -> const void* {
            return &(static_cast<const Record*>(static_cast<const Handle*>(record))->*Member);
        },
    };
}

} // namespace vqservice
