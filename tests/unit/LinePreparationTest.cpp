// How a queued line is prepared before the interpreter sees it: splitting
// at backslash-n, alias expansion, %-variables and batch files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GlobalsFixture.h"
#include "base/StateLock.h"
#include "command/InputWait.h"
#include "command/Variables.h"

namespace {

class LinePreparationTest : public CGlobalsTest {
protected:
    void SetUp() override {
        CGlobalsTest::SetUp();
        m_input = std::make_unique<CInputWait>(false);
    }
    void TearDown() override {
        m_input.reset();
        CGlobalsTest::TearDown();
    }
    // Queues a line as the console reader does: push, then signal.
    void Push(const std::string& line) {
        {
            std::lock_guard<std::mutex> state(StateMutex());
            m_input->Push(line);
        }
        CInputWait::SignalInputWait();
    }
    // Every line the interpreter would get for the pushed lines.
    std::vector<std::string> Drain(size_t count) {
        std::vector<std::string> lines;
        std::string line;
        for (size_t i = 0; i < count; ++i) {
            EXPECT_TRUE(m_input->GetLine(line));
            lines.push_back(line);
        }
        return lines;
    }
    std::string Prepared(const std::string& line) {
        Push(line);
        return Drain(1)[0];
    }
    void Alias(const std::string& name, const std::string& value) {
        std::lock_guard<std::mutex> state(StateMutex());
        g_pSettings->AddAlias(name, value);
    }

