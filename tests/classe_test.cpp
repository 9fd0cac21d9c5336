#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

// The tests reach the class through the program's one source file, whose entry point is renamed so
// that the tests' own can run.
#define main pari_dispari_main
#include "main.cpp"  // NOLINT(bugprone-suspicious-include)
#undef main

// The program's main takes no parameters, so that no argument, variable or program name can reach
// it: given any, this test no longer builds.
static_assert(std::is_same_v<decltype(pari_dispari_main), int()> ||
                  std::is_same_v<decltype(pari_dispari_main), int() noexcept>,
              "main takes no parameters");

// GoogleTest's own main() would first print where it comes from, which says nothing of a failure.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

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
    EXPECT_EQ(expected, dealt);
    EXPECT_EQ(c.frase, instanza.Frase);
    EXPECT_EQ(c.bound, instanza.L);
}

// PIECE written TIMES times over: a sentence longer than an 8-bit index can count, so that an
// index or a bound that wraps there shows, by a wrong deal or by a split that never ends.
std::string repeated(const std::string& piece, std::size_t times) {
    std::string whole;
    for (std::size_t i = 0; i < times; ++i) {
        whole += piece;
    }
    return whole;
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
        {"past 255 characters", repeated("ab", 150) + "c", 0, 0, 301, repeated("a", 150) + "c",
         repeated("b", 150), 151, 150},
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

// It sets the bound and nothing else: what a split has dealt out stays.
TEST(Lunghezza, KeepsWhatWasDealt) {
    classe instanza("abcde", 1, 2, 2);
    instanza.Inserimentocaratteri();
    instanza.lunghezza();
    EXPECT_EQ(dealtState(instanza.stringPari, instanza.stringDispari, instanza.NumCaratteriPari,
                         instanza.NumCaratteriDispari),
              dealtState("a", "b", 2, 3));
    EXPECT_EQ(instanza.Frase, "abcde");
    EXPECT_EQ(instanza.L, 5);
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
        {"bytes as they are, NUL among them", classe(std::string("\xC3\xA8\0\0", 4), -1, 0, 4),
         true,
         std::string("La stringa pari e' \xC3") + '\0' +
             " e ha 1 caratteri\nLa stringa dispari e' \xA8" + '\0' + " e ha 2 caratteri\n"},
    };
    for (ReportCase c : cases) {
        SCOPED_TRACE(c.name);
        if (c.split) {
            c.instanza.Inserimentocaratteri();
        }
        CapturedStdout captured;  // NOLINT(misc-const-correctness)
        c.instanza.visualizzazione();
        const std::string& expected = c.expected;
        const std::string written = captured.str();
        EXPECT_EQ(expected, written) << "(-: expected, +: written)";
    }
}

// Each flush comes just after a line end: what the lines say is the other test's to check.
TEST(Visualizzazione, FlushesAfterEachLine) {
    classe instanza("abcde", 0, 0, 5);
    instanza.Inserimentocaratteri();
    CapturedStdout captured;  // NOLINT(misc-const-correctness)
    instanza.visualizzazione();
    const std::string written = captured.str();
    std::vector<std::size_t> lineEnds;
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (written[i] == '\n') {
            lineEnds.push_back(i + 1);
        }
    }
    const std::vector<std::size_t>& flushes = captured.flushedAt;
    EXPECT_EQ(lineEnds, flushes);
}

}  // namespace
