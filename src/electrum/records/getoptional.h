#pragma once

// Optional members held as shared pointers: JSON null or a missing key gives an empty pointer,
// and an empty pointer is written as null.

#include "jsonreader.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vlywallet::electrum {

/// Reads one JSON value into T: numbers and texts by the strict readers, lists element by element,
/// everything else (records, enumerations, plain JSON) through its own `from_json`.
template <typename T> struct JsonValueReader
{
    static T Read(const nlohmann::json &value) { return value.get<T>(); }
};

template <> struct JsonValueReader<std::int64_t>
{
    static std::int64_t Read(const nlohmann::json &value) { return ReadInt64(value); }
};

template <> struct JsonValueReader<std::uint64_t>
{
    static std::uint64_t Read(const nlohmann::json &value) { return ReadUInt64(value); }
};

template <> struct JsonValueReader<double>
{
    static double Read(const nlohmann::json &value) { return ReadDouble(value); }
};

template <> struct JsonValueReader<std::string>
{
    static std::string Read(const nlohmann::json &value) { return ReadString(value); }
};

template <typename T> struct JsonValueReader<std::vector<T>>
{
    static std::vector<T> Read(const nlohmann::json &value)
    {
        // get_ref fails with the library's type error when the value is not an array.
        const auto &array = value.get_ref<const nlohmann::json::array_t &>();
        std::vector<T> list;
        list.reserve(array.size());
        for (const auto &element : array)
            list.push_back(JsonValueReader<T>::Read(element));
        return list;
    }
};

/// The member `key` of `object`, empty when `object` is not an object, lacks the key or holds null
/// under it. A present value of the wrong kind fails the read with a JSON library exception.
template <typename T> std::shared_ptr<T> get_optional(const nlohmann::json &object, const std::string &key)
{
    if (!object.is_object())
        return {};
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return {};
    return std::make_shared<T>(JsonValueReader<T>::Read(*it));
}

/// True when both pointers are empty or both hold equal values.
template <typename T> bool SameValue(const std::shared_ptr<T> &a, const std::shared_ptr<T> &b)
{
    if (!a || !b)
        return !a && !b;
    return a == b || *a == *b;
}

} // namespace vlywallet::electrum

NLOHMANN_JSON_NAMESPACE_BEGIN

template <typename T> struct adl_serializer<std::shared_ptr<T>>
{
    static void to_json(nlohmann::json &json, const std::shared_ptr<T> &pointer)
    {
        if (pointer)
            json = *pointer;
        else
            json = nullptr;
    }

    static void from_json(const nlohmann::json &json, std::shared_ptr<T> &pointer)
    {
        if (json.is_null())
            pointer.reset();
        else
            pointer = std::make_shared<T>(::vlywallet::electrum::JsonValueReader<T>::Read(json));
    }
};

NLOHMANN_JSON_NAMESPACE_END
