#pragma once
// A class's demangled name with its namespaces ("Quilmar::UIBase", "ArrowNaviUI"): names the holder
// object of each world-following element class.
#include <string>
#include <typeinfo>

namespace Quilmar {

std::string FullClassName(const std::type_info& type);

template <class T>
const std::string& FullClassNameOf() {
    static const std::string name = FullClassName(typeid(T));
    return name;
}

}  // namespace Quilmar
