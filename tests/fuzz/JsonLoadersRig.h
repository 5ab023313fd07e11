#pragma once
// The JSON loaders under one roof, shared by the libFuzzer target json_loaders_fuzz and its corpus replay
// test. An input is one byte choosing the kind of file, then the file's content:
//     '0' settings asset (its "type" picks the class: Config, Tables, a table, an atlas, a rig, ...)
//     '1' data table     '2' template     '3' scene     '4' layers.json     '5' catalog.json
// (the byte's value modulo 6, so every byte means some kind). The content is written to the file behind
// the address "Fuzz/Input" of a scratch assets folder and loaded through eng::Assets as the game loads
// that kind; the folder also holds a small atlas ("Art/Dots#Dot"), template ("UI/Dot") and table
// ("Tables/Define") for it to name.
//
// What must hold for any input: the loader returns (no crash, no exception, no sanitizer report), and
// a file it refuses gets an error line that names the file.
#include <cstdint>
#include <span>
#include <string>

namespace fuzzing {

class JsonLoadersRig {
  public:
    enum class Kind : uint8_t { Settings, Table, Template, Scene, Layers, Catalog, Count };

    // Needs a running eng::Engine; writes its files into `scratchDir` (which must exist) and mounts it as
    // the asset catalog.
    explicit JsonLoadersRig(std::string scratchDir);
    ~JsonLoadersRig();
    JsonLoadersRig(const JsonLoadersRig&) = delete;
    JsonLoadersRig& operator=(const JsonLoadersRig&) = delete;

    static Kind KindOf(uint8_t selector) {
        return static_cast<Kind>(selector % static_cast<uint8_t>(Kind::Count));
    }

    // Loads `input`; false (with `why`) when a refused file got no error line naming it.
    bool PropertyHolds(std::span<const uint8_t> input, std::string& why);

  private:
    bool Load(Kind kind, std::string& why);

    std::string root_;
};

}  // namespace fuzzing
