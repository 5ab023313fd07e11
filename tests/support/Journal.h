#pragma once
// A shared journal that test components write their calls into ("<object>.<call>"), read back joined
// by spaces so that a whole order of calls is one string to compare.
#include <string>
#include <vector>

namespace testing_support {

struct Journal {
    std::vector<std::string> lines;
    std::string Joined() const {
        std::string s;
        for (auto& l : lines) s += (s.empty() ? "" : " ") + l;
        return s;
    }
};

}  // namespace testing_support
