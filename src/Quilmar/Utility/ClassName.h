#pragma once
// A class's name without its namespace ("Quilmar::Tables" -> "Tables"): the address of a settings asset,
// the name of a singleton's object and the table name in load errors all use it.
#include <string>
#include <typeinfo>

namespace Quilmar {

// Demangled and stripped of every enclosing namespace (template arguments are kept as written).
std::string ClassNameWithoutNamespace(const std::type_info& type);

template <class T>
const std::string& ClassNameOf() {
    static const std::string name = ClassNameWithoutNamespace(typeid(T));
    return name;
}

}  // namespace Quilmar
