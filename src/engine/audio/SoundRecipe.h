#pragma once
// What a sound is made of, as written in a sound bank (SoundBank.h). Nothing here touches the mixer:
// Synth.h turns a recipe into samples.
//
// A recipe mixes voices; each voice plays its notes one after another, `repeat` times. A note is a
// tone (sine/square/triangle/saw at a frequency, optionally swept to another), a chord (several
// frequencies at once), a noise burst or a rest, shaped by its voice's ADSR envelope:
//     {"name": "pickup", "voices": [{"wave": "square", "volume": 0.4,
//         "envelope": {"attack": 0.005, "decay": 0.04, "sustain": 0.5, "release": 0.04},
//         "notes": [{"frequency": 660, "duration": 0.06}, {"pitch": "E6", "to": 1500, "duration": 0.1}]}]}
// Tunes are written as melody text at a tempo, so a long loop costs a line or two:
//     {"name": "bgm", "loop": true, "tempo": 112, "voices": [
//         {"wave": "triangle", "repeat": 8, "melody": "C4 E4 G4:2 | A4 G4 E4:2"},
//         {"wave": "sine", "repeat": 16, "melody": "C2+G2:2 F2+C3:2"}]}
// Melody tokens: PITCH[:BEATS], where PITCH is a note name with octave ("C4", "F#3", "Bb5"), several
// joined by '+' (a chord), or '-' for a rest; BEATS defaults to 1; '|' is ignored (bar lines).
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Fields;
}

namespace eng::audio {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Level over one note's time. The release fades out inside the note's duration (a note never rings past
// its end), so a sequence keeps its rhythm whatever the envelope; a note shorter than twice the release
// fades over its second half.
struct Envelope {
    float attack = 0.005f;  // seconds from 0 to full level
    float decay = 0.f;      // seconds from full level down to `sustain`
    float sustain = 1.f;    // level held after the decay, 0..1
    float release = 0.01f;  // seconds of fade at the note's end
    void Serialize(Fields& f);
};

struct Note {
    std::vector<float> frequencies;  // Hz each, usually 30..8000; empty with !rest only for noise voices
    float to = 0.f;                  // sweep end in Hz (0: no sweep); a chord sweeps by the same ratio
    float duration = 0.f;            // seconds; with a tempo, set from `beats` at load
    float beats = 0.f;               // length in beats (needs the recipe's tempo)
    float volume = 1.f;              // 0..1, times the voice's volume
    bool rest = false;
    void Serialize(Fields& f);
};

struct Voice {
    Wave wave = Wave::Sine;
    float volume = 0.5f;  // 0..1
    Envelope envelope;
    int repeat = 1;  // plays its notes this many times (≥ 1)
    std::vector<Note> notes;
    std::string melody;  // melody text, read into `notes` at load (appended after written notes)
    void Serialize(Fields& f);
};

struct SoundRecipe {
    std::string name;
    float tempo = 120.f;  // beats per minute, for melodies and `beats`
    float volume = 1.f;   // master level 0..1
    bool loop = false;    // a tune meant to loop (music); the length is then the longest voice
    std::vector<Voice> voices;
    void Serialize(Fields& f);

    // The longest a sound may last (seconds): every sound is synthesised whole when it first plays.
    static constexpr double kMaxSoundSeconds = 300.0;
    // Seconds of the mixed result: the longest voice.
    double Seconds() const;
};

// Frequency in Hz of a note name ("A4" = 440, "C#5", "Eb3"); false for anything else.
bool PitchToFrequency(std::string_view name, float& hz);
// Reads melody text into notes (beats set, duration left to the tempo); false with `error` naming the
// bad token.
bool ParseMelody(std::string_view text, std::vector<Note>& notes, std::string* error);

}  // namespace eng::audio