    std::unique_ptr<CInputWait> m_input;
};

TEST_F(LinePreparationTest, BackslashNSplitsIntoLinesRunFirst) {
    Push("com first");
    Push("com a\\ncom b\\ncom c");
    // The split-off parts come ahead of everything pending before.
    EXPECT_EQ(Drain(4), (std::vector<std::string>{"com first", "com a", "com b", "com c"}));
    EXPECT_EQ(Prepared("com x\\\\ny"), "com x\\ny");
}

TEST_F(LinePreparationTest, AliasesExpandInsideWordsInListOrder) {
    Alias("ab", "X");
    Alias("abc", "Y");
    Alias("gb", "GameBegin");
    Alias("GameBegin", "com begin");
    const struct {
        const char* line;
        const char* expected;
    } cases[] = {
        {"abc", "Xc"},                                 // ab is tried before abc
        {"com preabpost", "com preXpost"},             // inside a longer word
        {"gb", "com begin"},                           // an alias naming another
        {"com  no   aliases ", "com  no   aliases "},  // spacing kept
        {"com  ab   z", "com X z"},                    // rejoined with single blanks
        {"com \"ab\" z", "com \"ab\" z"},              // quoted among others: left alone
        {"\"ab\"", "\"X\""},                           // the whole line: expanded
        {"!com ab %%x", "com ab %%x"},                 // "!" stops expansion only
    };
    for (const auto& c : cases) EXPECT_EQ(Prepared(c.line), c.expected) << c.line;
}

// Expansion works on the words as typed: the backslash-n that separates the
// commands of a value survives, also a one-word value and a value whose
// other words are variables, and so do the backslashes of a path.
TEST_F(LinePreparationTest, AliasValuesKeepTheirBackslashes) {
    Alias("GameEWhite", "Marlow");
    Alias("done", "TextTable\\nquit");
    Alias("hook", "com GameEWhite won\\ncom next");
    // A line after each, so that a value that failed to split shows up as
    // a wrong line instead of a wait for one more.
    Push("done");
    Push("com after");
    ASSERT_EQ(Drain(2), (std::vector<std::string>{"TextTable", "quit"}));
    EXPECT_EQ(Drain(1)[0], "com after");
    Push("hook");
    Push("com after");
    ASSERT_EQ(Drain(2), (std::vector<std::string>{"com Marlow won", "com next"}));
    EXPECT_EQ(Drain(1)[0], "com after");
    EXPECT_EQ(Prepared("com c:\\t\\games GameEWhite"), "com c:\\t\\games Marlow");
}

TEST_F(LinePreparationTest, AliasContainingItsNameIsRefused) {
    Alias("loop", "com LOOP again");
    EXPECT_EQ(Printed(),
              "Alias name can't be substring of its value, that leads to an infinite loop.\n");
    std::lock_guard<std::mutex> state(StateMutex());
    EXPECT_EQ(g_pSettings->Aliases().Find("loop"), nullptr);
}

TEST_F(LinePreparationTest, AliasCyclesStopWithAMessageAndRunNothing) {
    Alias("ping", "pong x");
    Alias("pong", "ping y");
    // Doubling cycles are stopped by the length bound.
    Alias("dup", "dop dop");
    Alias("dop", "dup dup");
    // A cycle that makes lines of its own with every round.
    Alias("tick", "com a\\ntock");
    Alias("tock", "com b\\ntick");
    // A cycle that grows by two characters a round, inside one word: no
    // cut at a command line's length may settle it.
    Alias("aa", "xbbx");
    Alias("bb", "yaay");
    for (const char* line : {"ping", "dup", "tick", "aa", "com aa"}) {
        Printed();
        Push(line);
        EXPECT_EQ(Prepared("com next"), "com next") << line;
        EXPECT_EQ(Printed(),
                  "Alias expansion stopped: the aliases of this line expand into each other; "
                  "the line is not run.\n")
            << line;
    }
}

// A value may make a line longer than a typed one; an alias near its end is
// expanded as well as one at its start.
TEST_F(LinePreparationTest, AliasesExpandOverTheWholeOfALongLine) {
    const std::string filler(600, 'x');
    Alias("long", "com " + filler + " tail");
    Alias("tail", "end");
    EXPECT_EQ(Prepared("long"), "com " + filler + " end");
    EXPECT_EQ(Printed(), "");
}

TEST_F(LinePreparationTest, EmptyAliasRunsNothing) {
    Alias("quiet", "");
    Push("quiet");
    EXPECT_EQ(Prepared("com next"), "com next");
}

TEST_F(LinePreparationTest, VariablesAreSubstituted) {
    g_pSettings->RunnerInterval = 1500;
    g_pSettings->AutoRun = true;
    const struct {
        const char* line;
        const char* expected;
    } cases[] = {
        {"com %RunnerInterval", "com 1500"},
        {"com %runnerintervalx", "com 1500x"},
        {"com %%RunnerInterval", "com %%RunnerInterval"},
        {"com %AutoRun %Nothing 50%", "com ON %Nothing 50%"},
        {"%%AutoRun %AutoRun", "%%AutoRun ON"},
    };
    for (const auto& c : cases) EXPECT_EQ(Prepared(c.line), c.expected) << c.line;
}

TEST(SubstituteVariablesTest, ScansFromTheEndAndSkipsInsertedText) {
    std::vector<SVariable> variables = {{"A", "%B"}, {"B", "b"}, {"Round", "R"}, {"Rounds", "S"}};
    std::string line = "%A %B";
    SubstituteVariables(line, variables);
    EXPECT_EQ(line, "%B b");  // one pass does not rescan the value of %A
    SubstituteVariables(line, variables);
    EXPECT_EQ(line, "b b");
    line = "%Rounds";
    SubstituteVariables(line, variables);
    EXPECT_EQ(line, "Rs");  // the first name in table order wins
}

TEST_F(LinePreparationTest, BatchFilesRunByNameWithinTheLineLimit) {
    WriteFile("games.TCF", "com one\ncom two\ngames\n");
    EXPECT_EQ(Prepared("games"), "com one");
    EXPECT_EQ(Drain(1)[0], "com two");
    // From the second line on a batch file can call another; here itself.
    EXPECT_EQ(Drain(1)[0], "com one");

    std::string many;
    for (int i = 1; i <= 3000; ++i) many += "com " + std::to_string(i) + "\n";
    WriteFile("many.tcf", many);
    g_pSettings->Extension = "tcf";
    m_input = std::make_unique<CInputWait>(false);
    Push("many");
    std::vector<std::string> lines = Drain(2048);
    EXPECT_EQ(lines.back(), "com 2048");
    Push("com after");
    EXPECT_EQ(Drain(1)[0], "com after");
}

TEST_F(LinePreparationTest, ProgramsAndDirectoriesAreNotBatchFiles) {
    // A program by its execute bit (POSIX) or by its extension (Windows).
    WriteFile("tool.exe", "com must not run\n");
    std::filesystem::permissions(PathOf("tool.exe"), std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    std::filesystem::create_directory(PathOf("folder"));
    EXPECT_EQ(Prepared("tool.exe x"), "tool.exe x");
    EXPECT_EQ(Prepared("folder"), "folder");
    // A folder, a program or another file of a batch file's name does not
    // hide it: the name with the extension is tried first in each place,
    // and folders and programs are passed over (here for BatchDir).
    std::filesystem::create_directory(PathOf("t1"));
    WriteFile("t1.TCF", "com from t1\n");
    std::filesystem::create_directory(PathOf("batches"));
    WriteFile("batches/folder.TCF", "com from folder\n");
    WriteFile("batches/tool.exe.TCF", "com from tool\n");
    g_pSettings->BatchDir = PathOf("batches");
    WriteFile("demo", "");
    WriteFile("demo.TCF", "com from demo\n");
    EXPECT_EQ(Prepared("t1"), "com from t1");
    EXPECT_EQ(Prepared("folder"), "com from folder");
    EXPECT_EQ(Prepared("tool.exe"), "com from tool");
    EXPECT_EQ(Prepared("demo"), "com from demo");
    EXPECT_EQ(Prepared("demo.TCF"), "com from demo");
    // An empty batch file says so and runs nothing; the next line is
    // prepared as any other.
    WriteFile("empty", "");
    Printed();
    Push("empty");
    Push("t1");
    EXPECT_EQ(Drain(2), (std::vector<std::string>{"", "com from t1"}));
    EXPECT_EQ(Printed(), "Batch file 'empty' is empty: nothing to run.\n");
}

// The command loop gets its line with the state lock held and runs it
// before releasing it: a line another thread queues meanwhile waits, and so
// the line after an Alias line is prepared only once that line has run.
TEST_F(LinePreparationTest, TheNextLineIsPreparedOnlyAfterTheLineTakenHasRun) {
    Push("!alias later com defined");
    Push("later");
    std::unique_lock<std::mutex> state(StateMutex(), std::defer_lock);
    std::string line;
    ASSERT_TRUE(m_input->GetLine(line, state));
    EXPECT_EQ(line, "alias later com defined");
    ASSERT_TRUE(state.owns_lock());
    std::thread reader([&] { Push("com typed"); });
    // Time for the push, which would prepare "later" now if it could.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    g_pSettings->AddAlias("later", "com defined");  // the Alias line runs
    state.unlock();
    reader.join();
    EXPECT_EQ(Drain(2), (std::vector<std::string>{"com defined", "com typed"}));
}

TEST_F(LinePreparationTest, ALinePushedByAnotherThreadWakesTheWait) {
    std::thread producer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        {
            std::lock_guard<std::mutex> state(StateMutex());
            g_pSettings->AddAlias("GameEWhite", "Marlow");
        }
        std::lock_guard<std::mutex> state(StateMutex());
        CInputWait::SignalInputWait();
    });
    // Nothing is pending: GetLine prints the prompt and waits. The producer
    // only signals; a signal with nothing queued hands out an empty line.
    std::string line = "unchanged";
    EXPECT_TRUE(m_input->GetLine(line));
    EXPECT_EQ(line, "");
    producer.join();
    EXPECT_EQ(Printed(), "\n> ");

