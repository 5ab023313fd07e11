#pragma once
// eng::devtools::ConsoleCommands: the named commands a developer types into the debug console's command
// line. The engine knows none of them; whoever owns a command (the game, a tool) adds it and keeps the
// returned Registration for as long as the command may run, so a command never outlives what it calls.
// Frame thread only.
//
//     ConsoleCommands::Registration cheat =
//         ConsoleCommands::Add("cheat", "shows the cheat panel", [root] { root->SetCheatWindow(true); });
//     ConsoleCommands::Run("cheat");   // what the console does with a typed line
//
// "help" is built in: it logs every command with its help text.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::devtools {

class ConsoleCommands {
  public:
    static constexpr std::string_view kHelp = "help";

    // Keeps its command in the list while it lives; move-only.
    class Registration {
      public:
        Registration() = default;
        ~Registration();
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

        bool Active() const { return id_ != 0; }
        // Takes the command out of the list now (nothing when it was already replaced or removed).
        void Reset();

      private:
        friend class ConsoleCommands;
        explicit Registration(uint64_t id) : id_(id) {}
        uint64_t id_ = 0;
    };

    // Adds `name` (one word, matched without regard to case), replacing a command of the same name
    // added earlier: the later owner wins, and the earlier Registration then removes nothing. An empty
    // name, a name with a space, "help" or an empty action is refused with an error logged, and the
    // Registration returned is inactive.
    [[nodiscard]] static Registration Add(std::string name, std::string help, std::function<void()> action);

    // Runs a typed line: surrounding spaces are ignored and the rest is the name (commands take no
    // arguments). A blank line does nothing; an unknown name logs a warning that lists the commands.
    // Whether a command (help included) ran.
    static bool Run(std::string_view line);

    // "help", then the names in the list in the order they were added.
    static std::vector<std::string> Names();
};

}  // namespace eng::devtools
