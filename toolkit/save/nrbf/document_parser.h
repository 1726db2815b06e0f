/*
 * Turns one span of bytes into the tables of a Document, which the caller owns and reads after
 * Run. The nesting level travels down the value, class and array readers as an argument, while the
 * byte source, library ids, element budget and slot count are members they share. Run returns no
 * status: bad input leaves through the [[noreturn]] helpers.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/save/nrbf/byte_source.h"
#include "toolkit/save/nrbf/document.h"
#include "toolkit/save/nrbf/id_table.h"

namespace Veltro::SaveSystem::Nrbf {

/// Reads the records of one stream into a Document and resolves its references. Recursion
/// follows only inline records and is cut at kMaxDepth.
class DocumentParser {
public:
    DocumentParser(std::span<const std::byte> bytes, Document& doc);
    void Run();

private:
    void ReadHeader();
    void ReadLibrary();
    void ReadTopLevel(std::uint8_t code);
    [[noreturn]] void RefuseRecord(std::uint8_t code, std::size_t at, std::string_view where);
    // nullRun is a count the caller keeps, so it can carry over from one slot to the next.
    void ReadValue(std::uint32_t slot, int depth, bool inArray, std::int64_t& nullRun);
    void SetNode(std::uint32_t slot, std::uint32_t node);
    std::uint32_t OpenNode(NodeKind kind, int depth, bool inlineRecord, std::size_t at);
    std::uint32_t ReadClass(std::uint8_t code, int depth, bool inlineRecord);
    std::uint32_t ReadArray(std::uint8_t code, int depth, bool inlineRecord);
    std::int64_t ReadBinaryArrayHead(DocArray& array, std::size_t at);
    std::int64_t ReadSingleArrayHead(std::uint8_t code, DocArray& array);
    std::uint32_t ReadString(bool inlineRecord);
    std::uint32_t ReadLayout(bool system);
    void ReadMemberTypes(const DocLayout& layout);
    BinaryType ReadBinaryType(std::string_view refusal);
    void MarkFixed(DocLayout& layout) const;
    void ReadAdditionalInfo(DocType& type);
    PrimitiveType ReadPrimitiveType();
    void ReadRaw(PrimitiveType type, DocSlot& slot);
    void ReadMembers(std::uint32_t node, int depth);
    void ReadElements(std::uint32_t node, int depth);
    std::int64_t ReadBounds(DocArray& array);
    std::int32_t ReadCount(std::string_view what);
    std::int32_t ReadObjectId();
    void AddNode(std::uint32_t index);
    std::uint32_t ClaimSlots(std::uint32_t count);
    std::string_view Library(std::int32_t id);
    void ClaimElements(std::int32_t id, std::int64_t count);
    void Resolve();
    // Taking the offset as an argument lets a caller point at a record's start after reading past
    // it.
    [[noreturn]] void Fail(const std::string& message, std::size_t offset) const;

    ByteSource in_;
    // Held by reference, so the Document must outlive the parser.
    Document& doc_;
    // IdTable cannot be copied, so neither can the parser.
    IdTable libraryIds_;
    // One budget for the parser's lifetime, not per array; being signed, it can show an overdraw
    // as a negative.
    std::int64_t elementsLeft_ = kMaxArrayElements;
    std::int32_t rootId_ = 0;
    std::uint32_t slotsUsed_ = 0;
};

}  // namespace Veltro::SaveSystem::Nrbf
