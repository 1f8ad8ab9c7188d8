// The lease that lets the games of one host share one Xvfb: when an earlier
// game's server may be reused, decided with a steered clock and socket.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchProgram.h"
#include "tools/winboard/DisplayLease.h"

namespace {

// The steered clock stands still at this value. Some cases below spell out 1799999995, which is
// this time less 5 seconds, so they must change together with it.
const int64_t kNow = 1800000000;

// The two texts are borrowed pointers: the strings behind them must outlive the cases.
struct SLeaseCase {
    const char* name;
    const char* file;      // the lease file of host "node1"; null: none
    bool socketAnswers;    // a server listens on the display's socket
    const char* expected;  // the display reused, or ""
};

// The whole text of a lease file, one field to a line. Renew is checked against it character by
// character, so the order of the fields and the server id 4321 matter there.
std::string Lease(const std::string& display, const std::string& host, int64_t renewed) {
    return "display " + display + "\nserver 4321\nhost " + host + "\nrenewed " +
           std::to_string(renewed) + "\n";
}

// The display number Reusable gives, or "".
std::string Reused(const CDisplayLease& lease) {
    CDisplayLease::SServer server;
    return lease.Reusable(server) ? server.number : std::string();
}

}  // namespace

TEST(WinboardDisplayLeaseTest, AnEarlierGamesServerIsReusedOnlyWhenItMustStillBeThere) {
    const std::string fresh = Lease("7", "node1", kNow - 5);
    // The limit itself is excluded: a lease aged kReuseSeconds - 1 is still good, and one aged
    // exactly kReuseSeconds is stale.
    const std::string lastSafe = Lease("7", "node1", kNow - CDisplayLease::kReuseSeconds + 1);
    const std::string stale = Lease("7", "node1", kNow - CDisplayLease::kReuseSeconds);
    const std::string future = Lease("7", "node1", kNow + 5);
    const std::string otherHost = Lease("7", "node2", kNow - 5);
    const std::vector<SLeaseCase> cases = {
        {"fresh", fresh.c_str(), true, "7"},
        {"just young enough", lastSafe.c_str(), true, "7"},
        {"stale: the server may have ended itself", stale.c_str(), true, ""},
        {"renewed in the future: the clock was set back", future.c_str(), true, ""},
        {"missing", nullptr, true, ""},
        {"socket gone: the server was killed", fresh.c_str(), false, ""},
        {"another host's lease copied over ours", otherHost.c_str(), true, ""},
        {"display written with its colon", "display :7\nhost node1\nrenewed 1799999995\n", true,
         ""},
        {"no time", "display 7\nhost node1\n", true, ""},
        {"no server id: still usable", "display 7\nhost node1\nrenewed 1799999995\n", true, "7"},
        {"empty", "", true, ""},
    };
    for (const SLeaseCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case gets a directory of its own, so no lease is left over from the case before.
        CScratchProgram dir;
        // A null pointer leaves the file out, while "" writes an empty one; both must lead to no
        // reuse.
        if (test.file != nullptr) dir.WriteFile("winboard.display.node1", test.file);
        std::vector<std::string> asked;
        CDisplayLease lease(dir.Dir(), "node1",
                            {[] { return kNow; },
                             [&](const std::string& socket) {
                                 asked.push_back(socket);
                                 return test.socketAnswers;
                             }});
        EXPECT_EQ(Reused(lease), test.expected);
        // Where the file itself passes, the socket must be asked about exactly once, and its path
        // is made from the display number: 7 gives X7. For leases refused because of their text or
        // age, nothing is required of the question.
        if (std::string(test.expected) == "7" || !test.socketAnswers) {
            EXPECT_EQ(asked, std::vector<std::string>{"/tmp/.X11-unix/X7"});
        }
    }
}

TEST(WinboardDisplayLeaseTest, EachHostHasALeaseOfItsOwn) {
    EXPECT_EQ(CDisplayLease::FileNameFor("node-1.example.org"),
              "winboard.display.node-1.example.org");
    // Blanks, slashes, backslashes and colons become underscores, so that the host's name cannot
    // lead into another directory. Dots and dashes stay.
    EXPECT_EQ(CDisplayLease::FileNameFor("a b/c\\d:e"), "winboard.display.a_b_c_d_e");
    CScratchProgram dir;
    // The socket answers for every display, so only the file's name keeps node1 from taking the
    // server of node2.
    CDisplayLease::SChecks checks{[] { return kNow; }, [](const std::string&) { return true; }};
    CDisplayLease other(dir.Dir(), "node2", checks);
    ASSERT_TRUE(other.Renew({"5", 99}));
    EXPECT_TRUE(dir.FileExists("winboard.display.node2"));
    EXPECT_EQ(Reused(CDisplayLease(dir.Dir(), "node1", checks)), "");
    EXPECT_EQ(Reused(other), "5");
}

TEST(WinboardDisplayLeaseTest, RenewWritesTheLeaseAndDropRemovesOnlyItsOwnDisplay) {
    CScratchProgram dir;
    // The clock function holds a reference to this variable, so moving it on below ages a lease
    // that is already written.
    int64_t now = kNow;
    CDisplayLease lease(dir.Dir(), "node1",
                        {[&] { return now; }, [](const std::string&) { return true; }});
    ASSERT_TRUE(lease.Renew({"12", 4321}));
    EXPECT_EQ(dir.ReadFile("winboard.display.node1"), Lease("12", "node1", kNow));
    // The age is now exactly kReuseSeconds, the first one at which reuse is refused.
    now += CDisplayLease::kReuseSeconds;
    EXPECT_EQ(Reused(lease), "");
    CDisplayLease::SServer server;
    // Read does not look at the age. It gives back the number and id of a stale lease, and Renew
    // can then write the same server with the present time.
    ASSERT_TRUE(lease.Read(server));
    EXPECT_EQ(server.number, "12");
    EXPECT_EQ(server.id, 4321);
    ASSERT_TRUE(lease.Renew(server));
    EXPECT_EQ(Reused(lease), "12");
    // Another game's newer server took the lease: ours is not withdrawn.
    lease.Drop("13");
    EXPECT_TRUE(lease.Read(server));
    // The number matches this time, so the file itself goes and Read finds nothing more.
    lease.Drop("12");
    EXPECT_FALSE(dir.FileExists("winboard.display.node1"));
    EXPECT_FALSE(lease.Read(server));
}
