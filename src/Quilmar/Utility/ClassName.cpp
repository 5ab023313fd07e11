/*
 * Turns a type_info into a readable class name: demangles it, then cuts after the last "::" that
 * no template bracket encloses.
 */
#include "Quilmar/Utility/ClassName.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace Quilmar {

std::string ClassNameWithoutNamespace(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the buffer must go back through
    // std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
    // The last "::" outside template brackets separates the namespace from the class.
    size_t cut = 0;
    int depth = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        char c = full[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == ':' && full[i + 1] == ':')
            cut = i + 2;
    }
    // "A::B<C::D>" gives "B<C::D>"; without a "::" cut stays 0.
    return full.substr(cut);
}

}  // namespace Quilmar
