#pragma once
// What one file's load knows about itself: its file and address (for error lines), the catalog (to check
// template addresses) and, inside templates, where object references queue until the tree is complete.
// Only the first failure is kept, so a broken file yields exactly one error line.
#include <string>
#include <string_view>

namespace eng {

class Catalog;
class JsonPath;
class PendingReferences;

class LoadContext {
  public:
    LoadContext(std::string file, std::string address)
        : file_(std::move(file)), address_(std::move(address)) {}

    const std::string& File() const { return file_; }
    const std::string& Address() const { return address_; }

    // "<file>: <json path>: <message> (address '<address>')". Later failures are ignored.
    void Fail(const JsonPath& at, std::string_view message);
    void Fail(std::string_view jsonPath, std::string_view message);
    // Takes a complete line as it is (a nested template's own failure).
    void FailWith(std::string line);

    bool Failed() const { return failed_; }
    const std::string& Error() const { return error_; }

    // Null: template addresses are not checked against a catalog.
    const Catalog* catalog = nullptr;
    // Null outside templates: object references are an error there (settings assets, scene roots).
    PendingReferences* references = nullptr;

  private:
    std::string file_;
    std::string address_;
    std::string error_;
    bool failed_ = false;
};

}  // namespace eng
