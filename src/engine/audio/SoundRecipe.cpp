/*
 * Reads sound recipes from fields and turns their text into numbers: pitch names into hertz,
 * melody text into notes, beats into seconds. Work runs from the inside out: a voice has its
 * written notes and its melody in one list before the recipe, which holds the tempo, fills in the
 * missing durations and checks the total length. The checks run only when reading, and each reader
 * stops at its first error.
 */
#include "engine/audio/SoundRecipe.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include "engine/assets/Fields.h"

namespace eng::audio {

namespace {

// The words `wave` may take in a bank; a new Wave needs an entry here and a case in the synth's
// Oscillator.
constexpr std::array<EnumName<Wave>, 5> kWaveNames{{
    {"sine", Wave::Sine},
    {"square", Wave::Square},
    {"triangle", Wave::Triangle},
    {"saw", Wave::Saw},
    {"noise", Wave::Noise},
}};

// The whole text must be one number: "2x" fails because parsing stops before the end, and "+2"
// fails because from_chars takes no plus sign.
bool ParseFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Reports at `<path>/<suffix>` of the file being read.
void FailAt(Fields& f, std::string_view suffix, std::string_view message) {
    f.Context()->Fail(f.Path().ToString() + std::string(suffix), message);
}

}  // namespace

bool PitchToFrequency(std::string_view name, float& hz) {
    if (name.size() < 2) return false;
    static constexpr int kSemitoneOfLetter[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char letter = name[0];
    if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') return false;
    int semitone = kSemitoneOfLetter[letter - 'A'];
    size_t i = 1;
    // Index 1 exists because shorter names were refused above. A 'b' here is a flat, so "bb3" is B
    // flat: 11 - 1 = 10.
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    std::string_view octaveText = name.substr(i);
    // Catches a name such as "C#", which has an accidental but no octave.
    if (octaveText.empty()) return false;
    int octave = 0;
    auto [ptr, ec] = std::from_chars(octaveText.data(), octaveText.data() + octaveText.size(), octave);
    if (ec != std::errc() || ptr != octaveText.data() + octaveText.size() || octave < 0 || octave > 9)
        return false;
    // The semitone may fall outside 0..11 and the sum carries it into the next octave: "Cb4" is 5
    // * 12 - 1 = 59, the same as "B3".
    const int midi = (octave + 1) * 12 + semitone;  // A4 = 69
    // Twelve semitones double the frequency: "A5" is 81, so 440 * 2^(12 / 12) = 880.
    hz = 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
    return true;
}

// Appends to `notes` without clearing it; when a token is bad, the notes read before it stay in
// the list. Empty text succeeds and adds nothing.
bool ParseMelody(std::string_view text, std::vector<Note>& notes, std::string* error) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '|'))
            ++i;
        if (i >= text.size()) break;
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\n' && text[i] != '|') ++i;
        std::string_view token = text.substr(start, i - start);

        Note note;
        note.beats = 1.f;
        std::string_view pitches = token;
        // "C4+E4:2" splits into the pitches "C4+E4" and 2 beats. The split is at the first colon,
        // so "C4:2:3" fails on the number "2:3".
        if (size_t colon = token.find(':'); colon != std::string_view::npos) {
            pitches = token.substr(0, colon);
            if (!ParseFloat(token.substr(colon + 1), note.beats) || note.beats <= 0.f) {
                if (error) *error = fmt::format("bad beats in melody token '{}'", token);
                return false;
            }
        }
        if (pitches == "-") {
            note.rest = true;
        } else {
            size_t p = 0;
            // The <= lets an empty last piece through to the pitch check, so "C4+" and ":2" are
            // refused. For "C4+E4" (size 5), p goes 0, 3, 6 and the loop ends.
            while (p <= pitches.size()) {
                size_t plus = pitches.find('+', p);
                if (plus == std::string_view::npos) plus = pitches.size();
                float hz = 0.f;
                if (!PitchToFrequency(pitches.substr(p, plus - p), hz)) {
                    if (error) *error = fmt::format("unknown pitch in melody token '{}'", token);
                    return false;
                }
                note.frequencies.push_back(hz);
                p = plus + 1;
            }
        }
        notes.push_back(std::move(note));
    }
    return true;
}

void Envelope::Serialize(Fields& f) {
    f.Field("attack", attack);
    f.Field("decay", decay);
    f.Field("sustain", sustain);
    f.Field("release", release);
    if (!f.IsReading() || f.Failed()) return;
    // The message covers three fields, so it is reported at the envelope itself.
    if (attack < 0 || decay < 0 || release < 0)
        FailAt(f, "", "envelope times must not be negative");
    else if (sustain < 0 || sustain > 1)
        FailAt(f, "/sustain", "sustain is a level from 0 to 1");
}

