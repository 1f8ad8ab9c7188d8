// How a game becomes a Slurm job: the options split as a shell would,
// srun's words, the job's name and log, and the lines of srun's log that
// tell why a job ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ShellWords.h"
#include "execution/SlurmJob.h"
#include "execution/SlurmLauncher.h"

namespace {

using Words = std::vector<std::string>;

TEST(ShellWordsTest, SplitsAsAShellWouldWithoutExpandingAnything) {
    const struct {
        const char* line;
        Words words;
    } cases[] = {
        {"", {}},
        {"  \t ", {}},
        {"-p chess --cpus-per-task=2", {"-p", "chess", "--cpus-per-task=2"}},
        {"--comment='two words'", {"--comment=two words"}},
        {"\"a \\\"b\\\" \\\\ \\$HOME \\x\"", {"a \"b\" \\ $HOME \\x"}},
        {"a\\ b c", {"a b", "c"}},
        {"'' \"\"", {"", ""}},
        {"$HOME ~ * ;|& `x`", {"$HOME", "~", "*", ";|&", "`x`"}},
        {"'it'\\''s'", {"it's"}},
    };
    for (const auto& test : cases) {
        Words words = {"before"};
        ASSERT_TRUE(SplitShellWords(test.line, words)) << test.line;
        Words expected = {"before"};
        expected.insert(expected.end(), test.words.begin(), test.words.end());
        EXPECT_EQ(words, expected) << test.line;
    }
    for (const char* broken : {"'open", "\"open", "a\\", "\"a\\\""}) {
        Words words = {"kept"};
        EXPECT_FALSE(SplitShellWords(broken, words)) << broken;
        EXPECT_EQ(words, Words{"kept"}) << broken;
    }
}

TEST(SlurmLauncherTest, SrunWordsJobNameAndLog) {
    EXPECT_EQ(CSlurmLauncher::SrunArguments("zorv-g17", {"-p", "chess"}, "/usr/bin/winboard",
                                            {"/cp", "/fcp='a b'", ""}),
              (Words{"--job-name=zorv-g17", "--ntasks=1", "-p", "chess", "/usr/bin/winboard", "/cp",
                     "/fcp='a b'", ""}));
    EXPECT_EQ(CSlurmLauncher::JobName("/t/files/g17.BAT"), "zorv-g17");
    EXPECT_EQ(CSlurmLauncher::JobName("g3.BAT"), "zorv-g3");
    EXPECT_EQ(CSlurmLauncher::JobName("/t.d/g3"), "zorv-g3");
    EXPECT_EQ(CSlurmLauncher::LogPath("/t/files/g17.BAT"), "/t/files/g17.slurm");
    EXPECT_EQ(CSlurmLauncher::LogPath("/t.d/g3"), "/t.d/g3.slurm");
}

TEST(SlurmLauncherTest, WhyAJobEndedIsSrunsErrorsAndCancellations) {
    const struct {
        const char* log;
        const char* why;
    } cases[] = {
        {"", ""},
        // A game played to its end: srun says nothing, the GUI's own words
        // do not count.
        {"gui: error in engine output\n", ""},
        {"srun: job 4 queued and waiting for resources\nsrun: job 4 has been allocated "
         "resources\n",
         ""},
        {"srun: error: invalid partition specified: nosuch\r\nsrun: error: Unable to allocate "
         "resources: Invalid partition name specified\n",
         "srun: error: invalid partition specified: nosuch\nsrun: error: Unable to allocate "
         "resources: Invalid partition name specified\n"},
        {"srun: Job step aborted: Waiting up to 4 seconds for job step to finish.\n"
         "slurmstepd-vm: error: *** STEP 2.0 ON vm CANCELLED AT 2026-12-15T18:15:10 ***\n"
         "srun: error: vm: task 0: Terminated\n",
         "srun: Job step aborted: Waiting up to 4 seconds for job step to finish.\n"
         "slurmstepd-vm: error: *** STEP 2.0 ON vm CANCELLED AT 2026-12-15T18:15:10 ***\n"
         "srun: error: vm: task 0: Terminated\n"},
        {"srun: job 4 queued and waiting for resources\nsrun: Job allocation 4 has been "
         "revoked\nsrun: Force Terminated JobId=4\n",
         "srun: Job allocation 4 has been revoked\nsrun: Force Terminated JobId=4\n"},
        {"srun: unrecognized option '--bogus'\nTry \"srun --help\" for more information\n",
         "srun: unrecognized option '--bogus'\n"},
        {"slurmstepd-vm: error: execve(): /opt/gui: No such file or directory\n"
         "srun: error: vm: task 0: Exited with exit code 2\n",
         "slurmstepd-vm: error: execve(): /opt/gui: No such file or directory\n"
         "srun: error: vm: task 0: Exited with exit code 2\n"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(CSlurmJob::FailureLines(test.log), test.why) << test.log;
    }
}

TEST(SlurmLauncherTest, QueuedJobIdAndReasonsToWaitForEver) {
    const struct {
        const char* log;
        const char* id;
    } logs[] = {
        {"", ""},
        {"srun: job 417 queued and waiting for resources\n", "417"},
        {"gui says hello\nsrun: job 9 queued and waiting for resources\n", "9"},
        {"srun: job 4; rm queued and waiting\n", ""},
        {"srun: job  queued and waiting\n", ""},
    };
    for (const auto& test : logs) EXPECT_EQ(CSlurmJob::QueuedJobId(test.log), test.id) << test.log;
    for (const char* reason : {"PartitionTimeLimit", "PartitionNodeLimit", "BadConstraints"}) {
        EXPECT_TRUE(CSlurmJob::WaitsForEver(reason)) << reason;
    }
    for (const char* reason : {"", "Resources", "Priority", "PartitionDown", "ReqNodeNotAvail"}) {
        EXPECT_FALSE(CSlurmJob::WaitsForEver(reason)) << reason;
    }
}

}  // namespace
