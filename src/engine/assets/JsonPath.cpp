#include "engine/assets/JsonPath.h"

namespace eng {

void JsonPath::Append(std::string& out) const {
    if (kind_ == Kind::Root) return;
    parent_->Append(out);
    out += '/';
    if (kind_ == Kind::Index) {
        out += std::to_string(index_);
        return;
    }
    for (char c : key_) {
        if (c == '~' || c == '/') {
            out.push_back('~');
            out.push_back(c == '~' ? '0' : '1');
        } else {
            out.push_back(c);
        }
    }
}

std::string JsonPath::ToString() const {
    std::string out;
    Append(out);
    if (out.empty())
        out.push_back('/');  // (assigning a literal trips a GCC 12 -Wrestrict false alarm at -O3)
    return out;
}

}  // namespace eng
