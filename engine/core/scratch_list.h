#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace Engine {

/// A vector lent for the life of one scope and given back empty, its storage kept for the next
/// loan. The engine takes snapshots (of components, children, listeners) before it calls out to
/// code that may change what it walks; lending keeps those snapshots off the heap once warm.
/// A call made while another loan of the same element type is out (the callee walking its own
/// snapshot) borrows the next vector along, so loans nest. One set of vectors per thread.
template <class T>
class ScratchList {
public:
    ScratchList() : list_(Borrow()) {}
    ~ScratchList() {
        list_.clear();
        --Depth();
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

private:
    // A deque keeps every vector where it is while deeper loans add more.
    static std::deque<std::vector<T>>& Lists() {
        thread_local std::deque<std::vector<T>> lists;
        return lists;
    }
    static std::size_t& Depth() {
        thread_local std::size_t depth = 0;
        return depth;
    }
    static std::vector<T>& Borrow() {
        std::deque<std::vector<T>>& lists = Lists();
        std::size_t& depth = Depth();
        if (depth == lists.size())
            lists.emplace_back();
        return lists[depth++];
    }

    std::vector<T>& list_;
};

}  // namespace Engine
