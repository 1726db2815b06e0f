/*
 * Reaches the phone's vibrator through JNI. The bridge is opened once and holds global references,
 * and each pulse then looks up and calls the Java method on the kept service. Method lookups and
 * calls are followed by Failed, so an exception they raise does not stay pending. Builds for other
 * platforms get an empty bridge instead.
 */
#include "engine/platform/haptics_android.h"

#ifdef __ANDROID__

#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

#include "engine/platform/log.h"

namespace Engine {

namespace {

JNIEnv* Env() {
    // A JNIEnv belongs to one thread, so it is asked for at each use and not stored.
    return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
}

// A pending Java exception makes every later JNI call undefined; clear it at once.
bool Failed(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    Log::Warning(std::string("Haptics: ") + what + " threw a Java exception");
    return true;
}

JavaObject Keep(JNIEnv* env, jobject local) {
    if (!local)
        return {};
    // A local reference ends when control returns to Java, while the static bridge needs one that
    // lasts. The local one is consumed here, so callers must not use it afterwards.
    JavaObject kept{env->NewGlobalRef(local)};
    env->DeleteLocalRef(local);
    return kept;
}

jobject SystemVibrator(JNIEnv* env, jobject activity, jclass activityClass) {
    jmethodID getService = env->GetMethodID(activityClass, "getSystemService",
                                            "(Ljava/lang/String;)Ljava/lang/Object;");
    // A failed lookup gives a null id and a pending exception; Failed has to run first so that the
    // exception is cleared either way.
    if (Failed(env, "getSystemService lookup") || !getService)
        return nullptr;
    jstring name = env->NewStringUTF("vibrator");
    jobject service = env->CallObjectMethod(activity, getService, name);
    env->DeleteLocalRef(name);
    // After an exception the returned object has no meaning, so it is dropped in favour of null,
    // which Keep turns into an empty JavaObject.
    return Failed(env, "getSystemService") ? nullptr : service;
}

AndroidVibratorBridge Open() {
    AndroidVibratorBridge bridge;
    JNIEnv* env = Env();
    if (!env)
        return bridge;
    // SDL's activity stands in for the host's player class and its static activity field.
    jobject activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!activity)
        return bridge;
    bridge.playerClass = Keep(env, env->GetObjectClass(activity));
    // Keep has deleted the local class reference, so the lookup goes through the global one.
    jclass activityClass = static_cast<jclass>(bridge.playerClass.globalRef);
    // Must run before the activity is passed to Keep, which deletes the local reference used here.
    jobject service = SystemVibrator(env, activity, activityClass);
    bridge.currentActivity = Keep(env, activity);
    bridge.vibrator = Keep(env, service);
    return bridge;
}

}  // namespace

const AndroidVibratorBridge& OpenAndroidVibrator() {
    // Initialised once, even with several threads calling; an opening that failed is kept as well
    // and is not tried again.
    static const AndroidVibratorBridge bridge = Open();
    return bridge;
}

void AndroidHaptics::Vibrate(const HapticPulse& pulse) {
    JNIEnv* env = Env();
    // A phone without a vibrator service has none to call.
    if (!env || !vibrator_)
        return;
    jobject vibrator = static_cast<jobject>(vibrator_.globalRef);
    jclass type = env->GetObjectClass(vibrator);
    // This overload takes only a long, the length, so the pulse's amplitude goes unused, in line
    // with HasAmplitudeControl staying false.
    jmethodID vibrate = env->GetMethodID(type, "vibrate", "(J)V");
    env->DeleteLocalRef(type);
    if (Failed(env, "vibrate lookup") || !vibrate)
        return;
    env->CallVoidMethod(vibrator, vibrate, static_cast<jlong>(pulse.milliseconds));
    Failed(env, "vibrate");
}

}  // namespace Engine

#else

namespace Engine {

const AndroidVibratorBridge& OpenAndroidVibrator() {
    static const AndroidVibratorBridge none;
    return none;
}

}  // namespace Engine

#endif
