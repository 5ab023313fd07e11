#pragma once
// A JSON pointer ("/children/1/components/0/speed") built on the stack while a file is read and turned
// into text only when an error names it (or a reference must remember where it came from).
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

class JsonPath {
  public:
    JsonPath() = default;  // the document root
    // The parent must outlive the child; the key's characters must outlive it too.
    JsonPath(const JsonPath& parent, std::string_view key) : parent_(&parent), key_(key), kind_(Kind::Key) {}
    JsonPath(const JsonPath& parent, size_t index) : parent_(&parent), index_(index), kind_(Kind::Index) {}

    // "/a/1/b"; the root reads "/". '~' and '/' inside keys are escaped as in RFC 6901.
    std::string ToString() const;

  private:
    enum class Kind { Root, Key, Index };
    void Append(std::string& out) const;

    const JsonPath* parent_ = nullptr;
    std::string_view key_;
    size_t index_ = 0;
    Kind kind_ = Kind::Root;
};

}  // namespace eng
