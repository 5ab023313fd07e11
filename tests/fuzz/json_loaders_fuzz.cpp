// libFuzzer target over the JSON loaders (clang, OTTER_FUZZ=ON): the first byte of an input picks the
// kind of file, the rest is its content (fuzz/JsonLoadersRig.h). Corpus: tests/fuzz/corpus/json_loaders/,
// replayed by the ordinary test JsonLoadersCorpus in quilmar_tests.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "fuzz/JsonLoadersRig.h"

namespace {

// The scratch assets folder, in memory where the machine has one: every input is written there.
std::string MakeScratchDir() {
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "otter-json-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

std::string& ScratchDir() {
    static std::string dir = MakeScratchDir();
    return dir;
}

fuzzing::JsonLoadersRig& Rig() {
    // Built on first use and kept to the end of the process (the engine is a singleton).
    static eng::Engine* engine = [] {
        eng::Log::SetStderr(false);
        ScratchDir();  // made before the handler that removes it is registered, so destroyed after it
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchDir(), ec);
        });
        return new eng::Engine(eng::Engine::Options{true, false});
    }();
    static fuzzing::JsonLoadersRig* rig = new fuzzing::JsonLoadersRig(ScratchDir());
    (void)engine;
    return *rig;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    if (!Rig().PropertyHolds(std::span<const uint8_t>(data, size), why)) {
        std::fprintf(stderr, "json_loaders_fuzz: %s\n", why.c_str());
        std::abort();
    }
    return 0;
}
