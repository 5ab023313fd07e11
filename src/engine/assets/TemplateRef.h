#pragma once
// A field naming another template by its catalog address; Assets::Instantiate takes it directly.
// In JSON it is the address string ("Effect/MoneyEffect"); "" or null means none. Checked against the
// catalog when the owning file loads.
#include <string>

namespace eng {

struct TemplateRef {
    std::string address;  // empty = none

    bool IsSet() const { return !address.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

}  // namespace eng