    std::thread pusher([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        {
            std::lock_guard<std::mutex> state(StateMutex());
            m_input->Push("com %RunnerInterval from the runner");
        }
        CInputWait::SignalInputWait();
    });
    EXPECT_TRUE(m_input->GetLine(line));
    EXPECT_EQ(line, "com 2000 from the runner");
    pusher.join();
}

}  // namespace

// Hooks queued one after another before the command loop takes the first:
// every line that comes of a hook, the later pieces of its alias and the
// lines of a batch file it runs, sees that hook's own values, although the
// later hooks have set the same variables since.
TEST_F(LinePreparationTest, EachHookSeesItsOwnValues) {
    WriteFile("report.TCF", "com batch GameENumber\ncom batch GameEResult\n");
    Alias("GameEnd", "com GameEWhite GameEResult\\nreport");
    const auto pushHook = [this](const char* white, const char* number, const char* result) {
        {
            std::lock_guard<std::mutex> state(StateMutex());
            m_input->Push(
                "GameEnd",
                {{"GameEWhite", white}, {"GameENumber", number}, {"GameEResult", result}});
        }
        CInputWait::SignalInputWait();
    };
    pushHook("Anna", "1", "1-0");
    pushHook("Boris", "2", "0-1");
    pushHook("Clara", "3", "1/2");
    Push("com typed GameENumber");
    EXPECT_EQ(Drain(10),
              (std::vector<std::string>{"com Anna 1-0", "com batch 1", "com batch 1-0",   //
                                        "com Boris 0-1", "com batch 2", "com batch 0-1",  //
                                        "com Clara 1/2", "com batch 3", "com batch 1/2",  //
                                        "com typed 3"}));
}
