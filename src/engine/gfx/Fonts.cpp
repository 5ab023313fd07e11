/*
 * Finds the font files for the three faces through fontconfig and keeps at most one open SDL_ttf
 * font for each. OpenFace drives it: it starts SDL_ttf on first use, has the file resolved, opens
 * it, and from then on only switches the size. One shared FontState holds the results, failures
 * included, so a missing font is not searched for again until Configure or Shutdown clears the
 * slots. Clearing also raises the generation number, which tells caches that their font pointers
 * are dead.
 */
#include "engine/gfx/Fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <algorithm>
#include <cctype>
#include <optional>
#include "engine/core/Log.h"
#include "engine/gfx/FontFaces.h"

namespace eng::gfx {

namespace {

// Ignores ASCII case. The casts matter because tolower is undefined for negative values, which the
// bytes of a non-Latin UTF-8 name can be where char is signed.
bool SameFamily(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A slot moves from empty to resolved to open, or to missing after a failed lookup or open.
// Missing sticks until CloseAll replaces the slot.
struct FaceSlot {
    std::optional<FontFile> file;  // resolved once
    bool missing = false;
    std::string error;
    // One open font serves every pixel size: parsing the file is what costs (a few ms for the CJK
    // collection), switching the size is not.
    TTF_Font* font = nullptr;
    int size = 0;  // the size it is set to
};

struct FontState {
    FontFamilies families;
    // Indexed by the numeric value of FontFace, so a new face needs a larger array as well as a
    // family name.
    FaceSlot faces[3];
    uint32_t generation = 1;
    bool ttfStarted = false;
    bool fontconfigStarted = false;

    // At exit: fonts and fontconfig's tables go back before the leak checker looks.
    ~FontState() {
        // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
        CloseAll();
        if (ttfStarted) TTF_Quit();
        if (fontconfigStarted) FcFini();
    }

    void CloseAll() {
        for (FaceSlot& slot : faces) {
            if (slot.font) TTF_CloseFont(slot.font);
            // Forgets the path, the error and the missing mark as well, so the next OpenFace
            // searches afresh.
            slot = FaceSlot{};
        }
        ++generation;
    }
};

FontState& State() {
    static FontState state;
    return state;
}

const std::string& FamilyOf(FontFace face) {
    const FontFamilies& f = State().families;
    switch (face) {
        case FontFace::Korean:
            return f.korean;
        case FontFace::Japanese:
            return f.japanese;
        case FontFace::Emoji:
            return f.emoji;
    }
    return f.korean;
}

// The package name only feeds the install hints in error messages; Korean and Japanese share one.
const std::string& PackageOf(FontFace face) {
    const FontFamilies& f = State().families;
    return face == FontFace::Emoji ? f.emojiPackage : f.cjkPackage;
}

// Resolves the face's file once; false when missing (logged the first time).
bool Resolve(FontFace face, FaceSlot& slot) {
    if (slot.file) return true;
    if (slot.missing) return false;
    FontFile file;
    if (!FindFontFile(FamilyOf(face), PackageOf(face), file, &slot.error)) {
        slot.missing = true;
        Log::Error(slot.error);
        return false;
    }
    slot.file = std::move(file);
    return true;
}

}  // namespace

// Asks fontconfig for its best match and then accepts it only if the family name agrees. `out` is
// written on success alone.
bool FindFontFile(std::string_view family, std::string_view package, FontFile& out, std::string* error) {
    auto fail = [&](std::string_view why) {
        if (error)
            *error = "font '" + std::string(family) + "' " + std::string(why) +
                     ": install the Debian package " + std::string(package) + " (apt-get install " +
                     std::string(package) + ")";
        return false;
    };
    if (!FcInit()) return fail("cannot be looked up (fontconfig did not start)");
    // Recorded in the shared state so that its destructor knows to call FcFini, even if no face
    // was ever opened.
    State().fontconfigStarted = true;
    // A string_view need not end in a null character, and fontconfig wants a C string.
    std::string familyText(family);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyText.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return fail("is not installed");

    // fontconfig always answers with its best fallback; only an exact family is the font we asked for.
    bool exact = false;
    FcChar8* name = nullptr;
    // A font may carry several family names, such as localised ones, so each is compared until one
    // fits.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (SameFamily(reinterpret_cast<const char*>(name), family)) {
            exact = true;
            break;
        }
    }
    FcChar8* path = nullptr;
    int index = 0;
    if (exact && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        // The path text belongs to `match`, so it is copied out before the pattern is destroyed.
        out.path = reinterpret_cast<const char*>(path);
        // A collection file holds several faces and the index picks one; without an index the
        // first is used.
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        out.faceIndex = index;
    } else {
        exact = false;
    }
    FcPatternDestroy(match);
    return exact ? true : fail("is not installed");
}

void Fonts::Configure(const FontFamilies& families) {
    FontState& s = State();
    // Files resolved under the old names go along with the fonts; the new families are looked up
    // at the next OpenFace.
    s.CloseAll();
    s.families = families;
}

const FontFamilies& Fonts::Families() {
    return State().families;
}

bool Fonts::EnsureLoaded(std::string* error) {
    bool ok = true;
    // Goes through all the faces even after a failure, so each gets its chance to load and log,
    // while `error` keeps the text of the first that failed.
    for (FontFace face : {FontFace::Korean, FontFace::Japanese, FontFace::Emoji}) {
        if (!OpenFace(face, 32) && ok) {
            if (error) *error = State().faces[static_cast<int>(face)].error;
            ok = false;
        }
    }
    return ok;
}

// Leaves the family names and SDL_ttf in place, so a later OpenFace can open the fonts again.
void Fonts::Shutdown() {
    State().CloseAll();
}

uint32_t FontsGeneration() {
    return State().generation;
}

TTF_Font* OpenFace(FontFace face, int pixelSize) {
    FontState& s = State();
    if (!s.ttfStarted) {
        if (TTF_Init() != 0) {
            Log::Errorf("gfx: SDL_ttf did not start: {}", TTF_GetError());
            return nullptr;
        }
        s.ttfStarted = true;
    }
    FaceSlot& slot = s.faces[static_cast<int>(face)];
    if (face == FontFace::Emoji) pixelSize = kEmojiNativeSize;
    // Clamped before the comparison below: a request for 5000 becomes 1024 and then matches a font
    // already at 1024, where the raw value would set the size again each time.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    if (slot.font) {
        // Setting a size drops the font's glyph cache: only when it changes.
        if (slot.size != pixelSize) {
            if (TTF_SetFontSize(slot.font, pixelSize) != 0) {
                Log::Errorf("gfx: font '{}' could not be set to {} px: {}", FamilyOf(face), pixelSize,
                            TTF_GetError());
                // The font stays open with its old size on record, so the next call can try again.
                return nullptr;
            }
            slot.size = pixelSize;
        }
        return slot.font;
    }
    // Needed besides the check in Resolve, which returns true as soon as a path is known: a file
    // that was found but would not open is stopped here.
    if (slot.missing) return nullptr;
    if (!Resolve(face, slot)) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(slot.file->path.c_str(), pixelSize, slot.file->faceIndex);
    if (!font) {
        slot.missing = true;
        slot.error = "font '" + FamilyOf(face) + "' (" + slot.file->path +
                     ") could not be opened: " + TTF_GetError() + "; reinstall the Debian package " +
                     PackageOf(face);
        Log::Error(slot.error);
        return nullptr;
    }
    slot.font = font;
    slot.size = pixelSize;
    return font;
}

}  // namespace eng::gfx
