/*
 * Turns JSON text or a whole file into a parsed document and reports failure as an empty optional
 * plus a message. ReadJsonFile gets the text and hands it to ParseJson, so a caller can tell a
 * read failure by its "cannot read file: " prefix; both accept a null `error`.
 */
#include "engine/assets/JsonLoad.h"

#include "engine/platform/Files.h"

namespace eng {

namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at ..."; keep the rest.
std::string WithoutExceptionTag(const char* what) {
    std::string_view s(what);
    if (!s.empty() && s.front() == '[') {
        size_t close = s.find("] ");
        // The 2 covers the bracket and the space after it; a message without "] " is kept whole.
        if (close != std::string_view::npos) s.remove_prefix(close + 2);
    }
    return std::string(s);
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions*/ true,
                                     /*ignore_comments*/ true);
    } catch (const nlohmann::json::exception& e) {
        // The library's exceptions derive from std::exception, so this handler has to come first
        // for the tag to be stripped.
        if (error) *error = WithoutExceptionTag(e.what());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string* error) {
    std::string readError;
    std::optional<std::string> text = Files::ReadText(path, &readError);
    if (!text) {
        if (error) *error = "cannot read file: " + readError;
        return std::nullopt;
    }
    return ParseJson(*text, error);
}

}  // namespace eng
