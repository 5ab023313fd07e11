/*
 * Keeps device and display settings in process-wide atomics, each loaded and stored on its own, so
 * threads can use them without a lock. Two of them are test overrides, held as ints in which -1
 * stands for no override. Their getters look at the override first and otherwise answer with the
 * platform chosen at compile time, or with true for the network.
 */
#include "engine/platform/Platform.h"

#include <atomic>
#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace eng {
namespace {

// Outside the PlatformKind values, which count up from 0, so no forced kind can be taken for it.
constexpr int kNoKindOverride = -1;

std::atomic<int> gKindOverride{kNoKindOverride};
constexpr int kNoReachableOverride = -1;  // else 0 offline, 1 online
std::atomic<int> gReachableOverride{kNoReachableOverride};
std::atomic<int> gScreenWidth{1080};
std::atomic<int> gScreenHeight{1920};
std::atomic<float> gScreenDpi{0.0f};
std::atomic<int> gSleepTimeout{Platform::kSystemSleepSetting};
std::atomic<int> gTargetFrameRate{60};
std::atomic<bool> gVSync{true};

// TARGET_OS_IOS is 0 on macOS, so a Mac build falls through to Other.
constexpr PlatformKind BuildKind() {
#if defined(__ANDROID__)
    return PlatformKind::Android;
#elif defined(__APPLE__) && TARGET_OS_IOS
    return PlatformKind::IOS;
#else
    return PlatformKind::Other;
#endif
}

}  // namespace

PlatformKind Platform::Kind() {
    const int forced = gKindOverride.load();
    return forced == kNoKindOverride ? BuildKind() : static_cast<PlatformKind>(forced);
}

void Platform::SetKindForTests(std::optional<PlatformKind> kind) {
    gKindOverride.store(kind ? static_cast<int>(*kind) : kNoKindOverride);
}

bool Platform::InternetReachable() {
    const int forced = gReachableOverride.load();
    // No override (-1) and a forced 1 both give true; a forced 0 gives false.
    return forced == kNoReachableOverride || forced != 0;
}

void Platform::SetInternetReachableForTests(std::optional<bool> reachable) {
    gReachableOverride.store(reachable ? (*reachable ? 1 : 0) : kNoReachableOverride);
}

int Platform::ScreenWidth() {
    return gScreenWidth.load();
}
int Platform::ScreenHeight() {
    return gScreenHeight.load();
}

void Platform::SetScreenSize(int widthPixels, int heightPixels) {
    gScreenWidth.store(widthPixels);
    gScreenHeight.store(heightPixels);
}

float Platform::ScreenDpi() {
    return gScreenDpi.load();
}
void Platform::SetScreenDpi(float dpi) {
    gScreenDpi.store(dpi);
}

int Platform::SleepTimeout() {
    return gSleepTimeout.load();
}
void Platform::SetSleepTimeout(int seconds) {
    gSleepTimeout.store(seconds);
}

int Platform::TargetFrameRate() {
    return gTargetFrameRate.load();
}
void Platform::SetTargetFrameRate(int framesPerSecond) {
    gTargetFrameRate.store(framesPerSecond);
}

bool Platform::VSync() {
    return gVSync.load();
}
void Platform::SetVSync(bool enabled) {
    gVSync.store(enabled);
}

}  // namespace eng
