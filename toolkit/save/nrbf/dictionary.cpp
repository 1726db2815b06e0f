/*
 * Converts between an ordered list of string-keyed entries and the object graph of a runtime
 * dictionary. MakeDictionary wraps each entry in a pair object and stores the pairs in an array
 * beside the version, comparer and hash size. ReadDictionary goes the other way from the pair
 * array alone and does not look at the other members. Both keep a set of keys beside the vector,
 * so repeats are refused while the vector keeps the order.
 */
#include "toolkit/save/nrbf/dictionary.h"

#include <set>

#include "toolkit/save/nrbf/error.h"

namespace Veltro::SaveSystem::Nrbf {
namespace {

// The bucket counts the runtime grows through: each is the first of its prime table at least
// twice the one before.
constexpr std::int32_t kHashSizes[] = {3,      7,      17,     37,      89,      197,    431,
                                       919,    1931,   4049,   8419,    17519,   36353,  75431,
                                       156437, 324449, 672827, 1395263, 2893249, 5999471};

// Built on the first call and then reused, so each dictionary made here is given the same
// comparer.
const ClassPtr& SharedComparer() {
    static const ClassPtr comparer = ClassObject::Make(std::string(kComparerType), "", {}, false);
    return comparer;
}

Value MakePair(const std::string& key, const Value& value) {
    return Value::Class(ClassObject::Make(
        std::string(kPairType), "",
        {{"key", TypeInfo::String(), Value::String(key)}, {"value", TypeInfo::Object(), value}},
        true));
}

// The caller passes the same `keys` set for every pair of one dictionary, since repeats are found
// through it. The entry is appended last, so a refused pair adds nothing to `entries`.
void AddEntry(DictionaryEntries& entries, std::set<std::string>& keys, const Value& pair) {
    if (!pair.IsClass()) {
        throw FormatError("a dictionary pair is " + pair.Describe());
    }
    const Value& key = pair.AsClass().Member("key");
    if (!key.IsString()) {
        throw FormatError("a dictionary key is " + key.Describe());
    }
    // insert reports false when the key was already there, so the test and the recording are one
    // step.
    if (!keys.insert(key.AsString()).second) {
        throw FormatError("dictionary key '" + key.AsString() + "' appears twice");
    }
    entries.emplace_back(key.AsString(), pair.AsClass().Member("value"));
}

}  // namespace

// Takes the first table size that is not below `count`: 3 entries give 3, 4 give 7 and 18 give 37.
std::int32_t DictionaryHashSize(std::size_t count) {
    if (count == 0) {
        return 0;
    }
    for (const std::int32_t size : kHashSizes) {
        if (static_cast<std::size_t>(size) >= count) {
            return size;
        }
    }
    // Counts above 5999471, the last table entry, get the largest signed 32-bit value.
    return 0x7fffffff;
}

Value MakeDictionary(const DictionaryEntries& entries) {
    std::set<std::string> keys;
    std::vector<Value> pairs;
    pairs.reserve(entries.size());
    for (const auto& [key, value] : entries) {
        if (!keys.insert(key).second) {
            throw FormatError("dictionary key '" + key + "' appears twice");
        }
        pairs.push_back(MakePair(key, value));
    }
    const auto count = static_cast<std::int32_t>(entries.size());
    // Version equals the entry count, as if each entry had been inserted once: two entries give
    // Version 2 and HashSize 3.
    std::vector<ClassObject::NamedMember> members = {
        {"Version", TypeInfo::Primitive(PrimitiveType::Int32), Value::Int32(count)},
        {"Comparer", TypeInfo::SystemClass(std::string(kComparerType)),
         Value::Class(SharedComparer())},
        {"HashSize", TypeInfo::Primitive(PrimitiveType::Int32),
         Value::Int32(DictionaryHashSize(entries.size()))}};
    // A dictionary that never held a key has no KeyValuePairs member, as the runtime writes it.
    if (!entries.empty()) {
        // The pairs are moved into the array, so `pairs` must not be used after this.
        auto array =
            ArrayObject::Single(TypeInfo::SystemClass(std::string(kPairType)), std::move(pairs));
        members.push_back({"KeyValuePairs", TypeInfo::SystemClass(std::string(kPairArrayType)),
                           Value::Array(std::move(array))});
    }
    return Value::Class(
        ClassObject::Make(std::string(kDictionaryType), "", std::move(members), false));
}

// The IsSystem test keeps out a class of the same name that belongs to a library.
bool IsDictionary(const Value& value) {
    return value.IsClass() && value.AsClass().IsSystem() &&
           value.AsClass().Name() == kDictionaryType;
}

DictionaryEntries ReadDictionary(const Value& value) {
    if (!IsDictionary(value)) {
        throw FormatError("expected a Dictionary<string, object>, found " + value.Describe());
    }
    DictionaryEntries entries;
    const Value* pairs = value.AsClass().Find("KeyValuePairs");
    if (pairs == nullptr || pairs->IsNull()) {
        return entries;
    }
    if (!pairs->IsArray()) {
        throw FormatError("a dictionary's KeyValuePairs is " + pairs->Describe());
    }
    std::set<std::string> keys;
    for (const Value& pair : pairs->AsArray().elements) {
        AddEntry(entries, keys, pair);
    }
    return entries;
}

}  // namespace Veltro::SaveSystem::Nrbf
