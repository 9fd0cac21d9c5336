#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
        const std::size_t pariAdded = dealt - (dealt / 2);
        const std::size_t dispariAdded = dealt / 2;

        // Each string grows at most once per split. Its capacity at least doubles when it grows,
        // so that repeated splits on one instance take linear time with any standard library:
        // some reserve() exactly what they are asked for and would move the string every time.
        const auto makeRoom = [](std::string& text, std::size_t added) {
            const std::size_t needed = text.size() + added;
            if (needed > text.capacity()) {
                text.reserve(std::max(needed, 2 * text.capacity()));
            }
        };
        makeRoom(stringPari, pariAdded);
        makeRoom(stringDispari, dispariAdded);

        // Deals pairs of characters out of `from`, the first of each pair to `pari`. GCC and Clang
        // vectorise this from -O2 up: 32 pairs at a time through local arrays that nothing else
        // can alias. A plain strided loop they do not, and 16 pairs Clang unrolls fully first.
        const auto dealPairs = [](const char* from, std::size_t pairs, char* pari, char* dispari) {
            constexpr std::size_t chunkPairs = 32;
            std::size_t k = 0;
            for (; k + chunkPairs <= pairs; k += chunkPairs) {
                std::array<char, chunkPairs> pariChunk;
                std::array<char, chunkPairs> dispariChunk;
                for (std::size_t j = 0; j < chunkPairs; ++j) {
                    pariChunk[j] = from[2 * (k + j)];
                    dispariChunk[j] = from[(2 * (k + j)) + 1];
                }
                std::memcpy(pari + k, pariChunk.data(), chunkPairs);
                std::memcpy(dispari + k, dispariChunk.data(), chunkPairs);
            }
            for (; k < pairs; ++k) {
                pari[k] = from[2 * k];
                dispari[k] = from[(2 * k) + 1];
            }
        };

        // The strings are filled a block at a time: the zero-fill of resize() is still in cache
        // when the deal overwrites it. The block length is even, so every block starts on a pari
        // position.
        constexpr std::size_t blockLength = 4096;
        for (std::size_t start = 0; start < dealt; start += blockLength) {
            const std::size_t length = std::min(blockLength, dealt - start);
            const std::size_t pairs = length / 2;
            const std::size_t pariStart = stringPari.size();
            const std::size_t dispariStart = stringDispari.size();
            stringPari.resize(pariStart + length - pairs);
            stringDispari.resize(dispariStart + pairs);

            const char* block = Frase.data() + start;
            char* pari = stringPari.data() + pariStart;
            char* dispari = stringDispari.data() + dispariStart;
            dealPairs(block, pairs, pari, dispari);
            if (length % 2 != 0) {
                pari[pairs] = block[length - 1];
            }
        }

        // A count stops at the largest value it can hold instead of overflowing.
        const auto grow = [](std::int32_t count, std::size_t added) {
            const std::int64_t sum = std::int64_t{count} + static_cast<std::int64_t>(added);
            return static_cast<std::int32_t>(
                std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
        };
        NumCaratteriPari = grow(NumCaratteriPari, pariAdded);
        NumCaratteriDispari = grow(NumCaratteriDispari, dispariAdded);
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
