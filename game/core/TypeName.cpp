#include "game/core/TypeName.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace game {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string readable = status == 0 && name ? std::string(name.get()) : std::string(type.name());
    // The bus's messages name the game's types as content and logs know them, without the C++
    // namespace that holds them.
    constexpr std::string_view kGameScope = "game::";
    for (std::size_t at = readable.find(kGameScope); at != std::string::npos;
         at = readable.find(kGameScope, at)) {
        const bool partOfLongerName = at > 0 && (std::isalnum(static_cast<unsigned char>(readable[at - 1])) ||
                                                 readable[at - 1] == '_' || readable[at - 1] == ':');
        if (partOfLongerName) {
            at += kGameScope.size();
        } else {
            readable.erase(at, kGameScope.size());
        }
    }
    return readable;
}

}  // namespace game
