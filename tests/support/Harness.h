#pragma once
// Headless test harness: a virtual-clock engine with a temporary data folder, a chosen asset latency
// and log capture, and what a player does and sees: taps and drags through the input module, finding
// objects, screenshots. Later layers extend it to boot the whole game.
#include <memory>
#include <string>
#include <string_view>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec.h"
#include "support/TempFolder.h"

namespace eng::input {
class InputSystem;
}

namespace testing_support {

class InputDriver;

class Harness {
  public:
    struct Options {
        int assetLatencyFrames = 1;  // 0 = completes in the same frame where allowed
        double frameSeconds = 1.0 / 60.0;
        bool mountAssets = false;  // initialise the asset catalog of the repository's assets/
    };
    Harness();
    explicit Harness(Options options);
    ~Harness();

    eng::Engine& GetEngine() { return *engine_; }
    const std::string& DataDir() const { return dataFolder_.Root(); }  // also eng::Files' data folder
    static std::string AssetsDir();                                    // the repository's assets/
    eng::LogCapture& Log() { return log_; }

    void RunFrames(int n);
    void RunFrame(double dt);
    // Runs frames of frameSeconds until at least `seconds` of virtual time passed.
    void RunSeconds(double seconds);
    // Runs frames until pred() holds; false when maxFrames ran out.
    template <class P>
    bool RunUntil(P pred, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            RunFrames(1);
        }
        return pred();
    }

    // ---- a player's finger, through the input module as real touches (positions: screen px, y up) ----
    // The harness's input module and its driver, added to the engine on first use.
    eng::input::InputSystem& Input();
    InputDriver& Fingers();
    // Finger down at `screen` for one frame, then up for one frame: the UI has seen the press, the
    // release and the click when it returns.
    void Tap(eng::Vec2 screen);
    // Taps the centre of a UI element (an object with a RectTransform).
    void Tap(const eng::SceneObject& uiElement);
    // Finger down at `from` for a frame, moved to `to` in `steps` equal steps of a frame each, lifted
    // there for a frame.
    void Drag(eng::Vec2 from, eng::Vec2 to, int steps = 4);
    // The centre of a UI element in screen px.
    static eng::Vec2 ScreenCentre(const eng::SceneObject& uiElement);

    // ---- finding objects (live ones, active or not; null when absent) ----
    // The first T in any scene.
    template <class T>
    static T* Find() {
        return eng::SceneObject::FindObjectOfType<T>(true);
    }
    // The object at `path`: its first name is any object of that name (the first found), the rest a
    // path below it ("Panel/Ok/Label").
    static eng::SceneObject* FindObject(std::string_view path);
    // The T on the object at `path`.
    template <class T>
    static T* Find(std::string_view path) {
        eng::SceneObject* object = FindObject(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // The object at `path` below `from` ("Ok/Label"), and the T on it.
    static eng::SceneObject* FindObject(const eng::SceneObject& from, std::string_view path);
    template <class T>
    static T* Find(const eng::SceneObject& from, std::string_view path) {
        eng::SceneObject* object = FindObject(from, path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // ---- screenshots ----
    // Writes the open renderer's last frame as <name>.png into OTTER_SCREENSHOT_DIR when that is set (to
    // look at by hand), else into the data folder, and returns the file's path. Without an open renderer,
    // or when the file cannot be written, the test fails and the result is "".
    std::string Screenshot(std::string_view name);

  private:
    Options options_;
    eng::LogCapture log_;
    TempFolder dataFolder_;
    std::unique_ptr<eng::input::InputSystem> input_;  // outlives the engine, whose shutdown calls it
    std::unique_ptr<InputDriver> fingers_;
    std::unique_ptr<eng::Engine> engine_;
};

}  // namespace testing_support
