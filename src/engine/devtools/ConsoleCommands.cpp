/*
 * Holds the console's commands in one process-wide list and runs them by name. Add puts a command
 * in the list under a fresh id and hands that id to a Registration, whose destruction or Reset
 * takes the command out again. Run trims the typed line and compares all of it with the names,
 * ignoring case. There is no locking, so these calls must stay on one thread.
 */
#include "engine/devtools/ConsoleCommands.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace eng::devtools {

namespace {

struct Command {
    uint64_t id;
    std::string name;
    std::string help;
    std::function<void()> action;
};

// A function-local static is built on first use, so a command may be added even during static
// initialization.
std::vector<Command>& List() {
    static std::vector<Command> commands;
    return commands;
}

uint64_t& LastId() {
    static uint64_t id = 0;
    return id;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Folds ASCII letters only. The size check comes first because this form of std::equal reads as
// many characters from b as a has.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Matches the id rather than the name, so the Registration of a replaced command cannot remove its
// successor.
void Remove(uint64_t id) {
    std::vector<Command>& list = List();
    std::erase_if(list, [id](const Command& c) { return c.id == id; });
}

}  // namespace

ConsoleCommands::Registration::~Registration() {
    Reset();
}

ConsoleCommands::Registration::Registration(Registration&& other) noexcept
    : id_(std::exchange(other.id_, 0)) {}

ConsoleCommands::Registration& ConsoleCommands::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        // Gives up the command held so far before taking over the other one. Without the self
        // check, a self-move would remove its own command.
        Reset();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void ConsoleCommands::Registration::Reset() {
    // The id is zeroed as it is passed on, so a second Reset or the destructor finds nothing to
    // do.
    if (id_ != 0) Remove(std::exchange(id_, 0));
}

ConsoleCommands::Registration ConsoleCommands::Add(std::string name, std::string help,
                                                   std::function<void()> action) {
    // Run matches the whole trimmed line, so a name with a space at either end could never be
    // matched.
    const bool oneWord = !name.empty() && std::none_of(name.begin(), name.end(), IsSpace);
    if (!oneWord || SameName(name, kHelp) || !action) {
        Log::Errorf("Console command '{}' not added: it needs a one-word name other than '{}' and an action",
                    name, kHelp);
        return {};
    }
    std::vector<Command>& list = List();
    // With "Cheat" listed under id 3, adding "cheat" erases it and appends id 4; the older
    // Registration still reports Active, but its Reset finds no id 3.
    std::erase_if(list, [&](const Command& c) { return SameName(c.name, name); });
    // Incremented before use, so the first id is 1 and 0 stays free to mean inactive.
    const uint64_t id = ++LastId();
    list.push_back({id, std::move(name), std::move(help), std::move(action)});
    return Registration(id);
}

bool ConsoleCommands::Run(std::string_view line) {
    const std::string_view name = Trim(line);
    if (name.empty()) return false;
    if (SameName(name, kHelp)) {
        Log::Infof("{} - lists the commands", kHelp);
        for (const Command& c : List()) Log::Infof("{} - {}", c.name, c.help);
        return true;
    }
    for (const Command& c : List()) {
        if (!SameName(c.name, name)) continue;
        // A copy: the action may add or remove commands, which moves the list under it.
        const std::function<void()> action = c.action;
        action();
        // Returns without touching the loop again, since the action may have invalidated its
        // iterator.
        return true;
    }
    std::string known;
    for (const std::string& n : Names()) known += (known.empty() ? "" : ", ") + n;
    Log::Warningf("Unknown command '{}'. Commands: {}", name, known);
    return false;
}

std::vector<std::string> ConsoleCommands::Names() {
    std::vector<std::string> names{std::string(kHelp)};
    for (const Command& c : List()) names.push_back(c.name);
    return names;
}

}  // namespace eng::devtools
