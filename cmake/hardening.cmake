# SPDX-License-Identifier: GPL-3.0-or-later
# Every program is built hardened as Debian builds its packages (dpkg-buildflags with
# hardening=+all), in every configuration, so that the package, scripts/run and the tests all run
# the same hardened code: a canary on the stack of every function with an array or an address
# taken, stack clash probes, position-independent executables, the relocations made read-only
# after start (RELRO) with every symbol bound at start (BIND_NOW), and the C library's checked
# string and memory functions where the compiler optimises.
#
# The checked functions at level 3 rather than Debian's 2: level 3 checks all that level 2 does and
# also objects whose size is known only while running (a buffer inside a block on the heap). At
# level 2 the game had no call the checks could guard: every copy goes into memory of a size the
# compiler cannot see. Where the compiler or the C library knows only level 2, that is what they
# give.
#
# The sanitizer and fuzz builds leave the checked functions out: AddressSanitizer watches memory
# through the plain ones, which it intercepts, and the checked copies would slip past it.

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security)
add_link_options(LINKER:-z,relro LINKER:-z,now)
if(NOT KIVRA_SANITIZE AND NOT KIVRA_FUZZ)
  # Only where optimising: the checks need the compiler to know the objects' sizes. Any setting of
  # the compiler's own is replaced.
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
endif()
