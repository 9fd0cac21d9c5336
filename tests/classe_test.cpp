#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The tests reach the class through the program's one source file, whose entry point is renamed so
// that GoogleTest's can run.
#define main pari_dispari_main
#include "main.cpp"  // NOLINT(bugprone-suspicious-include)
#undef main

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct SplitCase {
    const char* name;
    std::string frase;
    std::int32_t startPari;
    std::int32_t startDispari;
    std::int32_t bound;
    std::string pari;
    std::string dispari;
    std::int32_t numPari;
    std::int32_t numDispari;
};

// The dealt strings and their counts in one line, so that a wrong case shows as one short failure.
std::string dealtState(const std::string& pari, const std::string& dispari, std::int32_t numPari,
                       std::int32_t numDispari) {
    return testing::PrintToString(pari) + " (" + std::to_string(numPari) + "), " +
           testing::PrintToString(dispari) + " (" + std::to_string(numDispari) + ")";
}

// What a case expects of the instance once its splits are done.
void expectDealt(const classe& instanza, const SplitCase& c) {
    const std::string dealt = dealtState(instanza.stringPari, instanza.stringDispari,
                                         instanza.NumCaratteriPari, instanza.NumCaratteriDispari);
    const std::string expected = dealtState(c.pari, c.dispari, c.numPari, c.numDispari);
    EXPECT_EQ(dealt, expected);
    EXPECT_EQ(instanza.Frase, c.frase);
    EXPECT_EQ(instanza.L, c.bound);
}

TEST(Inserimentocaratteri, DealsPositionsOutByParity) {
    const std::string bytes("\xC3\xA8\0\xFF", 4);
    const std::vector<SplitCase> cases = {
        {"five characters", "abcde", 0, 0, 5, "ace", "bd", 3, 2},
        {"bound zero", "abcde", 0, 0, 0, "", "", 0, 0},
        {"negative bound", "abcde", 0, 0, -1, "", "", 0, 0},
        {"most negative bound", "abcde", 4, 2, kMin, "", "", 4, 2},
        {"bound one", "abcde", 0, 0, 1, "a", "", 1, 0},
        {"bound two", "abcde", 0, 0, 2, "a", "b", 1, 1},
        {"starting counts add up", "abcde", 5, 7, 4, "ac", "bd", 7, 9},
        {"negative starting counts", "abcde", -3, -1, 2, "a", "b", -2, 0},
        {"bound past the end stops there", "abcde", 0, 0, 6, "ace", "bd", 3, 2},
        {"largest bound", "abcdef", 0, 0, kMax, "ace", "bdf", 3, 3},
        {"empty sentence", "", 0, 0, 3, "", "", 0, 0},
        {"bytes beyond ASCII and NUL", bytes, 0, 0, 4, std::string("\xC3\0", 2), "\xA8\xFF", 2, 2},
        {"counts stop at their largest value", "abcd", kMax - 1, kMax, 4, "ac", "bd", kMax, kMax},
        {"built-in sentence", "Ciao sono Quarbo ho 18 anni", 0, 0, 27, "Ca ooQab o1 ni",
         "iosn uroh 8an", 14, 13},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        classe instanza(c.frase, c.startPari, c.startDispari, c.bound);
        instanza.Inserimentocaratteri();
        expectDealt(instanza, c);
    }
}

// Where a dealt string first differs from what it should hold, naming the sentence position of
// that character; empty when it holds exactly that.
std::string firstDifference(const char* name, const std::string& actual, std::string_view expected,
                            std::size_t firstPosition) {
    if (actual == expected) {
        return {};
    }
    const auto [wrong, right] =
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    std::ostringstream line;
    if (wrong != actual.end() && right != expected.end()) {
        const auto index = static_cast<std::size_t>(wrong - actual.begin());
        line << name << "[" << index << "] (sentence position " << firstPosition + (2 * index)
             << ") is byte " << int{static_cast<unsigned char>(*wrong)} << " instead of "
             << int{static_cast<unsigned char>(*right)};
    } else {
        line << name << " holds " << actual.size() << " characters instead of " << expected.size();
    }
    return line.str();
}

// A long sentence of odd length, in pseudo-random bytes: a character dealt from the wrong position
// matches the right one only by chance, about one time in 256, so a fault shows at nearly every
// bound it touches. The seed is fixed, so that every run tests the same sentence.
std::string longSentence() {
    std::minstd_rand bytes(2026);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
    std::string frase;
    while (frase.size() < 10007) {
        frase.push_back(static_cast<char>(bytes() % 256));
    }
    return frase;
}

// What a whole sentence deals out, computed the plain way.
std::pair<std::string, std::string> dealtByParity(const std::string& frase) {
    std::pair<std::string, std::string> dealt;
    for (std::size_t position = 0; position < frase.size(); ++position) {
        (position % 2 == 0 ? dealt.first : dealt.second).push_back(frase[position]);
    }
    return dealt;
}

