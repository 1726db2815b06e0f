/*
 * Claims the static Instance for the first object created; a later copy destroys its object and
 * returns before raising onInit.
 */
#include "toolkit/managers/dont_destroy_instance.h"

#include "engine/core/process_state.h"
#include "engine/core/world.h"

void DontDestroyInstance::OnCreate() {
    if (Instance) {
        World().Destroy(Object());
        return;
    }
    Instance = Engine::Ref<DontDestroyInstance>(*this);
    Engine::ProcessState::Register("DontDestroyInstance.Instance", [] { Instance.Reset(); });
    onInit.Invoke();
    World().KeepAcrossLoads(Object());
}
