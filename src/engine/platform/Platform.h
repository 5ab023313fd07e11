#pragma once
// What device we run on and the display settings the frame loop reads. Thread-safe; the renderer fills in
// the screen values once it has a window.
#include <optional>

namespace eng {

enum class PlatformKind { Android, IOS, Other };

class Platform {
  public:
    // Other on desktop builds (the only ones we ship today) unless a test overrides it.
    static PlatformKind Kind();
    // nullopt restores the real value.
    static void SetKindForTests(std::optional<PlatformKind> kind);

    // Whether the device reports a network connection (a phone can be offline). Desktop builds have no
    // such report and answer true unless a test overrides it.
    static bool InternetReachable();
    // nullopt restores the real value.
    static void SetInternetReachableForTests(std::optional<bool> reachable);

    // Screen size in pixels; 1080×1920 (portrait phone) until the renderer knows better.
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int widthPixels, int heightPixels);
    // Dots per inch, usually 90–500; 0 means unknown.
    static float ScreenDpi();
    static void SetScreenDpi(float dpi);

    // Seconds of inactivity before the device may dim the screen; or one of the two constants below.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleepSetting = -2;  // default: leave it to the device
    static int SleepTimeout();
    static void SetSleepTimeout(int seconds);

    // Frames per second the frame loop aims for when vsync is off; ≤ 0 means no limit. Default 60.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // Present in step with the display refresh. Default true.
    static bool VSync();
    static void SetVSync(bool enabled);
};

}  // namespace eng
