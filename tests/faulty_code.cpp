// Stands in for a program whose own code does what the object tests must catch, each in a function
// of its own: calls that pari_dispari must never make (imports.sh), and for machine_code.sh, each
// instruction that it denies on this processor (in a function named denied_ and the name that it
// gives the instruction), a constructor that the C library would call before main, and a stack
// that can run code. It includes <iostream> as the program does, which has a constructor of its
// own with some libraries. The self-tests only read its object; nothing here is ever run.
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <thread>

#if defined(_WIN32)
#include <winsock2.h>
#else
#include <unistd.h>
#endif
#if defined(__aarch64__)
#include <cstdint>
#endif

namespace {

// The calls, each of a kind that the imports test must name.
[[gnu::noinline]] void reads_environment(const char* word) {
    if (std::getenv(word) != nullptr) {
        std::cout << word << '\n';
    }
}
#if !defined(_WIN32)
// The C library's environ, as POSIX declares it (Windows' C library names it otherwise).
[[gnu::noinline]] void reads_environ() {
    if (environ[0] != nullptr) {
        std::cout << environ[0] << '\n';
    }
}
#endif
[[gnu::noinline]] void reads_input() {
    std::array<char, 16> word{};
    if (std::scanf("%15s", word.data()) == 1) {
        std::cout << word.data() << '\n';
    }
}
[[gnu::noinline]] void reads_clock() {
    const std::time_t now = std::time(nullptr);
    if (now != static_cast<std::time_t>(-1)) {
        std::cout << now << '\n';
    }
}
[[gnu::noinline]] void reads_host() {
    std::array<char, 64> host{};
    if (gethostname(host.data(), static_cast<int>(host.size()) - 1) == 0) {
        std::cout << host.data() << '\n';
    }
}
[[gnu::noinline]] void waits() { std::this_thread::sleep_for(std::chrono::seconds(1)); }
[[gnu::noinline]] void starts_process(const char* word) {
    if (std::system(word) == 0) {  // NOLINT(cert-env33-c): starting a process is its fault
        std::cout << "figlio\n";
    }
}
[[gnu::noinline]] void opens_file(const char* word) {
    std::FILE* file = std::fopen(word, "r");
    if (file != nullptr) {
        static_cast<void>(std::fclose(file));
    }
}

// The instructions.
#if defined(__x86_64__) || defined(__i386__)
[[gnu::noinline]] void denied_syscall() { asm volatile("syscall"); }
[[gnu::noinline]] void denied_sysenter() { asm volatile("sysenter"); }
[[gnu::noinline]] void denied_int() { asm volatile("int $0x80"); }
[[gnu::noinline]] void denied_gs_call() { asm volatile("call *%gs:0x10"); }
[[gnu::noinline]] void denied_rdtsc() { asm volatile("rdtsc\n\trdtscp" ::: "eax", "ecx", "edx"); }
[[gnu::noinline]] void denied_rdpmc() { asm volatile("rdpmc" ::: "eax", "edx"); }
[[gnu::noinline]] void denied_cpuid() { asm volatile("cpuid" ::: "eax", "ebx", "ecx", "edx"); }
[[gnu::noinline]] void denied_rdrand() { asm volatile("rdrand %%eax" ::: "eax"); }
[[gnu::noinline]] void denied_rdseed() { asm volatile("rdseed %%eax" ::: "eax"); }
// rdpid %eax, umwait %ecx and tpause %ecx, as bytes, which older assemblers do not know by name.
[[gnu::noinline]] void denied_rdpid() { asm volatile(".byte 0xf3, 0x0f, 0xc7, 0xf8" ::: "eax"); }
[[gnu::noinline]] void denied_umwait() { asm volatile(".byte 0xf2, 0x0f, 0xae, 0xf1"); }
[[gnu::noinline]] void denied_tpause() { asm volatile(".byte 0x66, 0x0f, 0xae, 0xf1"); }
#elif defined(__aarch64__)
[[gnu::noinline]] void denied_svc() { asm volatile("svc #0"); }
[[gnu::noinline]] void denied_counter() {
    std::uint64_t value = 0;
    asm volatile("mrs %0, cntvct_el0" : "=r"(value));
    asm volatile("mrs %0, cntpct_el0" : "=r"(value));
    asm volatile("mrs %0, pmccntr_el0" : "=r"(value));
    static_cast<void>(value);
}
[[gnu::noinline]] void denied_rndr() {
    std::uint64_t value = 0;
    asm volatile("mrs %0, s3_3_c2_c4_0" : "=r"(value));  // rndr
    static_cast<void>(value);
}
#endif

// Run before main, where glibc passes it argc, argv and envp: here to find a variable.
int variables_seen = 0;
__attribute__((constructor)) void before_main(int /*argc*/, char** /*argv*/, char** envp) {
    variables_seen = envp != nullptr && envp[0] != nullptr ? 1 : 0;
}

}  // namespace

// A stack that can run code, asked for as a compiler does for code that it makes at run time (an
// ELF object's note; other formats have none).
#if defined(__ELF__)
asm(".section .note.GNU-stack,\"x\",%progbits\n\t.previous");
#endif

int main(int argc, char** argv) {
    const char* word =
        argc > 1 ? argv[1] : "";  // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    reads_environment(word);
#if !defined(_WIN32)
    reads_environ();
#endif
    reads_input();
    reads_clock();
    reads_host();
    waits();
    starts_process(word);
    opens_file(word);
#if defined(__x86_64__) || defined(__i386__)
    denied_syscall();
    denied_sysenter();
    denied_int();
    denied_gs_call();
    denied_rdtsc();
    denied_rdpmc();
    denied_cpuid();
    denied_rdrand();
    denied_rdseed();
    denied_rdpid();
    denied_umwait();
    denied_tpause();
#elif defined(__aarch64__)
    denied_svc();
    denied_counter();
    denied_rndr();
#endif
    return variables_seen;
}
