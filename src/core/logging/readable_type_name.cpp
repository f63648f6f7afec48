/*
 * Demangles a type's name through the C++ ABI, falling back to the raw name.
 */
#include "core/logging/readable_type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace qv {

QString readableTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           &std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}

} // namespace qv
