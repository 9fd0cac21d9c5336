// Built with none of the definitions below, this is the baseline: a program shaped like
// pari_dispari, built with the same compiler, flags and libraries, which shows what the build
// itself adds to any program (what its objects ask for, the paths that its start-up names, what
// it leaves behind, the names in its strings), so that the tests judge only what pari_dispari's
// own code adds. Built with one, it stands in for a program that makes one call that
// pari_dispari must never make, to show that the imports test fails it; the test only reads
// those, and a run would not reach the call, which needs an argument.
#include <cstdint>
#include <iostream>
#include <string>

#if defined(STAND_IN_READS_ENVIRONMENT)
#include <cstdlib>
#elif defined(STAND_IN_READS_ENVIRON)
#include <unistd.h>
#elif defined(STAND_IN_READS_INPUT)
#include <array>
#include <cstdio>
#elif defined(STAND_IN_READS_CLOCK)
#include <ctime>
#elif defined(STAND_IN_READS_HOST) && defined(_WIN32)
#include <winsock2.h>

#include <array>
#elif defined(STAND_IN_READS_HOST)
#include <unistd.h>

#include <array>
#elif defined(STAND_IN_WAITS)
#include <chrono>
#include <thread>
#elif defined(STAND_IN_STARTS_PROCESS)
#include <cstdlib>
#elif defined(STAND_IN_OPENS_FILE)
#include <cstdio>
#endif

namespace {

#if defined(STAND_IN_READS_ENVIRONMENT)
void call(const char* word) {
    if (std::getenv(word) != nullptr) {
        std::cout << word << '\n';
    }
}
#elif defined(STAND_IN_READS_ENVIRON)
void call(const char* /*word*/) {
    if (environ[0] != nullptr) {
        std::cout << environ[0] << '\n';
    }
}
#elif defined(STAND_IN_READS_INPUT)
void call(const char* /*word*/) {
    std::array<char, 16> word{};
    if (std::scanf("%15s", word.data()) == 1) {
        std::cout << word.data() << '\n';
    }
}
#elif defined(STAND_IN_READS_CLOCK)
void call(const char* /*word*/) {
    const std::time_t now = std::time(nullptr);
    if (now != static_cast<std::time_t>(-1)) {
        std::cout << now << '\n';
    }
}
#elif defined(STAND_IN_READS_HOST)
void call(const char* /*word*/) {
    std::array<char, 64> host{};
    if (gethostname(host.data(), host.size() - 1) == 0) {
        std::cout << host.data() << '\n';
    }
}
#elif defined(STAND_IN_WAITS)
void call(const char* /*word*/) { std::this_thread::sleep_for(std::chrono::seconds(1)); }
#elif defined(STAND_IN_STARTS_PROCESS)
void call(const char* word) {
    if (std::system(word) == 0) {  // NOLINT(cert-env33-c): starting a process is its fault
        std::cout << "figlio\n";
    }
}
#elif defined(STAND_IN_OPENS_FILE)
void call(const char* word) {
    std::FILE* file = std::fopen(word, "r");
    if (file != nullptr) {
        static_cast<void>(std::fclose(file));
    }
}
#else
void call(const char* word) { std::cout << word << '\n'; }
#endif

}  // namespace

int main(int argc, char** argv) {
    const std::string frase = "abc";
    std::cout << "La stringa pari e' " << frase << " e ha " << static_cast<std::int32_t>(argc)
              << " caratteri" << std::endl;  // NOLINT(performance-avoid-endl)
    if (argc > 1) {
        call(argv[1]);  // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    }
    return std::cout ? 0 : 1;
}