// A long split appends after what the strings already hold, an odd or an even number of
// characters, and leaves that untouched.
TEST(Inserimentocaratteri, LongSplitAppendsAfterWhatTheStringsHold) {
    const std::string frase = longSentence();
    const auto [pari, dispari] = dealtByParity(frase);
    const std::vector<std::pair<std::string, std::string>> held = {{"x", "yz"}, {"xy", "z"}};
    for (const auto& [heldPari, heldDispari] : held) {
        SCOPED_TRACE(testing::Message() << heldPari << " and " << heldDispari);
        classe instanza(frase, 0, 0, static_cast<std::int32_t>(frase.size()));
        instanza.stringPari = heldPari;
        instanza.stringDispari = heldDispari;
        instanza.Inserimentocaratteri();
        EXPECT_EQ(instanza.stringPari.substr(0, heldPari.size()), heldPari);
        EXPECT_EQ(instanza.stringDispari.substr(0, heldDispari.size()), heldDispari);
        EXPECT_EQ(firstDifference("what stringPari received",
                                  instanza.stringPari.substr(heldPari.size()), pari, 0),
                  "");
        EXPECT_EQ(firstDifference("what stringDispari received",
                                  instanza.stringDispari.substr(heldDispari.size()), dispari, 1),
                  "");
    }
}

TEST(Inserimentocaratteri, SecondSplitAppendsAgain) {
    const std::vector<SplitCase> cases = {
        {"whole sentence", "abc", 0, 0, 3, "acac", "bb", 4, 2},
        {"bound past the end", "ab", 1, 1, 9, "aa", "bb", 3, 3},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        classe instanza(c.frase, c.startPari, c.startDispari, c.bound);
        instanza.Inserimentocaratteri();
        instanza.Inserimentocaratteri();
        expectDealt(instanza, c);
    }
}

TEST(Lunghezza, BoundBecomesTheWholeSentence) {
    classe instanza("abcde", 0, 0, -4);
    instanza.lunghezza();
    EXPECT_EQ(instanza.L, 5);
    instanza.Inserimentocaratteri();
    EXPECT_EQ(instanza.stringPari, "ace");
    EXPECT_EQ(instanza.stringDispari, "bd");

    classe empty("", 0, 0, 7);
    empty.lunghezza();
    EXPECT_EQ(empty.L, 0);
}

// Takes the place of std::cout's buffer for one test, and notes where each flush happened. It is
// never const, since std::cout writes into it (hence the NOLINTs where one is made).
class CapturedStdout : public std::stringbuf {
public:
    CapturedStdout() : previous_(std::cout.rdbuf(this)) {}
    ~CapturedStdout() override { std::cout.rdbuf(previous_); }
    CapturedStdout(const CapturedStdout&) = delete;
    CapturedStdout& operator=(const CapturedStdout&) = delete;

    std::vector<std::size_t> flushedAt;

protected:
    int sync() override {
        flushedAt.push_back(str().size());
        return std::stringbuf::sync();
    }

private:
    std::streambuf* previous_;
};

struct ReportCase {
    const char* name;
    classe instanza;
    bool split;
    std::string expected;
};

TEST(Visualizzazione, WritesTheTwoLinesExactly) {
    const std::vector<ReportCase> cases = {
        {"after a split", classe("abcde", 0, 0, 5), true,
         "La stringa pari e' ace e ha 3 caratteri\nLa stringa dispari e' bd e ha 2 caratteri\n"},
        {"before any split", classe("abcde", 5, 7, 5), false,
         "La stringa pari e'  e ha 5 caratteri\nLa stringa dispari e'  e ha 7 caratteri\n"},
        {"nothing dealt", classe("abcde", 0, 0, 0), true,
         "La stringa pari e'  e ha 0 caratteri\nLa stringa dispari e'  e ha 0 caratteri\n"},
        {"extreme counts", classe("", kMin, kMax, 0), false,
         "La stringa pari e'  e ha -2147483648 caratteri\n"
         "La stringa dispari e'  e ha 2147483647 caratteri\n"},
        {"bytes as they are", classe(std::string("\xC3\xA8\xC3\0", 4), -1, 0, 4), true,
         std::string("La stringa pari e' \xC3\xC3 e ha 1 caratteri\nLa stringa dispari e' \xA8") +
             '\0' + " e ha 2 caratteri\n"},
    };
    for (ReportCase c : cases) {
        SCOPED_TRACE(c.name);
        if (c.split) {
            c.instanza.Inserimentocaratteri();
        }
        CapturedStdout captured;  // NOLINT(misc-const-correctness)
        c.instanza.visualizzazione();
        EXPECT_EQ(captured.str(), c.expected);
    }
}

TEST(Visualizzazione, FlushesAfterEachLine) {
    classe instanza("abcde", 0, 0, 5);
    instanza.Inserimentocaratteri();
    CapturedStdout captured;  // NOLINT(misc-const-correctness)
    instanza.visualizzazione();
    const std::string firstLine = "La stringa pari e' ace e ha 3 caratteri\n";
    EXPECT_EQ(captured.flushedAt,
              (std::vector<std::size_t>{firstLine.size(), captured.str().size()}));
}

}  // namespace
