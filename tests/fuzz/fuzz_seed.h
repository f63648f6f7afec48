#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <string_view>

namespace qv::fuzz {

// The fixed seed of every fuzz run; QV_FUZZ_SEED=<n> in the environment replays another.
inline std::uint64_t fuzzSeed() {
    constexpr std::uint64_t kFixedSeed = 20261216;
    bool ok = false;
    const qulonglong given = qEnvironmentVariable("QV_FUZZ_SEED").toULongLong(&ok);
    return ok ? given : kFixedSeed;
}

// FNV-1a, so each reader draws its own sequence whatever its place in the table.
inline std::uint64_t nameHash(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return hash;
}

} // namespace qv::fuzz
