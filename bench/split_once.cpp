// One split of a 16 MiB sentence and nothing else, for counting the split's instructions with
// callgrind, collecting in Inserimentocaratteri() alone (the README has the command). Unlike times
// on a shared machine, the count is the same on every run of the same binary, so it compares two
// compilers' builds of the split exactly.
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
    instanza.Inserimentocaratteri();
    // Uses the result, so that the split cannot be left out.
    return instanza.NumCaratteriPari + instanza.NumCaratteriDispari ==
                   static_cast<std::int32_t>(frase.size())
               ? 0
               : 1;
}
