#include <ksenv/BsonReaders.h>

#include <ksplatform/base/Numbers.h>

namespace KS {
namespace {

template <class Value>
bool readField(const bson::BSONObj& object, const char* name, Value& value,
               void (*read)(const bson::BSONElement&, Value&))
{
    const bson::BSONElement element = object.getFieldDotted(name);
    read(element, value);
    return !element.eoo();
}

} // namespace

bool bsonFieldInt(bson::BSONObj object, const char* name, int& value)
{
    return readField(object, name, value, bsonElementInt);
}

bool bsonFieldString(bson::BSONObj object, const char* name, std::string& value)
{
    return readField(object, name, value, bsonElementString);
}

bool bsonFieldBool(bson::BSONObj object, const char* name, bool& value)
{
    return readField(object, name, value, bsonElementBool);
}

void bsonElementInt(const bson::BSONElement& element, int& value)
{
    if (!element.eoo())
        value = bsonElementInt(element);
}

void bsonElementDouble(const bson::BSONElement& element, double& value)
{
    if (!element.eoo())
        value = bsonElementDouble(element);
}

void bsonElementBool(const bson::BSONElement& element, bool& value)
{
    if (!element.eoo())
        value = bsonElementBool(element);
}

void bsonElementString(const bson::BSONElement& element, std::string& value)
{
    if (element.type() == bson::BSONType::String)
        value = element.str();
}

int bsonElementInt(const bson::BSONElement& element)
{
    // numberInt() casts, which is undefined for a double that no int can hold.
    return element.type() == bson::BSONType::NumberDouble ? utils::truncateTo<int>(element.numberDouble())
                                                          : element.numberInt();
}

double bsonElementDouble(const bson::BSONElement& element)
{
    return element.numberDouble();
}

bool bsonElementBool(const bson::BSONElement& element)
{
    return element.isBoolean() && element.boolean();
}

void bsonElementRecord(const bson::BSONElement& element, vqservice::IData& record, bool first,
                       const vqservice::IData* previous)
{
    if (element.type() == bson::BSONType::Object)
        record.bsonValueFromObj(element.Obj(), first, first ? nullptr : previous);
}

} // namespace KS
