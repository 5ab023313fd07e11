/*
 * Walks marked-up text once from left to right and cuts it into runs that share one size and
 * colour. A stack of colours and a stack of sizes hold the open styles; their last entries style
 * the text being gathered, which is emitted just before either stack changes. Colour values go
 * through ParseColorText, and a tag whose value does not parse stays in the text as typed. Spans
 * are appended, so what the output list already holds is kept.
 */
#include "engine/gfx/RichText.h"

#include <charconv>

namespace eng::gfx {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> ParseColorText(std::string_view t) {
    if (!t.empty() && t[0] == '#') {
        if (t.size() != 7 && t.size() != 9) return std::nullopt;
        float channel[4] = {1, 1, 1, 1};
        // Seven characters give i = 0, 1, 2 and nine also give 3, so alpha keeps its 1 unless two
        // more digits follow. "#FF8000" becomes 1, 128/255, 0 and alpha 1.
        for (size_t i = 0; i * 2 + 1 < t.size(); ++i) {
            int hi = HexDigit(t[1 + i * 2]), lo = HexDigit(t[2 + i * 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channel[i] = (hi * 16 + lo) / 255.f;
        }
        return Color{channel[0], channel[1], channel[2], channel[3]};
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},      {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Named& n : kNames)
        if (n.name == t) return n.color;
    return std::nullopt;
}

void SplitRichText(std::string_view text, bool richText, float baseSize, std::vector<TextSpan>& out) {
    if (!richText) {
        out.push_back({std::string(text), baseSize, std::nullopt});
        return;
    }
    // Kept between calls (layouts are built on one thread), so that a short text splits without
    // allocating.
    thread_local std::vector<std::optional<Color>> colors;
    thread_local std::vector<float> sizes;
    thread_local std::string current;
    // The bottom entries are the base style; the closing tags never pop them, so back() stays
    // valid.
    colors.assign(1, std::nullopt);
    sizes.assign(1, baseSize);
    current.clear();
    auto flush = [&] {
        if (current.empty()) return;
        out.push_back({std::move(current), sizes.back(), colors.back()});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            // In "a < b <b>c" the first '<' pairs with the only '>', giving the unknown tag " b
            // <b". Just that '<' is then taken literally, and the scan still finds "<b>" behind
            // it.
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
                } else if (tag.starts_with("color=")) {
                    std::string_view value = tag.substr(6);
                    // The length check keeps a lone quote from counting as both the opening and
                    // the closing one.
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                        value = value.substr(1, value.size() - 2);
                    if (auto c = ParseColorText(value)) {
                        flush();
                        colors.push_back(c);
                    } else {
                        handled = false;
                    }
                } else if (tag == "/color" && colors.size() > 1) {
                    flush();
                    colors.pop_back();
                } else if (tag.starts_with("size=")) {
                    std::string_view value = tag.substr(5);
                    float size = 0;
                    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
                    // The number has to fill the whole value: "12px" stops at 'p' and stays
                    // literal, as do zero and negative sizes.
                    if (ec == std::errc{} && end == value.data() + value.size() && size > 0) {
                        flush();
                        sizes.push_back(size);
                    } else {
                        handled = false;
                    }
                } else if (tag == "/size" && sizes.size() > 1) {
                    flush();
                    sizes.pop_back();
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        current.push_back(text[i++]);
    }
    flush();
}

}  // namespace eng::gfx
