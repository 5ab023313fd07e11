/*
 * Splits tagged text into visible text plus style runs in one left-to-right pass. The parser keeps
 * one stack for colours and another for sizes: an accepted tag changes only those stacks, and text
 * appended later takes its style from their tops. As the stacks are independent, colour and size
 * tags may close in any order. A rejected tag goes through the same append path as ordinary text,
 * so it stays visible.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <charconv>

namespace eng::ui {

namespace {

constexpr size_t kMaxDepth = 16;  // deeper nesting is left as literal text

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote from counting as both ends of a pair; mismatched quotes
    // are left in place.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseSize(std::string_view text, float& out) {
    if (text.empty()) return false;
    float value = 0.f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "12px" fails. Writing the test as !(value > 0)
    // rejects NaN along with zero and negatives.
    if (ec != std::errc() || end != text.data() + text.size() || !(value > 0.f)) return false;
    out = value;
    return true;
}

template <class T>
struct Stack {
    std::array<T, kMaxDepth> items{};
    size_t size = 0;
    bool Push(T v) {
        if (size == kMaxDepth) return false;
        items[size++] = v;
        return true;
    }
};

class Parser {
  public:
    explicit Parser(RichText& out) : out_(out) {}

    void Run(std::string_view source) {
        out_.plain.clear();
        out_.runs.clear();
        size_t i = 0;
        while (i < source.size()) {
            if (source[i] == '<') {
                size_t close = source.find('>', i + 1);
                if (close != std::string_view::npos && ApplyTag(source.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            // Searching from i + 1 takes a rejected '<' as literal text, so the loop always
            // advances. In "a < b <size=20>" the first '<' pairs with the final '>' and is
            // refused, "< b " is appended, and the real tag is then tried by itself.
            size_t next = source.find('<', i + 1);
            if (next == std::string_view::npos) next = source.size();
            Append(source.substr(i, next - i));
            i = next;
        }
    }

  private:
    bool ApplyTag(std::string_view tag) {
        if (tag == "/color") {
            if (colors_.size == 0) return false;
            --colors_.size;
            return true;
        }
        if (tag == "/size") {
            if (sizes_.size == 0) return false;
            --sizes_.size;
            return true;
        }
        if (tag.starts_with("color=")) {
            Color c;
            // The push runs only after a successful parse, so a bad colour leaves the stack as it
            // was.
            return ParseHexColor(Unquote(tag.substr(6)), c) && colors_.Push(c);
        }
        if (tag.starts_with("size=")) {
            float s = 0.f;
            return ParseSize(Unquote(tag.substr(5)), s) && sizes_.Push(s);
        }
        return false;
    }

    void Append(std::string_view text) {
        if (text.empty()) return;
        TextRun run;
        run.begin = static_cast<uint32_t>(out_.plain.size());
        run.length = static_cast<uint32_t>(text.size());
        if (colors_.size > 0) {
            run.hasColor = true;
            run.color = colors_.items[colors_.size - 1];
        }
        if (sizes_.size > 0) {
            run.hasSize = true;
            run.size = sizes_.items[sizes_.size - 1];
        }
        out_.plain.append(text);
        // A rejected tag cuts the text into pieces of equal style; extending the last run keeps
        // the rule that neighbouring runs differ.
        if (!out_.runs.empty() && out_.runs.back().SameStyle(run))
            out_.runs.back().length += run.length;
        else
            out_.runs.push_back(run);
    }

    RichText& out_;
    Stack<Color> colors_;
    Stack<float> sizes_;
};

}  // namespace

bool ParseHexColor(std::string_view text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Alpha starts at 1, so the six-digit form comes out opaque.
    float channels[4] = {1.f, 1.f, 1.f, 1.f};
    // Seven characters give three channels, nine give four. In "#FF8000" the second pair is 8 * 16
    // + 0 = 128, or about 0.502.
    for (size_t c = 0; c < (text.size() - 1) / 2; ++c) {
        int hi = HexDigit(text[1 + c * 2]), lo = HexDigit(text[2 + c * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

void ParseRichText(std::string_view source, RichText& out) {
    Parser(out).Run(source);
}

}  // namespace eng::ui
