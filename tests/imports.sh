#!/usr/bin/env bash
# Fails if PROGRAM, built to link its libraries dynamically, imports a function or object through
# which it could read the environment, a file or folder, standard input or a terminal, or the
# clock, wait, or start a process or a thread: what it imports is all that it can call outside its
# own code, so this sees every path at once. NM is the nm of its toolchain. It ends as verdict.sh
# says, for the name imports.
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
names=$carried_imports

# Each group: what it would let the program do, then the C functions (whole names) and the C++
# names (parts of a name) that it covers.
found=
# Usage: forbid WHAT C_FUNCTIONS [CXX_NAMES]: both extended regular expressions.
forbid() {
    local hits
    hits=$({
        grep -x -E "$2" <<<"$names"
        if [[ -n ${3-} ]]; then grep -E "$3" <<<"$names"; fi
    } | sort -u | tr '\n' ' ')
    [[ -z $hits ]] || found+="
    to $1: ${hits% }"
}
forbid "read the environment, or the locale that it names" \
    'getenv|secure_getenv|__secure_getenv|environ|__environ|setlocale|newlocale' \
    'std::locale::locale\(char const\*\)'
files='open(at)?(64)?|creat(64)?|fopen(64)?|freopen(64)?|(__)?[lf]?x?stat(at|x|fs|vfs)?(64)?'
files+='|access|faccessat2?|euidaccess|opendir|fdopendir|readdir(64)?|scandir|glob|mkdir(at)?'
files+='|mkd?temp|mkstemps?|tmpfile|tmpnam|realpath|readlink(at)?|chdir|getcwd|rename(at)?'
files+='|unlink(at)?|remove|rmdir|symlink|link|truncate|chmod|chown|utimes?|dlopen'
forbid "read or touch a file or folder, or find whether it exists" "$files" \
    'std::filesystem::|basic_(i|o)?fstream|basic_filebuf'
input='stdin|read|fread|fgets|fgetc|getc|getchar|gets|getline|getdelim|scanf|fscanf|isatty'
input+='|ttyname|tcgetattr|ioctl'
forbid "read standard input or a terminal" "$input" 'std::w?cin($|[^a-z_])'
forbid "read the clock" \
    'time|clock|clock_gettime|gettimeofday|ftime|localtime(_r)?|gmtime(_r)?' '_clock::now\('
waits='sleep|usleep|nanosleep|clock_nanosleep|pause|poll|ppoll|select|pselect|wait|waitpid'
waits+='|sigsuspend|pthread_cond_(timed)?wait'
forbid "wait" "$waits" 'std::this_thread::|condition_variable'
forbid "start a process or a thread" \
    'fork|vfork|execl[ep]?|execv[pe]?|execvpe|system|popen|posix_spawnp?|pthread_create' \
    'std::thread::|std::async'

if [[ -n $found ]]; then
    fail "$program imports what it must never call, above" echo "$program imports:$found"
fi
echo "$program imports nothing through which it could read, wait or start anything"
pass