void Note::Serialize(Fields& f) {
    float frequency = 0.f;
    std::string pitch;
    std::string toPitch;
    std::vector<std::string> chord;
    f.Field("frequency", frequency);
    f.Field("pitch", pitch);
    f.Field("chord", chord);
    f.Field("to", to);
    f.Field("toPitch", toPitch);
    f.Field("duration", duration);
    f.Field("beats", beats);
    f.Field("volume", volume);
    f.Field("rest", rest);
    if (!f.IsReading() || f.Failed()) return;

    // The three ways to write a pitch add up, in this order. The first entry matters: the synth
    // divides `to` by it and bends the whole chord by that ratio, so 440 swept to 880 raises every
    // tone an octave.
    frequencies.clear();
    if (frequency > 0.f) frequencies.push_back(frequency);
    float hz = 0.f;
    if (!pitch.empty()) {
        if (!PitchToFrequency(pitch, hz))
            return FailAt(f, "/pitch", fmt::format("unknown pitch '{}'", pitch));
        frequencies.push_back(hz);
    }
    for (size_t i = 0; i < chord.size(); ++i) {
        if (!PitchToFrequency(chord[i], hz))
            return FailAt(f, fmt::format("/chord/{}", i), fmt::format("unknown pitch '{}'", chord[i]));
        frequencies.push_back(hz);
    }
    // A pitch name overrides a number given in "to".
    if (!toPitch.empty()) {
        if (!PitchToFrequency(toPitch, to))
            return FailAt(f, "/toPitch", fmt::format("unknown pitch '{}'", toPitch));
    }
    // A negative frequency was kept out of the list above, so it has to be refused here; 0 counts
    // as not given.
    if (frequency < 0.f || to < 0.f) return FailAt(f, "", "frequencies must not be negative");
    if (duration < 0.f || beats < 0.f) return FailAt(f, "", "a note's length must not be negative");
    if (volume < 0.f || volume > 1.f) return FailAt(f, "/volume", "volume is a level from 0 to 1");
}

void Voice::Serialize(Fields& f) {
    f.Field("wave", wave, kWaveNames);
    f.Field("volume", volume);
    f.Field("envelope", envelope);
    f.Field("repeat", repeat);
    f.Field("notes", notes);
    f.Field("melody", melody);
    if (!f.IsReading() || f.Failed()) return;
    if (volume < 0.f || volume > 1.f) return FailAt(f, "/volume", "volume is a level from 0 to 1");
    if (repeat < 1) return FailAt(f, "/repeat", "repeat is at least 1");
    std::string error;
    // Must come before the loop below, which then checks written and melody notes alike.
    if (!ParseMelody(melody, notes, &error)) return FailAt(f, "/melody", error);
    for (size_t i = 0; i < notes.size(); ++i) {
        const Note& n = notes[i];
        // The synth draws noise without a frequency, so a noise note may leave it out.
        if (!n.rest && n.frequencies.empty() && wave != Wave::Noise)
            return FailAt(f, fmt::format("/notes/{}", i), "a tone needs a frequency, pitch or chord");
    }
}

void SoundRecipe::Serialize(Fields& f) {
    f.Field("name", name);
    f.Field("tempo", tempo);
    f.Field("volume", volume);
    f.Field("loop", loop);
    f.Field("voices", voices);
    if (!f.IsReading() || f.Failed()) return;
    if (name.empty()) return FailAt(f, "/name", "a sound needs a name");
    if (tempo <= 0.f) return FailAt(f, "/tempo", "tempo is in beats per minute and must be positive");
    if (volume < 0.f || volume > 1.f) return FailAt(f, "/volume", "volume is a level from 0 to 1");
    // At tempo 120 a beat is 0.5 s, so a note of 2 beats lasts 1 s. The tempo check above keeps
    // this from dividing by zero.
    const float secondsPerBeat = 60.f / tempo;
    for (size_t v = 0; v < voices.size(); ++v) {
        for (size_t n = 0; n < voices[v].notes.size(); ++n) {
            Note& note = voices[v].notes[n];
            // A written duration wins over beats. A rest needs one of the two as well.
            if (note.duration <= 0.f) note.duration = note.beats * secondsPerBeat;
            if (note.duration <= 0.f)
                return FailAt(f, fmt::format("/voices/{}/notes/{}", v, n),
                              fmt::format("sound '{}': a note needs a duration or beats", name));
        }
    }
    // Meaningful only now that the durations are filled in.
    const double seconds = Seconds();
    if (seconds <= 0.0) return FailAt(f, "/voices", fmt::format("sound '{}' has no notes", name));
    // Every sound is synthesised whole before it plays: a few minutes is all a loop or an effect needs, and a
    // longer one would take gigabytes before anything plays.
    if (!(seconds <= kMaxSoundSeconds))
        FailAt(f, "/voices",
               fmt::format("sound '{}' lasts {:.0f} s, more than the {:.0f} s a sound may last", name,
                           seconds, kMaxSoundSeconds));
}

// Voices sound together, so the longest one counts: three notes of 0.5 s repeated 8 times last 12
// s, and a 10 s voice beside them adds nothing.
double SoundRecipe::Seconds() const {
    double longest = 0.0;
    for (const Voice& v : voices) {
        double one = 0.0;
        for (const Note& n : v.notes) one += n.duration;
        // A repeat below 1, which loading refuses, counts as one pass here.
        longest = std::max(longest, one * std::max(1, v.repeat));
    }
    return longest;
}

}  // namespace eng::audio
