#pragma once
// Who the engine runs for. The engine knows no game: the executable names itself here at start-up,
// before anything opens a window, asks for the data folder or sends an HTTP request. Until then a
// neutral identity holds (most tests keep it). Thread-safe; Get returns a copy.
#include <string>

namespace eng {

struct AppIdentity {
    std::string windowTitle = "eng";
    std::string userAgent = "eng";  // HTTP User-Agent of every request
    // The per-user data folder SDL picks from these (on Linux ~/.local/share/<organisation>/<application>/).
    std::string organisation = "eng";
    std::string application = "app";
    // Environment variable that names the data folder instead (empty: none is read).
    std::string dataDirVariable;
    // Folder, relative to the working folder, used when there is no per-user folder.
    std::string fallbackDataDir = "app-data";

    static void Set(AppIdentity identity);
    static AppIdentity Get();
};

}  // namespace eng
