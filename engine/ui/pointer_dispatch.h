#pragma once

#include <exception>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/platform/log.h"
#include "engine/ui/pointer_event_data.h"

namespace Engine {

/// Whether `handler` may hear the pointer now: its component is active and enabled.
template <class Handler>
bool HandlerLive(Handler* handler) {
    const auto* component = dynamic_cast<const Component*>(handler);
    return component && component->IsActiveAndEnabled();
}

template <class Handler>
bool HasLiveHandler(const SceneObject& object) {
    for (Handler* handler : object.GetComponents<Handler>()) {
        if (HandlerLive(handler))
            return true;
    }
    return false;
}

/// Calls `method` on each live Handler of `object`. An exception from one handler is logged
/// and the others still run, so a faulty widget cannot stall the interface.
template <class Handler>
void SendPointerEvent(const Ref<SceneObject>& object, void (Handler::*method)(PointerEventData&),
                      PointerEventData& data) {
    if (!object)
        return;
    for (Handler* handler : object->GetComponents<Handler>()) {
        if (!object || !HandlerLive(handler))
            continue;
        try {
            (handler->*method)(data);
        } catch (const std::exception& error) {
            Log::Error("UiSystem: a pointer handler on \"" + object->Name() +
                       "\" threw: " + error.what());
        }
    }
}

/// `from` or its nearest ancestor with a live Handler; empty when none.
template <class Handler>
Ref<SceneObject> NearestWithHandler(const Ref<SceneObject>& from) {
    if (!from)
        return {};
    for (Transform* at = &from->GetTransform(); at; at = at->Parent()) {
        if (HasLiveHandler<Handler>(at->Object()))
            return Ref<SceneObject>(at->Object());
    }
    return {};
}

/// `from` and its ancestors, deepest first.
inline std::vector<Ref<SceneObject>> AncestorChain(const Ref<SceneObject>& from) {
    std::vector<Ref<SceneObject>> chain;
    if (!from)
        return chain;
    for (Transform* at = &from->GetTransform(); at; at = at->Parent())
        chain.emplace_back(at->Object());
    return chain;
}

}  // namespace Engine
