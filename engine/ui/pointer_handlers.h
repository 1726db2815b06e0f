#pragma once

#include "engine/ui/pointer_event_data.h"

namespace Engine {

// Interfaces a component implements to hear the pointer over its interface element. The
// interface system finds them with GetComponents on the objects it hits; a handler runs only
// while its component is active and enabled. Handlers may change or destroy the interface.

/// The pointer came over the element or one of its descendants.
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

/// The pointer left the element and its descendants.
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

/// A press went down on the element (the nearest handler from the topmost hit upwards).
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

/// The press that went down on the element was released, wherever the pointer is.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

/// A press went down and was released on the same element.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

}  // namespace Engine
