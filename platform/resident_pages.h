// SPDX-License-Identifier: GPL-3.0-or-later
// Handing back the memory pages of data read from the program file, once it has been used.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace kivra {

namespace resident_pages_detail {
inline std::atomic<std::uintptr_t> embeddedBegin{0}, embeddedEnd{0};
}

// The program's embedded files lie in [begin, end): read-only data of the program file.
inline void setEmbeddedData(const void* begin, const void* end) {
    resident_pages_detail::embeddedBegin = reinterpret_cast<std::uintptr_t>(begin);
    resident_pages_detail::embeddedEnd = reinterpret_cast<std::uintptr_t>(end);
}

// Every whole page of the embedded files stops counting towards the game's memory; the next read
// of one maps it again from the system's file cache (or the file), unchanged. Called once a file
// has been read, it hands back that file's pages and the neighbours the system mapped with them
// (reading one page maps those around it).
inline void releaseEmbeddedPages() {
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (resident_pages_detail::embeddedBegin + page - 1) / page * page;
    const std::uintptr_t to = resident_pages_detail::embeddedEnd / page * page;
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

}  // namespace kivra
