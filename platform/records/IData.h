#pragma once

#include <ksplatform/bson/Bson.h>

#include <boost/shared_ptr.hpp>

#include <sstream>
#include <vector>

namespace vqservice {

/// One field of a record type. `record` is the record's IData where it has one, else the record itself.
struct CFieldDes
{
    const char* name;
    void (*read)(void* record, const bson::BSONElement& element);
    void (*write)(const void* record, const char* name, bson::BSONObjBuilder& builder);
    const void* (*address)(const void* record);
};

/// A record type: the one list that drives reading, writing, comparing and printing.
struct CStructDes
{
    const char* name;
    std::vector<CFieldDes> fields;
};

/// Base of the records that travel as BSON. A field's key is its name.
class KSPLATFORM_EXPORT IData
{
public:
    virtual ~IData() = default;

    virtual const CStructDes& getStructDes() const = 0;
    virtual boost::shared_ptr<IData> copy() const = 0;

    /// Prints the fields as JSON.
    virtual void toStream(std::ostringstream& stream) const;

    /// Prints the type's name and the fields, with long texts cut short.
    virtual void toLogStream(std::ostringstream& stream) const;

    virtual void appendElementsWithNoTypeIdWithBson(bson::BSONObjBuilder& builder) const;
    virtual bson::BSONObj toBsonWithBson() const;

    /// Equal records give equal keys for one seed.
    virtual long long getHashKey(long long seed) const;

    /// Where the field with that index lies in the record, in bytes; -1 when there is no such field.
    virtual int getOffset(int index) const;

    virtual bool isEqual(const IData* other) const;

    /// Reads the fields that the object holds with a fitting type and leaves the others as they are. Every
    /// element of a list is complete in itself, so `first` and `previous`, its place in the list, change nothing.
    void bsonValueFromObj(bson::BSONObj object, bool first, const IData* previous);

    /// Appends every field, in the form that bsonValueFromObj reads back.
    void appendElements(bson::BSONObjBuilder& builder) const;

protected:
    IData() = default;
    IData(const IData&) = default;
    IData& operator=(const IData&) = default;
};

} // namespace vqservice
