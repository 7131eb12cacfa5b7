// Handing back the memory pages of data read from the program file, once it has been used.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace kivra {

// The whole pages inside [begin, begin + bytes) stop counting towards the game's memory; the
// next read of them maps them again from the system's file cache (or the file), unchanged. Pages
// shared with the data around it are left alone.
//
// Only for read-only data of the program file (what is embedded in it): memory the program has
// written would read back as zeros.
inline void releaseResidentPages(const void* begin, std::size_t bytes) {
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto from = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
    const auto to = (reinterpret_cast<std::uintptr_t>(begin) + bytes) / page * page;
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

}  // namespace kivra
