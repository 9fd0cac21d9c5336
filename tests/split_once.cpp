// One split of a 16 MiB sentence and nothing else, for counting the split's instructions
// (split_vectorised.sh). Unlike times on a shared machine, the count is the same on every run of
// the same binary, so it compares two builds of the split exactly.
#include <cstddef>
#include <cstdint>
#include <string>

// The program's own entry point is renamed so that this one can run.
#define main pari_dispari_main
#include "main.cpp"
#undef main

int main() {
    const std::string sentence = "Ciao sono Quarbo ho 18 anni";
    std::string frase;
    const std::size_t length = std::size_t{16} << 20;
    while (frase.size() < length) {
        frase += sentence;
    }
    frase.resize(length);
    classe instanza(frase, 0, 0, static_cast<std::int32_t>(frase.size()));
    // Called through a pointer that the compiler cannot see through, the split stays a function
    // of its own that the count can find, even where link-time optimisation inlines everything.
    void (classe::*volatile split)() = &classe::Inserimentocaratteri;
    (instanza.*split)();
    // Uses the result, so that the split cannot be left out.
    return instanza.NumCaratteriPari + instanza.NumCaratteriDispari ==
                   static_cast<std::int32_t>(frase.size())
               ? 0
               : 1;
}
