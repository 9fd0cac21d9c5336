// The baseline: a harmless program shaped like pari_dispari, built with the same compiler, flags
// and libraries, which shows what the build itself adds to any program (what its object asks for,
// the paths that its start-up names, what it leaves behind, the names in its strings), so that the
// tests judge only what pari_dispari's own code adds.
#include <cstdint>
#include <iostream>
#include <string>

int main(int argc, char** /*argv*/) {
    const std::string frase = "abc";
    std::cout << "La stringa pari e' " << frase << " e ha " << static_cast<std::int32_t>(argc)
              << " caratteri" << std::endl;  // NOLINT(performance-avoid-endl)
    return std::cout ? 0 : 1;
}
