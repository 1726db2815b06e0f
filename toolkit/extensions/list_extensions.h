#pragma once

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"

namespace Veltro::Extensions {

/// Random pick, last element and shuffle of lists. Chance comes from the current world's Random
/// unless one is given, so a seeded run stays replayable.
class ListExtensions {
public:
    ListExtensions() = delete;

    /// The element at an index drawn from [0, count). Throws std::out_of_range for an empty
    /// list, drawing nothing.
    template <class T>
    static T& GetRandom(std::vector<T>& list, Engine::Random& random) {
        if (list.empty())
            throw std::out_of_range("GetRandom: the list is empty");
        return list.at(static_cast<std::size_t>(random.Range(0, Count(list))));
    }
    template <class T>
    static const T& GetRandom(const std::vector<T>& list, Engine::Random& random) {
        return GetRandom(const_cast<std::vector<T>&>(list), random);
    }
    template <class T>
    static T& GetRandom(std::vector<T>& list) {
        return GetRandom(list, Engine::World::Current().Random());
    }
    template <class T>
    static const T& GetRandom(const std::vector<T>& list) {
        return GetRandom(list, Engine::World::Current().Random());
    }

    /// The last element, or the element type's empty value (a null pointer, 0) for an empty list.
    template <class T>
    static T Last(const std::vector<T>& list) {
        return list.empty() ? T{} : list.back();
    }

    /// Fisher-Yates: for i from count - 1 down to 1, swaps i with j drawn from [0, i + 1).
    template <class T>
    static void Shuffle(std::vector<T>& list, Engine::Random& random) {
        for (int i = Count(list) - 1; i >= 1; --i) {
            const int j = random.Range(0, i + 1);
            using std::swap;
            swap(list.at(static_cast<std::size_t>(i)), list.at(static_cast<std::size_t>(j)));
        }
    }
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        if (list.size() < 2)
            return;  // nothing to draw, so no world is needed
        Shuffle(list, Engine::World::Current().Random());
    }

private:
    // Lists past INT_MAX elements cannot be drawn from with an int range.
    template <class T>
    static int Count(const std::vector<T>& list) {
        if (list.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            throw std::length_error("ListExtensions: the list is too long to draw from");
        return static_cast<int>(list.size());
    }
};

}  // namespace Veltro::Extensions
