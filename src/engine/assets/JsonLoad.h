#pragma once
// Reading JSON text and files. Comments are allowed (our content is hand-written); nothing here throws.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Null with `error` set ("line 3, column 5: syntax error ...") when the text is not JSON.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error);
// As ParseJson, reading the whole file first; `error` says whether reading or parsing failed.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string* error);

}  // namespace eng
