/*
 * Runs one table of words against MatchCommand, which compares a typed word with a keyword
 * regardless of case.
 */
#include <gtest/gtest.h>

#include "base/MatchCommand.h"

namespace {

struct SMatchCase {
    const char* word;
    const char* keyword;
    // A positive n is how many leading characters must agree, so "queue" matches "q" over 1 and
    // "ho" fails "hou" over 3. With 0 or -1 the shorter string decides: "al" and "aliases" both
    // match "alias". An empty word matches none.
    int n;
    bool expected;
};

TEST(MatchCommandTest, ComparesPrefixesIgnoringCase) {
    const SMatchCase cases[] = {
        {"QUIT", "q", 1, true},
        {"quit", "q", 1, true},
        {"q", "q", 1, true},
        {"queue", "q", 1, true},
        {"Help", "h", 1, true},
        {"hello", "h", 1, true},
        {"hou", "hou", 3, true},
        {"HouseKeep", "hou", 3, true},
        {"ho", "hou", 3, false},
        {"addplayer", "addl", 4, false},
        {"addplayer", "add", 3, true},
        {"AddAllPlayers", "adda", 4, true},
        {"addlogfile", "addl", 4, true},
        {"t", "tab", 3, false},
        {"ta", "tab", 3, false},
        {"al", "alias", -1, true},
        {"aliases", "alias", -1, true},
        {"ALIAS", "alias", 0, true},
        {"alx", "alias", -1, false},
        {"", "alias", -1, false},
        {"", "-All", 0, false},
        {"", "view", 4, false},
    };
    for (const SMatchCase& c : cases) {
        EXPECT_EQ(MatchCommand(c.word, c.keyword, c.n), c.expected)
            << c.word << " vs " << c.keyword << " over " << c.n;
    }
}

}  // namespace
