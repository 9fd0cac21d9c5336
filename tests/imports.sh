#!/usr/bin/env bash
# Fails if PROGRAM, built to link its libraries dynamically, imports anything beyond the families
# below, which is all that it needs to write its report: what it imports is all that it can call
# outside its own code, so this sees at once that it cannot read the environment, a file, its
# input, a terminal, the host or the clock, wait, or start a process or a thread. NM is the nm of
# its toolchain. It ends as verdict.sh says, for the name imports.
# Usage: imports.sh NM PROGRAM
set -u
# shellcheck source=verdict.sh
. "$(dirname "$0")/verdict.sh"
verdict_name=imports
verdict_usage="imports.sh NM PROGRAM"
(($# == 2)) || usage
nm=$1
program=$2

# shellcheck source=carried_runtimes.sh
. "$(dirname "$0")/carried_runtimes.sh"
command -v "$nm" >/dev/null || skip "there is no $nm, the nm that the build found: configure again"
read_carried_runtimes "$nm" "$program"
# A runtime or library inside the program makes its calls the program's imports too: the test
# judges the program, so there it says why it cannot, and a plain build checks the same source.
inside=
if carries static; then
    inside="it is linked statically, so it carries every library inside"
elif carries inside; then
    inside="a sanitizer's runtime is linked into it (as Clang links it)"
elif carries gcov || carries profraw; then
    inside="a coverage or profile runtime is linked into it"
elif carries gprof; then
    inside="gprof's start-up is linked into it"
elif carries cxx; then
    inside="the C++ library is linked into it"
fi
[[ -z $inside ]] || skip "$inside, whose calls are its imports too; a build that links only the \
program's own code checks the same source"
[[ -n $carried_demangled ]] ||
    skip "it needs c++filt (binutils) or llvm-cxxfilt (LLVM), to read the C++ names that it imports"
names=$carried_imports

# The families of what the program needs, each an extended regular expression that must match a
# whole name, after why none of it can read, wait or start anything. Any other import fails: a new
# family goes here with its reason, as CONTRIBUTING.md says.
families=()
# Writing to the standard streams: std::cout and std::cerr, the ostream and ios machinery beneath
# them (a stream's locale is the classic one unless a named locale is made, which no name here
# does), and C's writes to a FILE, which with no fopen can only be stdout or stderr. Nothing of
# std::cin, istream or a file stream.
ostream='basic_ostream<char, std::char_traits<char> >'
families+=('std::(cout|cerr|clog)' 'stdout|stderr'
    "(std::$ostream& )?std::(endl|flush|operator<<|__ostream_insert) ?<.*"
    "std::($ostream|ostream|basic_ios<char, std::char_traits<char> >|ios|ios_base)::.*"
    'std::(ctype<char>|num_put<char, .*>|ostreambuf_iterator<char, .*>)::.*'
    'std::locale::(use_facet\(.*|~locale\(\)|locale\(\)|locale\(std::locale const&\)|classic\(\))'
    '(typeinfo|typeinfo name|vtable) for std::(basic_ostream|ostream|basic_ios|ios_base|ctype)<?.*'
    'printf|puts|putchar|fputs|fputc|fwrite|fflush|_+(printf|fprintf)_chk')
# Strings and memory: the program's strings, new and delete, C's functions on memory and strings.
families+=('(void )?std::basic_string<char, std::char_traits<char>, std::allocator<char> >::.*'
    'std::allocator<char>::.*' 'operator (new|delete)(\[\])?\(.*\)'
    'memcpy|memmove|memset|memcmp|memchr|strlen|strcmp|malloc|calloc|realloc|free'
    '_+(memcpy|memmove|memset)_chk')
# The C and C++ runtime's start and exit, the symbols that the linker defines, and exceptions: how
# the program begins, ends and unwinds.
exceptions='(exception|bad_alloc|bad_array_new_length|bad_cast|length_error|logic_error'
exceptions+='|out_of_range)'
families+=('_?libc_start_main|_?libc_csu_(init|fini)|_?gmon_start_+|_?ITM_[A-Za-z]*TMCloneTable'
    '_?bss_start|_?edata|_?end|_?dso_handle|_?stack_chk_(fail|guard)|dyld_stub_binder'
    'abort|exit|_?cxa_[a-z_]*|_?gxx_personality_v0|_?Unwind_[A-Za-z_]*'
    'std::(terminate|uncaught_exceptions?)\(\)|std::__throw_[a-z_]*\(.*\)'
    "std::$exceptions::.*" "(typeinfo|typeinfo name|vtable) for std::$exceptions")
# The standard libraries' assertions (_GLIBCXX_ASSERTIONS, _GLIBCXX_DEBUG, libc++'s hardening),
# which print where they failed and abort.
families+=('std::__glibcxx_assert_fail\(.*\)|std::__replacement_assert\(.*\)'
    'std::__libcpp_debug_function|std::__libcpp_verbose_abort\(.*\)')
# GCC's sanitizers, shared libraries of their own (libasan, libubsan, libtsan, liblsan): what the
# program calls of them checks its own memory and types. Clang links its runtime in instead, and
# then this test skips.
families+=('_+(asan|ubsan|tsan|lsan)_[A-Za-z0-9_]*')

allowed=$(printf '%s\n' "${families[@]}" | paste -s -d '|' -)
unknown=$(grep -v -x -E "$allowed" <<<"$names" | sort -u)
if [[ -n $unknown ]]; then
    fail "$program imports what no family of imports.sh allows, above" \
        echo "$program imports what it does not need:
$(indent <<<"$unknown")"
fi
echo "$program imports only what it needs to write its report"
pass
