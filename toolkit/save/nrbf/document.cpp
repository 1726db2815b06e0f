/*
 * Parses a stream into a Document and, on request, checks the object graph that comes out, then
 * lends each thread one Document to reuse. The check can only follow the parser, because it walks
 * Node slots and the parser turns references into these in its last step. It is a depth-first walk
 * with its own stack, so a long chain in the input costs heap rather than call stack. A busy flag
 * tells a nested borrower to allocate its own Document.
 */
#include "toolkit/save/nrbf/document.h"

#include <algorithm>
#include <string>

#include "toolkit/save/nrbf/document_parser.h"
#include "toolkit/save/nrbf/error.h"

namespace Veltro::SaveSystem::Nrbf {
namespace {

// Refuses cycles and chains longer than kMaxDepth over the whole graph, reachable or not, so
// that the model built from it can be walked, written and destroyed by plain recursion.
class GraphCheck {
public:
    explicit GraphCheck(const Document& doc)
        : doc_(doc), state_(doc.nodes.size(), kUnseen), height_(doc.nodes.size(), 0) {}

    void Run() {
        for (std::uint32_t start = 0; start < doc_.nodes.size(); ++start) {
            if (state_[start] == kUnseen) {
                Walk(start);
            }
        }
    }

private:
    // kOpen marks a node on the current path, so meeting one again closes a cycle; a kDone node
    // has its final height.
    enum : std::uint8_t { kUnseen, kOpen, kDone };

    struct Frame {
        std::uint32_t node;
        std::uint32_t next;
    };

    void Walk(std::uint32_t start) {
        Open(start);
        while (!stack_.empty()) {
            Frame& top = stack_.back();
            const DocNode& node = doc_.nodes[top.node];
            if (top.next == node.slotCount) {
                Close(top.node);
                continue;
            }
            // The index moves on before Visit, which may push a frame and leave top dangling.
            const DocSlot& slot = doc_.SlotOf(node, top.next++);
            if (slot.kind == SlotKind::Node) {
                Visit(top.node, slot.node);
            }
        }
    }

    void Visit(std::uint32_t parent, std::uint32_t child) {
        if (state_[child] == kOpen) {
            throw FormatError("reference cycle through object id " +
                              std::to_string(doc_.nodes[child].id));
        }
        if (state_[child] == kUnseen) {
            Open(child);
        } else {
            // An unseen child adds its height later, in Close; a finished one will not be closed
            // again, so its height must be counted here.
            height_[parent] = std::max(height_[parent], height_[child]);
        }
    }

    void Open(std::uint32_t node) {
        state_[node] = kOpen;
        stack_.push_back({node, 0});
    }

    // Height counts levels from the leaves: in a chain A to B to C, C closes with 1, B with 2 and
    // A with 3.
    void Close(std::uint32_t node) {
        state_[node] = kDone;
        height_[node] += 1;
        if (height_[node] > kMaxDepth) {
            throw FormatError("object graph nested deeper than " + std::to_string(kMaxDepth) +
                              " levels at object id " + std::to_string(doc_.nodes[node].id));
        }
        stack_.pop_back();
        if (!stack_.empty()) {
            auto& parent = height_[stack_.back().node];
            parent = std::max(parent, height_[node]);
        }
    }

    const Document& doc_;
    std::vector<std::uint8_t> state_;
    std::vector<int> height_;
    std::vector<Frame> stack_;
};

}  // namespace

void Document::Parse(std::span<const std::byte> bytes, bool checkGraph) {
    DocumentParser(bytes, *this).Run();
    if (checkGraph) {
        GraphCheck(*this).Run();
    }
}

void Document::Release() {
    nodes = {};
    slots = {};
    layouts = {};
    members = {};
    arrays = {};
    bounds = {};
    libraries = {};
    nodeIds.Release();
    layoutIds.Release();
}

namespace {

// Tables larger than a save's are not kept: such a stream is not read again and again (a short
// one may still declare many elements through runs of nulls).
constexpr std::size_t kKeptSlots = 16 * 1024;
constexpr std::size_t kKeptNodes = 4 * 1024;

struct Scratch {
    Document doc;
    bool busy = false;
};

Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

}  // namespace

ScratchDocument::ScratchDocument() {
    Scratch& scratch = ThreadScratch();
    // Read before busy is set below: a nested borrower finds it true and gets a private Document.
    shared_ = !scratch.busy;
    doc_ = shared_ ? &scratch.doc : new Document;
    scratch.busy = true;
}

ScratchDocument::~ScratchDocument() {
    // A nested borrower leaves busy alone, since the outer one still holds the shared document.
    if (!shared_) {
        delete doc_;
        return;
    }
    if (doc_->slots.capacity() > kKeptSlots || doc_->nodes.capacity() > kKeptNodes ||
        doc_->members.capacity() > kKeptNodes) {
        doc_->Release();
    }
    ThreadScratch().busy = false;
}

}  // namespace Veltro::SaveSystem::Nrbf
