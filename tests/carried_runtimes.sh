# shellcheck shell=bash
# What a build put into the program beside its own code, read from its symbols: sourced by
# imports.sh and end_to_end.sh, so that a test judges the program and not a runtime that a
# contributor's build added (a sanitizer's, coverage's, a profiler's, the C++ library linked in).
#
# Usage: read_carried_runtimes NM PROGRAM: sets carried_runtimes to one word a runtime, from
#   static     no dynamic symbols: every library is inside
#   inside     a sanitizer's runtime linked in (Clang's), which defines __sanitizer_ and the rest
#   sanitizer  a sanitizer, linked in or imported (GCC's are shared libraries)
#   gcov       GCC's coverage or profile runtime, which writes *.gcda beside the objects at exit
#   profraw    Clang's profile runtime, which writes default.profraw where the program runs
#   gprof      gprof's start-up, which writes gmon.out where the program runs
#   cxx        the C++ library linked in: the program imports no C++ name
# and carried_imports to the names that it imports, one a line, demangled by c++filt or
# llvm-cxxfilt (carried_demangled is empty where neither is here). It fails when NM cannot read
# PROGRAM at all.
read_carried_runtimes() {
    local nm=$1 program=$2 symbols raw demangler defined
    carried_runtimes=
    # ELF keeps its imports in the dynamic symbol table (an object that it copies in, such as
    # std::cout, is listed there as defined); Mach-O lists them as undefined symbols.
    symbols=$("$nm" -D "$program" 2>/dev/null) || symbols=$("$nm" -u "$program") ||
        fail "$nm could not read $program"
    # The names alone, without their version (@GLIBC_2.2.5), which some nm (LLVM's) would not
    # demangle.
    raw=$(sed -e 's/^[0-9a-fA-F]* *[A-Za-z] //' -e 's/^ *[A-Za-z] //' -e 's/@.*//' \
        <<<"$symbols" | sed '/^$/d')
    carried_demangled=yes
    if command -v c++filt >/dev/null; then
        demangler=c++filt
    elif command -v llvm-cxxfilt >/dev/null; then
        demangler=llvm-cxxfilt
    else
        demangler='cat'
        # shellcheck disable=SC2034 # for the script that sources this
        carried_demangled=''
    fi
    # Without Mach-O's leading underscore, and with libc++'s inline namespaces (std::__1::,
    # std::__fs::) and libstdc++'s (std::__cxx11::) left out.
    carried_imports=$("$demangler" <<<"$raw" | sed -e 's/^_//' -e 's/std::__1::/std::/g' \
        -e 's/std::__fs::/std::/g' -e 's/std::__cxx11::/std::/g')
    if [[ -z $raw ]]; then
        carried_runtimes=static
        return
    fi
    # The whole symbol table, which a stripped program no longer has: then only its imports tell.
    defined=$("$nm" --defined-only "$program" 2>/dev/null) || defined=
    local runtime='(sanitizer|asan|ubsan|tsan|msan|hwasan)_'
    # Its code, that is: GCC's shared runtimes leave only objects that the program copies in (B).
    if grep -q -E " [TtWw] _+$runtime" <<<"$defined"; then
        carried_runtimes+=" inside"
    fi
    if grep -q -E "^_+$runtime" <<<"$carried_imports" || carries inside; then
        carried_runtimes+=" sanitizer"
    fi
    if grep -q -E ' _+gcov_' <<<"$defined"; then
        carried_runtimes+=" gcov"
    fi
    if grep -q -E ' _+llvm_profile_' <<<"$defined"; then
        carried_runtimes+=" profraw"
    fi
    if grep -q -x -E '_*(mcount|monstartup)' <<<"$carried_imports"; then
        carried_runtimes+=" gprof"
    fi
    # A C++ library that is shared is imported by its mangled names (_Z...), while one linked in
    # leaves only weak references to transactional memory's clones (_ZGTt...).
    if ! grep -E '^_+Z' <<<"$raw" | grep -q -v -E '^_+ZGTt'; then
        carried_runtimes+=" cxx"
    fi
}

# Usage: carries RUNTIME: whether the program read last carries RUNTIME.
carries() { [[ " $carried_runtimes " == *" $1 "* ]]; }
