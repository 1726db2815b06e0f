/*
 * Turns a graph of Values into bytes through one public call, Write. The private methods hand an
 * object's id and the nesting depth down to each other, and share the output sink and the lookup
 * tables as members, so an instance goes with a single stream.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolkit/save/nrbf/byte_sink.h"
#include "toolkit/save/nrbf/value.h"

namespace Veltro::SaveSystem::Nrbf {

/// The state of one WriteStream call: the id counter, the objects, libraries and layouts
/// already written, and the queue of reference objects still to write.
class StreamWriter {
public:
    std::vector<std::byte> Write(const Value& root);

private:
    void WriteObject(const Value& object, std::int32_t id, int depth);
    void WriteClass(const ClassObject& object, std::int32_t id, int depth);
    void WriteClassHeader(const ClassLayout& layout, std::int32_t id);
    void WriteArray(const ArrayObject& array, std::int32_t id, int depth);
    void WriteArrayHeader(const ArrayObject& array, std::int32_t id, ArrayRecord record);
    void WriteElements(const ArrayObject& array, int depth);
    void WriteNullRun(std::size_t count);
    void WriteRecordValue(const Value& value, int depth);
    void WriteRaw(PrimitiveType type, const Value& value);
    void WriteAdditionalInfo(const TypeInfo& type);
    void EnsureLibrary(const std::string& library);
    std::int32_t LibraryId(const std::string& library) const;
    const std::int32_t* WrittenLayout(const ClassLayout& layout) const;
    // Post-increment makes the first id 1, the next 2, and so on.
    std::int32_t NextId() { return counter_++; }

    ByteSink out_{1024};
    std::int32_t counter_ = 1;
    // Keyed by address, so two equal but separate objects are different entries.
    std::unordered_map<const void*, std::int32_t> ids_;
    // Each entry holds a Value, which shares ownership of its object and keeps it alive while
    // queued.
    std::deque<std::pair<Value, std::int32_t>> queue_;
    std::unordered_map<std::string, std::int32_t> libraries_;
    std::unordered_map<const ClassLayout*, std::int32_t> layoutIds_;
    // A multimap, because layouts with the same name may still differ in their members.
    std::unordered_multimap<std::string, std::pair<const ClassLayout*, std::int32_t>>
        layoutsByName_;
};

}  // namespace Veltro::SaveSystem::Nrbf
