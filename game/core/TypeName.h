/*
 * Gives types a readable name for messages: the general template demangles the typeid name, and
 * the specializations return fixed spellings instead.
 */
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

namespace game {

// The readable name of a type as written in the event bus's messages.
std::string DemangledName(const std::type_info& type);

template <typename T>
std::string TypeName() {
    return DemangledName(typeid(T));
}

template <>
inline std::string TypeName<bool>() {
    return "bool";
}
template <>
inline std::string TypeName<char>() {
    return "char";
}
template <>
inline std::string TypeName<std::int32_t>() {
    return "int";
}
template <>
inline std::string TypeName<std::uint32_t>() {
    return "unsigned int";
}
// The underlying type is long on some platforms and long long on others, so a demangled name would
// vary.
template <>
inline std::string TypeName<std::int64_t>() {
    return "std::int64_t";
}
template <>
inline std::string TypeName<float>() {
    return "float";
}
template <>
inline std::string TypeName<double>() {
    return "double";
}
// Demangling would spell out the whole basic_string instantiation.
template <>
inline std::string TypeName<std::string>() {
    return "std::string";
}

}  // namespace game
