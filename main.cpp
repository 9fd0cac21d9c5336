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

    // Deals the first L characters of the sentence out after what the strings already hold, so a
    // second split appends the same characters again.
    void Inserimentocaratteri() {
        // A count stops at the largest value it can hold instead of overflowing.
        const auto addOne = [](std::int32_t& count) {
            if (count < std::numeric_limits<std::int32_t>::max()) {
                ++count;
            }
        };
        // Never read past the end of the sentence, whatever the bound says; a bound of 0 or less
        // deals out nothing.
        const std::size_t dealt = L <= 0 ? 0 : std::min(static_cast<std::size_t>(L), Frase.size());
        for (std::size_t i = 0; i < dealt; ++i) {
            if (i % 2 == 0) {
                stringPari += Frase[i];
                addOne(NumCaratteriPari);
            } else {
                stringDispari += Frase[i];
                addOne(NumCaratteriDispari);
            }
        }
    }

    // Makes the next split deal out the whole sentence (as much of it as the bound can hold).
    // main() sets the bound itself, so nothing here calls this: it stays for code that uses the
    // class, as the rest of its interface does.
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
