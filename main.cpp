#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <limits>
#include <string>
#include <utility>

class classe {
public:
    std::string Frase;
    std::string stringPari;
    std::string stringDispari;
    std::int32_t NumCaratteriPari;
    std::int32_t NumCaratteriDispari;
    std::int32_t L;

    classe(std::string frase, std::int32_t numCaratteriPari, std::int32_t numCaratteriDispari,
           std::int32_t l)
        : Frase(std::move(frase)),
          NumCaratteriPari(numCaratteriPari),
          NumCaratteriDispari(numCaratteriDispari),
          L(l) {}

    void Inserimentocaratteri() {
        // Never read past the end of the sentence, whatever the bound says.
        const std::size_t dealt = L <= 0 ? 0 : std::min(static_cast<std::size_t>(L), Frase.size());
        const std::size_t pairs = dealt / 2;

        // One resize() a string. libstdc++ and libc++ grow its storage geometrically there, so
        // that repeated splits on one instance take linear time.
        const std::size_t pariStart = stringPari.size();
        const std::size_t dispariStart = stringDispari.size();
        stringPari.resize(pariStart + dealt - pairs);
        stringDispari.resize(dispariStart + pairs);
        for (std::size_t k = 0; k < pairs; ++k) {
            stringPari[pariStart + k] = Frase[2 * k];
            stringDispari[dispariStart + k] = Frase[(2 * k) + 1];
        }
        if (dealt % 2 != 0) {
            stringPari[pariStart + pairs] = Frase[dealt - 1];
        }

        // A count stops at the largest value it can hold instead of overflowing.
        const auto grow = [](std::int32_t count, std::size_t added) {
            const std::int64_t sum = std::int64_t{count} + static_cast<std::int64_t>(added);
            return static_cast<std::int32_t>(
                std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
        };
        NumCaratteriPari = grow(NumCaratteriPari, dealt - pairs);
        NumCaratteriDispari = grow(NumCaratteriDispari, pairs);
    }

    // Makes the next split deal out the whole sentence (as much of it as the bound can hold).
    void lunghezza() {
        L = static_cast<std::int32_t>(
            std::min<std::size_t>(Frase.size(), std::numeric_limits<std::int32_t>::max()));
    }

    void visualizzazione() const {
        // Each line is flushed as soon as it is written (std::endl, not '\n'), so that a reader
        // sees it at once and main() learns of a failed write.
        std::cout << "La stringa pari e' " << stringPari << " e ha " << NumCaratteriPari
                  << " caratteri" << std::endl;  // NOLINT(performance-avoid-endl)
        std::cout << "La stringa dispari e' " << stringDispari << " e ha " << NumCaratteriDispari
                  << " caratteri" << std::endl;  // NOLINT(performance-avoid-endl)
    }
};

int main() {
    const std::string frase = "Ciao sono Quarbo ho 18 anni";
    const std::int32_t numCaratteriPari = 0;
    const std::int32_t numCaratteriDispari = 0;
    const auto l = static_cast<std::int32_t>(frase.size());

    classe instanza(frase, numCaratteriPari, numCaratteriDispari, l);
    instanza.Inserimentocaratteri();
    instanza.visualizzazione();

    // The report is the program's only product: losing it must not look like success.
    if (!std::cout) {
        std::cerr << "pari_dispari: impossibile scrivere il resoconto sullo standard output\n";
        return 1;
    }
    return 0;
}
