#pragma once

// The verbose records are lists of optional members, each under its own JSON key. A record's
// reader, writer and equality follow from that list, given once per record in member order.

#include "getoptional.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <tuple>

namespace vlywallet::electrum {

template <typename Record, typename T> struct RecordField
{
    const char *key;
    std::shared_ptr<T> Record::*member;
};

template <typename Record, typename T>
constexpr RecordField<Record, T> Field(const char *key, std::shared_ptr<T> Record::*member)
{
    return {key, member};
}

template <typename Record, typename T>
std::shared_ptr<T> ReadField(const nlohmann::json &json, const RecordField<Record, T> &field)
{
    return get_optional<T>(json, field.key);
}

/// Each member in list order, empty where the key is absent or null.
template <typename Record, typename... Fields>
void ReadFields(const nlohmann::json &json, Record &record, const std::tuple<Fields...> &fields)
{
    std::apply([&](const auto &...field) { ((record.*(field.member) = ReadField(json, field)), ...); },
               fields);
}

/// An object with every member, the empty ones as null.
template <typename Record, typename... Fields>
void WriteFields(nlohmann::json &json, const Record &record, const std::tuple<Fields...> &fields)
{
    json = nlohmann::json::object();
    std::apply([&](const auto &...field) { ((json[field.key] = record.*(field.member)), ...); }, fields);
}

/// Member-wise equality of the values, not of the pointers.
template <typename Record, typename... Fields>
bool SameFields(const Record &a, const Record &b, const std::tuple<Fields...> &fields)
{
    return std::apply(
        [&](const auto &...field) { return (SameValue(a.*(field.member), b.*(field.member)) && ...); },
        fields);
}

} // namespace vlywallet::electrum

/// Defines operator==, from_json and to_json of a record from its field list.
#define VLY_JSON_RECORD(Record, fields)                                                                      \
    bool operator==(const Record &a, const Record &b)                                                        \
    {                                                                                                        \
        return ::vlywallet::electrum::SameFields(a, b, fields);                                              \
    }                                                                                                        \
    void from_json(const nlohmann::json &json, Record &record)                                               \
    {                                                                                                        \
        ::vlywallet::electrum::ReadFields(json, record, fields);                                             \
    }                                                                                                        \
    void to_json(nlohmann::json &json, const Record &record)                                                 \
    {                                                                                                        \
        ::vlywallet::electrum::WriteFields(json, record, fields);                                            \
    }
