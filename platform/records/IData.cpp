#include <ksplatform/records/IData.h>

#include <ksplatform/base/CClassicLocale_p.h>
#include <ksplatform/records/Fields_p.h>

#include <QByteArray>
#include <boost/container_hash/hash.hpp>

#include <algorithm>
#include <cstring>

namespace vqservice {
namespace {

/// BSONObj::jsonString writes numbers in the global C++ locale, which no thread can set for itself alone.
std::string jsonOf(const bson::BSONObj& object, bool isArray = false)
{
    std::string items;
    for (bson::BSONObjIterator elements(object); elements.more();) {
        const bson::BSONElement element = elements.next();
        items += items.empty() ? " " : ", ";
        if (!isArray)
            items += '"' + std::string(element.fieldName()) + "\" : ";
        if (element.isABSONObj())
            items += jsonOf(element.Obj(), element.type() == bson::BSONType::Array);
        else if (element.isNumber())
            items += QByteArray::number(element.number(), 'g', 16).toStdString();
        else
            items += element.jsonString(mongo::Strict, false);
    }
    return isArray ? '[' + items + " ]" : '{' + items + " }";
}

} // namespace

void readFields(const CStructDes& type, void* record, const bson::BSONObj& object)
{
    const auto begin = type.fields.begin();
    const auto end = type.fields.end();
    auto expected = begin; // objects mostly hold their fields in the record's order
    for (bson::BSONObjIterator elements(object); elements.more();) {
        const bson::BSONElement element = elements.next();
        const auto isNamed = [&](const CFieldDes& field) { return std::strcmp(field.name, element.fieldName()) == 0; };
        const auto field = expected != end && isNamed(*expected) ? expected : std::find_if(begin, end, isNamed);
        if (field != end) {
            field->read(record, element);
            expected = field + 1;
        }
    }
}

void IData::toStream(std::ostringstream& stream) const
{
    stream << jsonOf(toBsonWithBson());
}

void IData::toLogStream(std::ostringstream& stream) const
{
    const utils::CClassicLocale locale;
    stream << getStructDes().name << ' ' << toBsonWithBson().toString();
}

void IData::appendElementsWithNoTypeIdWithBson(bson::BSONObjBuilder& builder) const
{
    for (const CFieldDes& field : getStructDes().fields)
        field.write(this, field.name, builder);
}

bson::BSONObj IData::toBsonWithBson() const
{
    bson::BSONObjBuilder builder;
    appendElements(builder);
    return builder.obj();
}

long long IData::getHashKey(long long seed) const
{
    const bson::BSONObj object = toBsonWithBson();
    auto hash = static_cast<size_t>(seed);
    boost::hash_range(hash, object.objdata(), object.objdata() + object.objsize());
    return static_cast<long long>(hash);
}

int IData::getOffset(int index) const
{
    const std::vector<CFieldDes>& fields = getStructDes().fields;
    if (index < 0 || index >= static_cast<int>(fields.size()))
        return -1;
    const auto* field = static_cast<const char*>(fields[index].address(this));
    return static_cast<int>(field - reinterpret_cast<const char*>(this));
}

bool IData::isEqual(const IData* other) const
{
    return other && &other->getStructDes() == &getStructDes() && other->toBsonWithBson().binaryEqual(toBsonWithBson());
}

void IData::bsonValueFromObj(bson::BSONObj object, bool, const IData*)
{
    readFields(getStructDes(), this, object);
}

void IData::appendElements(bson::BSONObjBuilder& builder) const
{
    appendElementsWithNoTypeIdWithBson(builder);
}

} // namespace vqservice
