// The debug console's named commands: finding a typed name, who owns a command and for how long, what is
// refused, and the built-in help. The list is process-wide, so each test uses names of its own.
#include "engine/devtools/ConsoleCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using eng::LogCapture;
using eng::LogLevel;
using eng::devtools::ConsoleCommands;

// Compares the spelling exactly, unlike running a command, which ignores case.
bool Listed(const std::string& name) {
    const std::vector<std::string> names = ConsoleCommands::Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(ConsoleCommands, RunsTheCommandATypedLineNames) {
    int runs = 0;
    // The registration has to stay in scope for the whole table, because the command disappears
    // with it.
    ConsoleCommands::Registration probe = ConsoleCommands::Add("probe", "counts runs", [&] { ++runs; });
    ASSERT_TRUE(probe.Active());

    struct Case {
        const char* line;
        bool runs;
    };
    const Case cases[] = {
        {"probe", true},      {"  probe\t", true},  // spaces around the name are ignored
        {"PROBE", true},                            // names match without regard to case
        {"", false},          {"   ", false},       // blank: nothing, quietly
        {"prob", false},      {"probes", false},    // no prefix or longer match
        {"probe now", false},                       // commands take no arguments
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the warnings of earlier lines out of the counts
        // below.
        LogCapture log;
        const int before = runs;
        EXPECT_EQ(ConsoleCommands::Run(c.line), c.runs) << "'" << c.line << "'";
        EXPECT_EQ(runs - before, c.runs ? 1 : 0) << "'" << c.line << "'";
        // For both "" and "   " the search finds no other character and gives npos, so these count
        // as blank and must log no warning.
        const bool blank = std::string(c.line).find_first_not_of(" \t") == std::string::npos;
        // An unknown name says so and lists what there is; a blank line says nothing.
        EXPECT_EQ(log.Count(LogLevel::Warning), c.runs || blank ? 0 : 1) << "'" << c.line << "'";
        if (!c.runs && !blank) {
            // The comma after help shows that the built-in command is part of the same list as the
            // registered ones.
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "help, ")) << "'" << c.line << "'";
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "probe")) << "'" << c.line << "'";
        }
    }
}

TEST(ConsoleCommands, ACommandLastsAsLongAsItsRegistrationAndTheLaterOwnerWins) {
    int first = 0, second = 0;
    {
        ConsoleCommands::Registration a = ConsoleCommands::Add("owned", "", [&] { ++first; });
        EXPECT_TRUE(Listed("owned"));
        // Differs from the first name only in case, so it takes over that command instead of
        // adding a second one.
        ConsoleCommands::Registration b = ConsoleCommands::Add("Owned", "", [&] { ++second; });
        EXPECT_TRUE(ConsoleCommands::Run("owned"));
        EXPECT_EQ(first, 0) << "replaced by the later one";
        EXPECT_EQ(second, 1);
        a.Reset();  // the replaced owner lets go: the later command stays
        EXPECT_TRUE(ConsoleCommands::Run("owned"));
        EXPECT_EQ(second, 2);

        // Ownership passes to the new object; the emptied b is queried on purpose, to show it no
        // longer holds the command.
        ConsoleCommands::Registration moved = std::move(b);
        EXPECT_FALSE(b.Active());
        EXPECT_TRUE(moved.Active());
        EXPECT_TRUE(ConsoleCommands::Run("owned")) << "a move keeps the command";
        EXPECT_EQ(second, 3);
    }
    // The scope destroys moved, then b, then a; only moved still owned the command, and both
    // spellings must be gone afterwards.
    EXPECT_FALSE(Listed("owned")) << "gone with its registration";
    EXPECT_FALSE(Listed("Owned"));
    EXPECT_FALSE(ConsoleCommands::Run("owned"));
    EXPECT_EQ(second, 3);
}

TEST(ConsoleCommands, RefusesNamesThatCouldNotBeTypedAndActionsThatDoNothing) {
    struct Case {
        const char* name;
        bool withAction;
    };
    // The built-in help is reserved in any case, and a name with a space could never match, since
    // a typed line with a second word is not accepted.
    const Case refused[] = {
        {"", true}, {"two words", true}, {"help", true}, {"Help", true}, {"noaction", false}};
    for (const Case& c : refused) {
        LogCapture log;
        // The last case passes an empty action, which must be refused even though its name is
        // fine.
        ConsoleCommands::Registration r =
            c.withAction ? ConsoleCommands::Add(c.name, "", [] {}) : ConsoleCommands::Add(c.name, "", {});
        EXPECT_FALSE(r.Active()) << "'" << c.name << "'";
        // Each refusal reports exactly one error, besides handing back an inactive registration.
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << "'" << c.name << "'";
    }
    EXPECT_FALSE(Listed("two words"));
    EXPECT_FALSE(Listed("noaction"));
}

TEST(ConsoleCommands, HelpListsEveryCommandWithItsText) {
    ConsoleCommands::Registration a = ConsoleCommands::Add("alpha", "does the first thing", [] {});
    ConsoleCommands::Registration b = ConsoleCommands::Add("beta", "does the second thing", [] {});
    LogCapture log;
    // The built-in command tolerates surrounding spaces just as registered ones do.
    EXPECT_TRUE(ConsoleCommands::Run(" help "));
    EXPECT_TRUE(log.Contains("alpha - does the first thing"));
    EXPECT_TRUE(log.Contains("beta - does the second thing"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(ConsoleCommands, ACommandMayRemoveItselfWhileItRuns) {
    int runs = 0;
    // Declared before the command is added, so that the action can capture it by reference and
    // reset it from inside.
    ConsoleCommands::Registration once;
    once = ConsoleCommands::Add("once", "", [&] {
        ++runs;
        once.Reset();
        // Adding another command straight after the removal changes the list again while the
        // removed action is still running; Run must cope with both changes. The new command ends
        // with this action.
        ConsoleCommands::Registration other = ConsoleCommands::Add("other", "", [] {});
    });
    EXPECT_TRUE(ConsoleCommands::Run("once"));
    // The second run finds nothing, so the counter stays at 1.
    EXPECT_FALSE(ConsoleCommands::Run("once"));
    EXPECT_EQ(runs, 1);
}

}  // namespace
