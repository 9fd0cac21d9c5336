#!/usr/bin/env bash
# Fails if OBJECT, the code that main.cpp compiles to, asks for anything beyond the families below
# (which are all that it needs to write its report) and beyond what BASELINE, the stand-in's object
# built with the same compiler, flags and libraries, asks for too. What an object asks for (its
# undefined symbols) is all that its code can call outside itself, before any runtime, library or
# linker is added: so this sees that it cannot read the environment, a file, its input, a terminal,
# the host or the clock, wait, or start a process or a thread, on any build. NM is the nm of its
# toolchain. It ends as harness.sh says, for the name imports.
# Usage: imports.sh NM OBJECT BASELINE
set -u
# shellcheck source=harness.sh
. "$(dirname "$0")/harness.sh"
verdict_name=imports
verdict_usage="imports.sh NM OBJECT BASELINE"
(($# == 3)) || usage
nm=$1
object=$2
baseline=$3
command -v "$nm" >/dev/null || skip "there is no $nm, the nm that the build found: configure again"
if command -v c++filt >/dev/null; then
    demangler=c++filt
elif command -v llvm-cxxfilt >/dev/null; then
    demangler=llvm-cxxfilt
else
    skip "it needs c++filt (binutils) or llvm-cxxfilt (LLVM), to read the C++ names that it imports"
fi

# Usage: asked_for FILE: the names that FILE's code asks for, demangled, one a line. It returns 2
# when nm cannot read FILE, and 1 when nm reads no main defined in it (a format or an LTO object
# that this nm cannot see into).
# Mach-O puts an underscore before every name, which is taken off there alone; libc++'s inline
# namespaces (std::__1::, std::__fs::) and libstdc++'s (std::__cxx11::) are left out.
asked_for() {
    local symbols strip=
    symbols=$("$nm" "$1" 2>&1) || { echo "$symbols"; return 2; }
    if grep -q -E '^[0-9a-fA-F]* *T _main$' <<<"$symbols"; then
        strip='s/^_//'
    elif ! grep -q -E '^[0-9a-fA-F]* *T main$' <<<"$symbols"; then
        return 1
    fi
    sed -n 's/^ *U //p' <<<"$symbols" | sed -e "$strip" | "$demangler" |
        sed -e 's/std::__1::/std::/g' -e 's/std::__fs::/std::/g' -e 's/std::__cxx11::/std::/g'
}
names=$(asked_for "$object")
case $? in
1) cannot_judge "$object: $nm reads no main defined in it" ;;
2) setup_fails "$nm could not read $object: $names" ;;
esac
baseline_names=$(asked_for "$baseline") ||
    setup_fails "$nm could not read the baseline, $baseline, or no main defined in it"

# The families of what the program needs, each an extended regular expression that must match a
# whole name, after why none of it can read, wait or start anything. A new family goes here with
# its reason, as CONTRIBUTING.md says.
families=()
# Writing to the standard streams: std::cout and std::cerr, the ostream and ios machinery beneath
# them (a stream's locale is the classic one unless a named locale is made, which no name here
# does), and C's writes to a FILE, which with no fopen can only be stdout or stderr. Nothing of
# std::cin, istream or a file stream.
ostream='basic_ostream<char, std::char_traits<char> >'
ios='basic_ios<char, std::char_traits<char> >'
families+=('std::(cout|cerr|clog)' 'stdout|stderr'
    "(std::$ostream& )?std::(endl|flush|operator<<|__ostream_insert) ?<.*"
    "(std::$ostream& )?std::($ostream|ostream|$ios|ios|ios_base)::.*"
    'std::(ctype<char>|num_put<char, .*>|ostreambuf_iterator<char, .*>)::.*'
    'std::locale::(use_facet\(.*|~locale\(\)|locale\(\)|locale\(std::locale const&\)|classic\(\))'
    '(typeinfo|typeinfo name|vtable) for std::(basic_ostream|ostream|basic_ios|ios_base|ctype)<?.*'
    'printf|puts|putchar|fputs|fputc|fwrite|fflush|__(printf|fprintf)_chk')
# Strings and memory: the program's strings, new and delete, C's functions on memory and strings.
families+=('(void )?std::basic_string<char, std::char_traits<char>, std::allocator<char> >::.*'
    'std::allocator<char>::.*' 'operator (new|delete)(\[\])?\(.*\)'
    'memcpy|memmove|memset|memcmp|memchr|strlen|strcmp|malloc|calloc|realloc|free'
    '__(memcpy|memmove|memset)_chk')
# The C and C++ runtime's exit and exceptions, and what the linker and the runtime define for
# every object: how the program ends and unwinds.
exceptions='(exception|bad_alloc|bad_array_new_length|bad_cast|length_error|logic_error'
exceptions+='|out_of_range)'
families+=('_GLOBAL_OFFSET_TABLE_|__dso_handle|__stack_chk_(fail|guard)'
    'abort|exit|__cxa_[a-z_]*|__gxx_personality_v0|_Unwind_[A-Za-z_]*'
    'std::(terminate|uncaught_exceptions?)\(\)|std::__throw_[a-z_]*\(.*\)'
    "std::$exceptions::.*" "(typeinfo|typeinfo name|vtable) for std::$exceptions")
# The standard libraries' assertions (_GLIBCXX_ASSERTIONS, _GLIBCXX_DEBUG, libc++'s hardening),
# which print where they failed and abort.
families+=('std::__glibcxx_assert_fail\(.*\)|std::__replacement_assert\(.*\)'
    'std::__libcpp_debug_function|std::__libcpp_verbose_abort\(.*\)')
# The sanitizers' checks, which follow the shape of the code (a check for each load and store, each
# overflow, each call): what the program calls of them checks its own memory and types.
families+=('__(asan|ubsan|tsan|msan|hwasan|lsan|sanitizer)_[A-Za-z0-9_]*')

allowed=$(printf '%s\n' "${families[@]}" | paste -s -d '|' -)
# What the baseline asks for and no family names is what this build adds to every program.
builds=$(grep -v -x -E "$allowed" <<<"$baseline_names" | sort -u)
unknown=$(grep -v -x -E "$allowed" <<<"$names" | sort -u)
if [[ -n $builds && -n $unknown ]]; then
    unknown=$(grep -v -x -F "$builds" <<<"$unknown")
fi
if [[ -n $unknown ]]; then
    fail "$object asks for what no family of imports.sh allows, above" \
        echo "$object asks for what it does not need:
$(indent <<<"$unknown")"
fi
if [[ -n $builds ]]; then
    echo "what this build adds to every program, as the baseline shows:"
    indent <<<"$builds"
fi
echo "$object asks only for what it needs to write its report"
pass
