// How a game becomes a Slurm job and what the launcher asks of Slurm: the
// options split as a shell would, sbatch's words and the job's script, the
// lines of a job's output that tell why it ended, and, against a fake
// Slurm, the calls themselves: one squeue for all jobs a look, held jobs
// released at the next look, refusals, jobs that would wait for ever,
// jobs let go and jobs found again after a restart.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GlobalsFixture.h"
#include "PlayObjects.h"
#include "TextLines.h"
#include "base/ShellWords.h"
#include "execution/Runner.h"
#include "execution/SettingLauncher.h"
#include "execution/SlurmJob.h"
#include "execution/SlurmLauncher.h"
#include "execution/SlurmQueue.h"
#include "platform/Platform.h"
#include "tourney/Tourney.h"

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

TEST(SlurmLauncherTest, SbatchWordsScriptNameLogAndHandle) {
    EXPECT_EQ(CSlurmLauncher::SbatchArguments("zorv-g17", "/t/files", "/t/files/g17.slurm",
                                              {"-p", "chess"}, "script"),
              (Words{"--parsable", "--hold", "--no-requeue", "--job-name=zorv-g17", "--ntasks=1",
                     "--chdir=/t/files", "--output=/t/files/g17.slurm", "--open-mode=append", "-p",
                     "chess", "--wrap=script"}));
    // Every word reaches the program as it is: the shell sees only quotes.
    // A second run of the job (requeued) plays nothing.
    EXPECT_EQ(CSlurmLauncher::JobScript("/usr/bin/winboard", {"/cp", "/fcp='a b' $HOME", ""}),
              "if [ \"${SLURM_RESTART_COUNT:-0}\" != 0 ]; then echo \"Zorvane: Slurm runs this job "
              "again; its game is played by a new job.\"; exit 0; fi; echo \"Zorvane: the game's "
              "program starts.\"; '/usr/bin/winboard' '/cp' '/fcp='\\''a b'\\'' $HOME' ''; "
              "status=$?; echo \"Zorvane: the game's program ended with status $status\"; exit "
              "$status");
    EXPECT_EQ(CSlurmLauncher::JobName("/t/files/g17.BAT"), "zorv-g17");
    EXPECT_EQ(CSlurmLauncher::JobName("g3.BAT"), "zorv-g3");
    EXPECT_EQ(CSlurmLauncher::JobName("/t.d/g3"), "zorv-g3");
    EXPECT_EQ(CSlurmLauncher::LogPath("/t/files/g17.BAT"), "/t/files/g17.slurm");
    EXPECT_EQ(CSlurmLauncher::LogPath("/t.d/g3"), "/t.d/g3.slurm");

    const struct {
        Words lines;
        const char* id;
    } submitted[] = {
        {{"417"}, "417"},
        {{"sbatch: warning: something", "52;cluster"}, "52"},
        {{"sbatch: error: Batch job submission failed: Invalid partition name specified"}, ""},
        {{}, ""},
        {{"12a"}, ""},
    };
    for (const auto& test : submitted) {
        EXPECT_EQ(CSlurmLauncher::SubmittedId(test.lines), test.id) << test.id;
    }
    const struct {
        const char* handle;
        const char* id;  // null: not a handle
        const char* log;
    } handles[] = {
        {"slurm 17 /t/my files/g17.slurm", "17", "/t/my files/g17.slurm"},
        {"slurm 17", nullptr, nullptr},
        {"slurm x /t/g1.slurm", nullptr, nullptr},
        {"local 17 /t/g1.slurm", nullptr, nullptr},
        {"slurm  /t/g1.slurm", nullptr, nullptr},
    };
    for (const auto& test : handles) {
        std::string id;
        std::string log;
        ASSERT_EQ(CSlurmLauncher::ReadHandle(test.handle, id, log), test.id != nullptr)
            << test.handle;
        if (test.id == nullptr) continue;
        EXPECT_EQ(id, test.id);
        EXPECT_EQ(log, test.log);
    }
}

TEST(SlurmLauncherTest, WhyAJobEndedIsSlurmsAndTheScriptsLines) {
    const struct {
        const char* log;
        const char* why;
    } cases[] = {
        {"", ""},
        // A game played to its end: the GUI's own words do not count.
        {"gui: error in engine output\nZorvane: the game's program ended with status 0\n", ""},
        {"slurmstepd-vm: error: *** JOB 21 ON vm CANCELLED AT 2026-12-15T23:06:16 ***\r\n",
         "slurmstepd-vm: error: *** JOB 21 ON vm CANCELLED AT 2026-12-15T23:06:16 ***\n"},
        {"/var/spool/job00022/slurm_script: 4: exec: /opt/gui: not found\n",
         "/var/spool/job00022/slurm_script: 4: exec: /opt/gui: not found\n"},
        {"srun: error: vm: task 0: Exited with exit code 2\nsbatch: error: x\n",
         "srun: error: vm: task 0: Exited with exit code 2\nsbatch: error: x\n"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(CSlurmJob::FailureLines(test.log), test.why) << test.log;
    }
}

TEST(SlurmLauncherTest, StatesReasonsAndSqueueLines) {
    using EState = CSlurmQueue::EState;
    const struct {
        const char* word;
        EState state;
    } words[] = {
        {"PENDING", EState::kWaiting},       {"CONFIGURING", EState::kWaiting},
        {"RUNNING", EState::kRunning},       {"SUSPENDED", EState::kRunning},
        {"SOMETHING_NEW", EState::kRunning}, {"COMPLETING", EState::kRunning},
        {"COMPLETED", EState::kEnded},       {"CANCELLED", EState::kEnded},
        {"FAILED", EState::kEnded},          {"TIMEOUT", EState::kEnded},
        {"NODE_FAIL", EState::kEnded},       {"OUT_OF_MEMORY", EState::kEnded},
    };
    for (const auto& test : words)
        EXPECT_EQ(CSlurmQueue::StateOf(test.word), test.state) << test.word;
    for (const char* reason : {"PartitionTimeLimit", "PartitionNodeLimit", "BadConstraints"}) {
        EXPECT_TRUE(CSlurmQueue::WaitsForEver(reason)) << reason;
    }
    for (const char* reason : {"", "Resources", "Priority", "PartitionDown", "JobHeldUser"}) {
        EXPECT_FALSE(CSlurmQueue::WaitsForEver(reason)) << reason;
    }
    CSlurmQueue::SLine line;
    ASSERT_TRUE(CSlurmQueue::ParseLine(
        "17\tPENDING\tzorv-g3\tReqNodeNotAvail, UnavailableNodes:vm\t/t/my files", line));
    EXPECT_EQ(line.id, "17");
    EXPECT_EQ(line.word, "PENDING");
    EXPECT_EQ(line.name, "zorv-g3");
    EXPECT_EQ(line.reason, "ReqNodeNotAvail, UnavailableNodes:vm");
    EXPECT_EQ(line.directory, "/t/my files");
    for (const char* broken :
         {"", "17\tPENDING\tzorv-g3\tNone", "slurm_load_jobs error: Invalid job id specified",
          "17_3\tPENDING\tzorv-g3\tNone\t/t", "\tPENDING\tx\tNone\t/t"}) {
        EXPECT_FALSE(CSlurmQueue::ParseLine(broken, line)) << broken;
    }
}

// Slurm as the launcher sees it: jobs with a state, a reason, a name and a
// directory, the programs' answers, and every call made. A job's node
// writes the script's first line to its output when squeue first says it
// runs.
class CFakeSlurm {
public:
    struct SJob {
        std::string word = "PENDING";
        std::string reason = "JobHeldUser";
        std::string name;
        std::string directory;
        int restarts = 0;  // squeue's RestartCnt
    };

    int Run(const std::string& program, const Words& arguments, Words& lines) {
        calls.push_back(program + Joined(arguments));
        if (!answers) return -1;
        if (program == "sbatch") return Submit(arguments, lines);
        if (program == "scontrol" && arguments.at(0) == "ping") {
            lines.push_back(std::string("Slurmctld(primary) at vm is ") +
                            (controllerDown ? "DOWN" : "UP"));
            return controllerDown ? 1 : 0;
        }
        if (program == "scontrol") {
            for (const std::string& id : Split(arguments.at(1))) jobs.at(id).reason = "None";
            return 0;
        }
        if (program == "scancel") {
            for (const std::string& id : arguments) {
                if (jobs.count(id) != 0) jobs[id].word = "CANCELLED";
            }
            return 0;
        }
        return Queue(arguments, lines);
    }

    // The calls made to program since the last look.
    Words CallsTo(const std::string& program) {
        Words found;
        for (const std::string& call : calls) {
            if (call.rfind(program + " ", 0) == 0) found.push_back(call);
        }
        return found;
    }

    std::map<std::string, SJob> jobs;
    Words calls;
    bool answers = true;          // false: no program can be run
    std::string refusal;          // sbatch refuses with this line
    bool controllerDown = false;  // squeue fails
    bool submitTimesOut = false;  // sbatch fails, and its job is there
    int nextId = 100;
    // The output files of the jobs whose script has not started yet.
    std::map<std::string, std::string> unstarted;

private:
    static std::string Joined(const Words& words) {
        std::string text;
        for (const std::string& word : words) text += " " + word;
        return text;
    }
    static Words Split(const std::string& list) {
        Words ids;
        size_t start = 0;
        for (size_t comma; (comma = list.find(',', start)) != std::string::npos; start = comma + 1)
            ids.push_back(list.substr(start, comma - start));
        ids.push_back(list.substr(start));
        return ids;
    }
    // The value of the option --name=value among arguments.
    static std::string Option(const Words& arguments, const std::string& name) {
        for (const std::string& word : arguments) {
            if (word.rfind("--" + name + "=", 0) == 0) return word.substr(name.size() + 3);
        }
        return std::string();
    }
    int Submit(const Words& arguments, Words& lines) {
        if (!refusal.empty()) {
            lines.push_back(refusal);
            return 1;
        }
        const std::string id = std::to_string(nextId++);
        jobs[id] = {"PENDING", "JobHeldUser", Option(arguments, "job-name"),
                    Option(arguments, "chdir")};
        unstarted[id] = Option(arguments, "output");
        // A controller too busy to answer in time takes the job all the same.
        if (submitTimesOut) {
            lines.push_back(
                "sbatch: error: Batch job submission failed: Socket timed out on send/recv "
                "operation");
            return 1;
        }
        lines.push_back(id);
        return 0;
    }
    int Queue(const Words& arguments, Words& lines) {
        if (controllerDown) {
            lines.push_back("slurm_load_jobs error: Socket timed out on send/recv operation");
            return 1;
        }
        Words ids;
        bool pendingOnly = false;
        for (size_t k = 0; k + 1 < arguments.size(); ++k) {
            if (arguments[k] == "-j") ids = Split(arguments[k + 1]);
            if (arguments[k] == "-t" && arguments[k + 1] == "PD") pendingOnly = true;
        }
        if (ids.empty()) {
            for (const auto& [id, job] : jobs) {
                if (!pendingOnly || job.word == "PENDING") ids.push_back(id);
            }
        }
        for (const std::string& id : ids) {
            const auto found = jobs.find(id);
            if (found == jobs.end()) {
                if (ids.size() > 1) continue;
                lines.push_back("slurm_load_jobs error: Invalid job id specified");
                return 1;
            }
            const SJob& job = found->second;
            if (job.word == "RUNNING" && unstarted.count(id) != 0) {
                platform::AppendToFile(unstarted[id],
                                       std::string(CSlurmJob::kProgramStarts) + "\n");
                unstarted.erase(id);
            }
            if (std::find(arguments.begin(), arguments.end(), "-O") != arguments.end()) {
                lines.push_back(std::to_string(job.restarts) + "                   ");
                continue;
            }
            lines.push_back(id + "\t" + job.word + "\t" + job.name + "\t" + job.reason + "\t" +
                            job.directory);
        }
        return 0;
    }
};

class SlurmQueueTest : public CGlobalsTest {
protected:
    void SetUp() override {
        CGlobalsTest::SetUp();
        g_pSettings->RunnerInterval = 1000;
        queue = std::make_shared<CSlurmQueue>(
            [this](const std::string& program, const Words& arguments, Words& lines) {
                return slurm.Run(program, arguments, lines);
            },
            [this] { return now; });
        launcher = std::make_unique<CSlurmLauncher>(queue);
        platform::FullPath(m_dir, directory);
    }
    void TearDown() override {
        launcher.reset();
        queue.reset();
        CGlobalsTest::TearDown();
    }

    // Starts game number (its batch file runs a GUI that is not there: the
    // fake Slurm runs nothing).
    std::unique_ptr<CGameProcess> Launch(int number) {
        const std::string name = "g" + std::to_string(number);
        WriteFile(name + ".BAT",
                  "@rem Round 1\n@if NOT EXIST " + name + ".PGN /opt/gui /sgf=" + name + ".PGN\n");
        std::string failure;
        std::unique_ptr<CGameProcess> job =
            launcher->Launch(PathOf(name + ".BAT"), m_dir, nullptr, failure);
        EXPECT_EQ(failure, "");
        return job;
    }
    // The runner's next look, a second later.
    void NextLook() {
        now += 1000;
        slurm.calls.clear();
    }

    CFakeSlurm slurm;
    int64_t now = 50000;
    std::shared_ptr<CSlurmQueue> queue;
    std::unique_ptr<CSlurmLauncher> launcher;
    std::string directory;
};

TEST_F(SlurmQueueTest, OneSqueueALookForAllJobsAndHeldJobsReleasedAtTheNextLook) {
    std::vector<std::unique_ptr<CGameProcess>> jobs;
    for (int number = 1; number <= 3; ++number) jobs.push_back(Launch(number));
    // Submitted held, in the files directory, with the game's output file;
    // the first start in a directory looks for held jobs left behind.
    EXPECT_EQ(slurm.CallsTo("squeue").size(), 1u);
    const Words submitted = slurm.CallsTo("sbatch");
    ASSERT_EQ(submitted.size(), 3u);
    EXPECT_NE(submitted[0].find(" --hold "), std::string::npos);
    EXPECT_NE(submitted[0].find(" --chdir=" + directory + " "), std::string::npos);
    EXPECT_NE(submitted[0].find("--output=" + PathOf("g1.slurm")), std::string::npos);
    EXPECT_EQ(jobs[1]->Handle(), "slurm 101 " + PathOf("g2.slurm"));
    for (const auto& [id, job] : slurm.jobs) EXPECT_EQ(job.reason, "JobHeldUser") << id;
    EXPECT_EQ(slurm.CallsTo("scontrol"), Words{});
    // A start a while later releases the games started before it, with one
    // call (the caller has recorded them since).
    now += 300;
    slurm.calls.clear();
    jobs.push_back(Launch(4));
    ASSERT_EQ(slurm.calls.size(), 2u);
    EXPECT_EQ(slurm.calls[0], "scontrol release 100,101,102");
    EXPECT_EQ(slurm.jobs["103"].reason, "JobHeldUser");

    // The next look: the last one released, one query for the four, however
    // often the runner asks.
    NextLook();
    for (int round = 0; round < 3; ++round) {
        for (auto& job : jobs) {
            EXPECT_TRUE(job->IsRunning());
            EXPECT_TRUE(job->IsWaiting());
        }
    }
    EXPECT_EQ(slurm.calls, (Words{"scontrol release 103", std::string("squeue -h -t all -j "
                                                                      "100,101,102,103 -o ") +
                                                              CSlurmQueue::kFormat}));
    for (const auto& [id, job] : slurm.jobs) EXPECT_EQ(job.reason, "None") << id;

    // Slurm starts one and ends another; the next look sees both.
    slurm.jobs["100"].word = "RUNNING";
    slurm.jobs["101"].word = "COMPLETED";
    NextLook();
    EXPECT_FALSE(jobs[0]->IsWaiting());
    EXPECT_TRUE(jobs[0]->IsRunning());
    EXPECT_FALSE(jobs[1]->IsRunning());
    EXPECT_TRUE(jobs[2]->IsWaiting());
    EXPECT_EQ(jobs[1]->WhyEnded(), "");
    EXPECT_EQ(slurm.CallsTo("squeue").size(), 1u);
    // An ended job is not asked about again.
    NextLook();
    jobs[0]->IsRunning();
    EXPECT_EQ(slurm.calls,
              (Words{std::string("squeue -h -t all -j 100,102,103 -o ") + CSlurmQueue::kFormat}));
}

TEST_F(SlurmQueueTest, WhyJobsEndedInSlurmsWords) {
    std::vector<std::unique_ptr<CGameProcess>> jobs;
    for (int number = 1; number <= 5; ++number) jobs.push_back(Launch(number));
    NextLook();
    jobs[0]->IsRunning();
    slurm.jobs["100"].word = "COMPLETED";
    slurm.jobs["101"] = {"CANCELLED", "None", "zorv-g2", directory};
    slurm.jobs["102"] = {"FAILED", "NonZeroExitCode", "zorv-g3", directory};
    slurm.jobs["103"].reason = "PartitionTimeLimit";
    slurm.jobs.erase("104");
    // The job's script outlived its program, killed by the cancel.
    WriteFile("g2.slurm",
              "slurmstepd-vm: error: *** JOB 101 ON vm CANCELLED AT 2026 ***\n"
              "Zorvane: the game's program ended with status 143\n");
    NextLook();
    for (auto& job : jobs) EXPECT_FALSE(job->IsRunning());
    // A job that would wait for ever is cancelled at once.
    EXPECT_EQ(slurm.CallsTo("scancel"), Words{"scancel 103"});
    EXPECT_EQ(slurm.jobs["103"].word, "CANCELLED");
    const struct {
        size_t job;
        std::string why;
    } cases[] = {
        {0, ""},
        {1,
         "squeue: job 101 ended CANCELLED.\n"
         "slurmstepd-vm: error: *** JOB 101 ON vm CANCELLED AT 2026 ***\n"},
        {2, "squeue: job 102 ended FAILED (NonZeroExitCode).\n"},
        {3, "squeue: job 103 would wait for ever (PartitionTimeLimit): cancelled.\n"},
        {4, "squeue: job 104 is no longer in Slurm's queue.\n"},
    };
    for (const auto& test : cases) EXPECT_EQ(jobs[test.job]->WhyEnded(), test.why) << test.job;
    // A job whose program ended by itself gave its game a result: a job
    // gone from the queue since then says nothing.
    WriteFile("g5.slurm", "Zorvane: the game's program ended with status 0\n");
    EXPECT_EQ(jobs[4]->WhyEnded(), "");
}

TEST_F(SlurmQueueTest, RefusedUnreachableAndSilentSlurm) {
    slurm.refusal = "sbatch: error: Batch job submission failed: Invalid partition name specified";
    std::unique_ptr<CGameProcess> refused = Launch(1);
    ASSERT_NE(refused, nullptr);
    EXPECT_FALSE(refused->IsRunning());
    EXPECT_FALSE(refused->IsWaiting());
    EXPECT_EQ(refused->WhyEnded(), slurm.refusal + "\n");
    EXPECT_EQ(refused->Handle(), "");

    // A controller that does not answer ends no game, and a release that
    // did not reach it is made again.
    slurm.refusal.clear();
    std::unique_ptr<CGameProcess> job = Launch(2);
    NextLook();
    slurm.controllerDown = true;
    EXPECT_TRUE(job->IsRunning());
    EXPECT_TRUE(job->IsWaiting());
    slurm.controllerDown = false;
    slurm.jobs["100"].reason = "JobHeldUser";
    NextLook();
    EXPECT_TRUE(job->IsWaiting());
    NextLook();
    EXPECT_TRUE(job->IsWaiting());
    EXPECT_EQ(slurm.CallsTo("scontrol"), Words{"scontrol release 100"});
    slurm.jobs["100"].word = "RUNNING";
    NextLook();
    EXPECT_FALSE(job->IsWaiting());

    // Without sbatch nothing starts, and the runner is told why.
    slurm.answers = false;
    WriteFile("g3.BAT", "@if NOT EXIST g3.PGN /opt/gui\n");
    std::string failure;
    EXPECT_EQ(launcher->Launch(PathOf("g3.BAT"), m_dir, nullptr, failure), nullptr);
    EXPECT_EQ(failure, "Slurm's sbatch could not be started: is it installed and in PATH?");
}

TEST_F(SlurmQueueTest, TheProgramsEndLineEndsAJobWithoutAskingSlurm) {
    std::unique_ptr<CGameProcess> job = Launch(1);
    NextLook();
    slurm.jobs["100"].word = "RUNNING";
    EXPECT_TRUE(job->IsRunning());
    EXPECT_FALSE(job->WaitForExit(0));
    WriteFile("g1.slurm", "gui output\nZorvane: the game's program ended with status 0\n");
    slurm.calls.clear();
    EXPECT_TRUE(job->WaitForExit(1000));
    EXPECT_FALSE(job->IsRunning());
    EXPECT_EQ(slurm.calls, Words{});
    // Over, the job is let go without a cancel, and its output goes.
    job.reset();
    queue.reset();
    launcher.reset();
    EXPECT_EQ(slurm.CallsTo("scancel"), Words{});
    EXPECT_FALSE(platform::Exists(PathOf("g1.slurm")));
}

TEST_F(SlurmQueueTest, JobsLetGoWhileTheyPlayAreCancelledWithOneCallAndKillCancelsAtOnce) {
    std::vector<std::unique_ptr<CGameProcess>> jobs;
    for (int number = 1; number <= 4; ++number) jobs.push_back(Launch(number));
    NextLook();
    jobs[0]->IsRunning();
    slurm.jobs["100"].word = "RUNNING";
    slurm.jobs["101"].word = "RUNNING";
    slurm.jobs["103"].word = "COMPLETED";
    NextLook();
    jobs[0]->IsRunning();

    jobs[2]->Kill();
    EXPECT_EQ(slurm.CallsTo("scancel"), Words{"scancel 102"});
    EXPECT_FALSE(jobs[2]->IsRunning());
    EXPECT_EQ(jobs[2]->WhyEnded(), "squeue: job 102 ended CANCELLED.\n");

    // The program quits: the jobs still playing go with one scancel, the
    // ended one is left alone.
    slurm.calls.clear();
    jobs.clear();
    EXPECT_EQ(slurm.calls, Words{});
    launcher.reset();
    queue.reset();
    EXPECT_EQ(slurm.calls, Words{"scancel 100 101"});
}

TEST_F(SlurmQueueTest, AJobIsFoundAgainByItsHandleAndHeldOnesLeftBehindAreCancelled) {
    // An earlier run's jobs: one plays, one was held and recorded, one was
    // held and never recorded, one has ended; and jobs that are not ours.
    slurm.jobs["7"] = {"RUNNING", "None", "zorv-g7", directory};
    slurm.jobs["8"] = {"PENDING", "JobHeldUser", "zorv-g8", directory};
    slurm.jobs["9"] = {"PENDING", "JobHeldUser", "zorv-g9", directory};
    slurm.jobs["10"] = {"COMPLETED", "None", "zorv-g10", directory};
    slurm.jobs["11"] = {"RUNNING", "None", "analysis", directory};
    slurm.jobs["12"] = {"PENDING", "JobHeldUser", "zorv-g3", "/elsewhere"};
    const std::string log = directory + platform::PathSeparator() + "g";

    std::unique_ptr<CGameProcess> playing = launcher->Adopt("slurm 7 " + log + "7.slurm");
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(slurm.calls.size(), 1u);
    EXPECT_EQ(playing->Handle(), "slurm 7 " + log + "7.slurm");
    std::unique_ptr<CGameProcess> held = launcher->Adopt("slurm 8 " + log + "8.slurm");
    ASSERT_NE(held, nullptr);
    for (const std::string& gone :
         Words{"slurm 10 " + log + "10.slurm", "slurm 11 " + log + "11.slurm",
               "slurm 7 " + log + "1.slurm", "slurm 7 /elsewhere/g7.slurm",
               "slurm 99 " + log + "9.slurm", std::string("slurm 7"), std::string("local 7 x")}) {
        EXPECT_EQ(launcher->Adopt(gone), nullptr) << gone;
    }
    CSettingLauncher setting;
    EXPECT_EQ(setting.Adopt("local 123"), nullptr);
    EXPECT_EQ(setting.Adopt("nothing"), nullptr);

    // The first start in the directory cancels the held job nobody
    // recorded, and only that one.
    slurm.calls.clear();
    std::unique_ptr<CGameProcess> started = Launch(1);
    EXPECT_EQ(slurm.CallsTo("scancel"), Words{"scancel 9"});
    slurm.calls.clear();
    std::unique_ptr<CGameProcess> second = Launch(2);
    EXPECT_EQ(slurm.CallsTo("squeue"), Words{});

    // Found again, the jobs behave as ours: the held one is released with
    // the new ones, all are followed with one query.
    NextLook();
    EXPECT_TRUE(playing->IsRunning());
    EXPECT_FALSE(playing->IsWaiting());
    EXPECT_TRUE(held->IsWaiting());
    EXPECT_EQ(slurm.CallsTo("scontrol"), Words{"scontrol release 100,101,8"});
    EXPECT_EQ(slurm.CallsTo("squeue").size(), 1u);
    slurm.jobs["7"].word = "COMPLETED";
    NextLook();
    EXPECT_FALSE(playing->IsRunning());
}

TEST(SlurmJobEndTest, HowAJobEndedTellsWhatTheRunnerIsToDo) {
    using EEnd = CGameProcess::EEnd;
    const std::string started = std::string(CSlurmJob::kProgramStarts) + "\n";
    const std::string ended = std::string(CSlurmJob::kProgramEnded) + " 0\n";
    const std::string killed = std::string(CSlurmJob::kProgramEnded) + " 143\n";
    const std::string cancelled =
        "slurmstepd-vm: error: *** JOB 9 ON vm CANCELLED AT 2026-12-18T10:18:08";
    const struct {
        const char* word;
        bool gone;
        std::string log;
        EEnd end;
        const char* reason = "None";
    } cases[] = {
        {"COMPLETED", false, started + ended, EEnd::kPlayed},
        // A GUI that ended badly ended by itself: its files tell.
        {"FAILED", false, started + std::string(CSlurmJob::kProgramEnded) + " 1\n", EEnd::kPlayed},
        {"RUNNING", true, started + ended, EEnd::kPlayed},
        {"COMPLETED", false, "", EEnd::kPlayed},
        // scancel from outside: the script dies with its program, or outlives it.
        {"CANCELLED", false, started + cancelled + " ***\n", EEnd::kCancelled},
        {"CANCELLED", false, started + cancelled + " ***\nTerminated\n" + killed, EEnd::kCancelled},
        // The cluster lost it: a node down (its processes gone with it, or
        // killed when the controller was told), a controller that forgot it.
        {"NODE_FAIL", false, started, EEnd::kLost},
        {"NODE_FAIL", false,
         started + cancelled + " DUE TO NODE FAILURE, SEE SLURMCTLD LOG FOR DETAILS ***\n",
         EEnd::kLost},
        {"RUNNING", true, started, EEnd::kLost},
        // Its program killed with it, and the script left to say so.
        {"NODE_FAIL", false, started + killed, EEnd::kLost},
        {"BOOT_FAIL", false, "", EEnd::kLost},
        {"PREEMPTED", false, started + cancelled + " DUE TO PREEMPTION ***\n", EEnd::kLost},
        // Requeued: by the words of Slurm, or of a second run of the script.
        {"PENDING", false, started + cancelled + " DUE TO JOB REQUEUE ***\nTerminated\n" + killed,
         EEnd::kRequeued},
        {"COMPLETED", false,
         started + cancelled + " DUE TO JOB REQUEUE ***\n" + CSlurmJob::kRunAgain + "\n",
         EEnd::kRequeued},
        // A launch that failed on a busy node: Slurm requeued the job and
        // cancelled it before its script ran; a pending job cancelled by its
        // user has a reason of its own.
        {"CANCELLED", false, "", EEnd::kRequeued, "BeginTime"},
        {"CANCELLED", false, "", EEnd::kCancelled, "Resources"},
        // Ended for good: playing again would meet the same limit.
        {"TIMEOUT", false, started + cancelled + " DUE TO TIME LIMIT ***\n", EEnd::kRefused},
        {"OUT_OF_MEMORY", false, started, EEnd::kRefused},
        {"FAILED", false, "/spool/job00022/slurm_script: 4: exec: /opt/gui: not found\n",
         EEnd::kRefused},
    };
    for (const auto& test : cases) {
        CSlurmQueue::SJob job;
        job.state = CSlurmQueue::EState::kEnded;
        job.word = test.word;
        job.gone = test.gone;
        job.reason = test.reason;
        EXPECT_EQ(CSlurmJob::EndOf(job, test.log), test.end) << test.word << "\n" << test.log;
    }
    CSlurmQueue::SJob job;
    job.state = CSlurmQueue::EState::kEnded;
    job.word = "CANCELLED";
    job.requeued = true;
    EXPECT_EQ(CSlurmJob::EndOf(job, started), EEnd::kRequeued);
    job.requeued = false;
    job.cancelledBecause = "squeue: job 7 would wait for ever (PartitionTimeLimit): cancelled.\n";
    EXPECT_EQ(CSlurmJob::EndOf(job, ""), EEnd::kRefused);

    // The program's end line counts only when Slurm did not kill it first.
    EXPECT_TRUE(CSlurmJob::ProgramEndedIn(started + ended));
    EXPECT_TRUE(CSlurmJob::ProgramEndedIn(started + ended + cancelled + " ***\n"));
    EXPECT_FALSE(CSlurmJob::ProgramEndedIn(started + cancelled + " ***\n" + killed));
    EXPECT_FALSE(CSlurmJob::ProgramEndedIn(started));
    for (const char* line :
         {"slurm_load_jobs error: Unable to contact slurm controller (connect failure)",
          "sbatch: error: Batch job submission failed: Socket timed out on send/recv operation",
          "squeue: error: Zero Bytes were transmitted or received"}) {
        EXPECT_TRUE(CSlurmQueue::SaysUnreachable(line)) << line;
    }
    for (const char* line :
         {"sbatch: error: Batch job submission failed: Invalid partition name specified",
          "sbatch: error: Batch job submission failed: Requested node configuration is not "
          "available",
          "slurm_load_jobs error: Invalid job id specified"}) {
        EXPECT_FALSE(CSlurmQueue::SaysUnreachable(line)) << line;
    }
}

// Zorvane started again while the controller is down: the jobs of its
// games in flight may still play. Each is followed as running, one query
// for the first and none for the others, and waits, its start pause not
// counting, until Slurm answers; then what Slurm says holds.
TEST_F(SlurmQueueTest, AJobFoundAgainWhileSlurmIsSilentIsFollowedUntilItAnswers) {
    slurm.jobs["7"] = {"RUNNING", "None", "zorv-g7", directory};
    slurm.jobs["8"] = {"PENDING", "Resources", "zorv-g8", directory};
    const std::string log = directory + platform::PathSeparator() + "g";
    WriteFile("g7.slurm", std::string(CSlurmJob::kProgramStarts) + "\n");
    slurm.controllerDown = true;
    std::unique_ptr<CGameProcess> playing = launcher->Adopt("slurm 7 " + log + "7.slurm");
    std::unique_ptr<CGameProcess> waiting = launcher->Adopt("slurm 8 " + log + "8.slurm");
    ASSERT_NE(playing, nullptr);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(slurm.CallsTo("squeue").size(), 1u);
    for (int look = 0; look < 3; ++look) {
        NextLook();
        EXPECT_TRUE(playing->IsRunning());
        EXPECT_FALSE(playing->IsWaiting());
        EXPECT_TRUE(waiting->IsRunning());
        EXPECT_TRUE(waiting->IsWaiting());
    }
    now += CSlurmJob::kStartLineWait;
    EXPECT_TRUE(waiting->IsWaiting());
    slurm.controllerDown = false;
    NextLook();
    EXPECT_TRUE(waiting->IsWaiting());
    slurm.jobs["7"].word = "COMPLETED";
    NextLook();
    EXPECT_FALSE(playing->IsRunning());
}

TEST_F(SlurmQueueTest, ASilentSlurmEndsNoGameSubmitsNothingAndIsToldOfOnce) {
    std::vector<std::unique_ptr<CGameProcess>> jobs;
    for (int number = 1; number <= 2; ++number) jobs.push_back(Launch(number));
    NextLook();
    jobs[0]->IsRunning();
    for (auto& [id, job] : slurm.jobs) job.word = "RUNNING";
    NextLook();
    jobs[0]->IsRunning();
    Printed();

    slurm.controllerDown = true;
    for (int look = 0; look < 3; ++look) {
        NextLook();
        for (auto& job : jobs) {
            EXPECT_TRUE(job->IsRunning());
            EXPECT_FALSE(job->IsWaiting());
        }
    }
    const std::string silent = Printed();
    EXPECT_EQ(CountOccurrences(silent, "Slurm does not answer"), 1u) << silent;
    EXPECT_NE(silent.find("(slurm_load_jobs error: Socket timed out on send/recv operation)"),
              std::string::npos)
        << silent;
    // No game is submitted meanwhile: it would wait for sbatch's timeouts.
    EXPECT_FALSE(launcher->TakesGames());
    slurm.calls.clear();
    std::unique_ptr<CGameProcess> unsubmitted = Launch(3);
    EXPECT_EQ(slurm.CallsTo("sbatch"), Words{});
    EXPECT_FALSE(unsubmitted->IsRunning());
    EXPECT_EQ(unsubmitted->HowEnded(), CGameProcess::EEnd::kLost);
    EXPECT_EQ(unsubmitted->WhyEnded(), "Slurm does not answer: the game was not submitted.\n");
    // A game whose program ends meanwhile is over, told by its script.
    WriteFile("g1.slurm", ReadFile("g1.slurm") + CSlurmJob::kProgramEnded + " 0\n");
    EXPECT_TRUE(jobs[0]->WaitForExit(0));
    EXPECT_EQ(jobs[0]->HowEnded(), CGameProcess::EEnd::kPlayed);

    // Said again once when it lasts, and when Slurm answers again.
    now += CSlurmQueue::kSilenceNoted;
    for (int look = 0; look < 2; ++look) {
        NextLook();
        EXPECT_TRUE(jobs[1]->IsRunning());
    }
    const std::string lasting = Printed();
    EXPECT_EQ(CountOccurrences(lasting, "Slurm has not answered for 5:0"), 1u) << lasting;
    slurm.controllerDown = false;
    NextLook();
    EXPECT_TRUE(jobs[1]->IsRunning());
    NextLook();
    EXPECT_TRUE(jobs[1]->IsRunning());
    const std::string back = Printed();
    EXPECT_EQ(CountOccurrences(back, "Slurm answers again, after 5:0"), 1u) << back;
    EXPECT_TRUE(launcher->TakesGames());
}

TEST_F(SlurmQueueTest, ASubmissionThatDidNotReachSlurmIsLostAndTheJobItLeftCancelled) {
    slurm.submitTimesOut = true;
    std::unique_ptr<CGameProcess> lost = Launch(1);
    EXPECT_FALSE(lost->IsRunning());
    EXPECT_EQ(lost->HowEnded(), CGameProcess::EEnd::kLost);
    EXPECT_NE(lost->WhyEnded().find("Socket timed out"), std::string::npos);
    EXPECT_FALSE(queue->Answers());
    // Nothing followed: the next look asks whether Slurm answers again.
    slurm.submitTimesOut = false;
    NextLook();
    EXPECT_TRUE(launcher->TakesGames());
    EXPECT_EQ(slurm.CallsTo("scontrol"), Words{"scontrol ping"});
    // Slurm took the job after all: held and unknown to us, it is cancelled
    // at the next start, and never plays.
    slurm.calls.clear();
    std::unique_ptr<CGameProcess> next = Launch(2);
    EXPECT_EQ(slurm.CallsTo("scancel"), Words{"scancel 100"});
    EXPECT_EQ(slurm.jobs["100"].word, "CANCELLED");
    EXPECT_EQ(next->Handle(), "slurm 101 " + PathOf("g2.slurm"));
}

TEST_F(SlurmQueueTest, AJobPutBackInTheQueueAfterItRanIsCancelledAndEndsRequeued) {
    std::vector<std::unique_ptr<CGameProcess>> jobs;
    for (int number = 1; number <= 4; ++number) jobs.push_back(Launch(number));
    NextLook();
    jobs[0]->IsRunning();
    for (const char* id : {"100", "101", "103"}) slurm.jobs[id].word = "RUNNING";
    NextLook();
    for (auto& job : jobs) job->IsWaiting();
    // Requeued: seen running before; in a state of its own; between two
    // looks (pending for its pause, its program killed meanwhile).
    slurm.jobs["100"] = {"PENDING", "BeginTime", "zorv-g1", directory};
    slurm.jobs["101"] = {"REQUEUE_HOLD", "JobHeldAdmin", "zorv-g2", directory};
    slurm.jobs["102"] = {"PENDING", "BeginTime", "zorv-g3", directory};
    WriteFile("g3.slurm", ReadFile("g3.slurm") +
                              "slurmstepd-vm: error: *** JOB 102 ON vm CANCELLED AT 2026 DUE TO "
                              "JOB REQUEUE ***\nTerminated\n" +
                              CSlurmJob::kProgramEnded + " 143\n");
    NextLook();
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_FALSE(jobs[k]->IsRunning()) << k;
        EXPECT_TRUE(jobs[k]->WaitForExit(0)) << k;
        EXPECT_EQ(jobs[k]->HowEnded(), CGameProcess::EEnd::kRequeued) << k;
    }
    EXPECT_NE(jobs[0]->WhyEnded().find("squeue: job 100 was put back in the queue by Slurm "
                                       "(PENDING, BeginTime) after it had started: cancelled.\n"),
              std::string::npos);
    // Cancelled at once, with one call, so that no second run plays.
    EXPECT_EQ(slurm.CallsTo("scancel"), Words{"scancel 100 101 102"});
    EXPECT_TRUE(jobs[3]->IsRunning());
    jobs.erase(jobs.begin(), jobs.begin() + 3);
    NextLook();
    queue->CancelLetGo();
    EXPECT_EQ(slurm.CallsTo("scancel"), Words{});

    // A launch that failed on a busy node: Slurm requeued the job and
    // cancelled it before its script ran, between two looks. Its count of
    // restarts tells it from a job its user cancelled before it started.
    jobs.push_back(Launch(5));
    NextLook();
    for (auto& job : jobs) job->IsRunning();
    slurm.jobs["103"] = {"CANCELLED", "None", "zorv-g4", directory, 0};
    slurm.jobs["104"] = {"CANCELLED", "None", "zorv-g5", directory, 1};
    NextLook();
    EXPECT_FALSE(jobs[0]->IsRunning());
    EXPECT_FALSE(jobs[1]->IsRunning());
    EXPECT_EQ(jobs[0]->HowEnded(), CGameProcess::EEnd::kCancelled);
    EXPECT_EQ(jobs[1]->HowEnded(), CGameProcess::EEnd::kRequeued);
}

TEST_F(SlurmQueueTest, AJobIdThatSlurmGivesAgainNamesTheNewJobOnly) {
    std::unique_ptr<CGameProcess> forgotten = Launch(1);
    NextLook();
    forgotten->IsRunning();
    slurm.jobs["100"].word = "RUNNING";
    NextLook();
    EXPECT_FALSE(forgotten->IsWaiting());
    // The controller restarts on a state saved before the job: it knows it
    // no more, and gives its id to the next job.
    slurm.jobs.erase("100");
    slurm.nextId = 100;
    std::unique_ptr<CGameProcess> other = Launch(9);
    ASSERT_EQ(other->Handle(), "slurm 100 " + PathOf("g9.slurm"));
    NextLook();
    EXPECT_TRUE(other->IsWaiting());
    EXPECT_FALSE(forgotten->IsRunning());
    EXPECT_EQ(forgotten->HowEnded(), CGameProcess::EEnd::kLost);
    EXPECT_EQ(forgotten->WhyEnded(), "squeue: job 100 is no longer in Slurm's queue.\n");
    forgotten.reset();
    queue->CancelLetGo();
    EXPECT_EQ(slurm.CallsTo("scancel"), Words{});
    EXPECT_TRUE(other->IsRunning());
    EXPECT_TRUE(queue->IsFollowed("100"));
}

TEST_F(SlurmQueueTest, AGameStartsWhenItsScriptDoesNotWhenSlurmSaysItRuns) {
    std::vector<std::unique_ptr<CGameProcess>> jobs;
    for (int number = 1; number <= 2; ++number) jobs.push_back(Launch(number));
    NextLook();
    jobs[0]->IsRunning();
    // A node busy starting many jobs: Slurm says they run, their scripts
    // have not begun yet.
    for (auto& [id, job] : slurm.jobs) job.word = "RUNNING";
    slurm.unstarted.clear();
    NextLook();
    EXPECT_TRUE(jobs[0]->IsWaiting());
    EXPECT_TRUE(jobs[1]->IsWaiting());
    now += 30000;
    NextLook();
    EXPECT_TRUE(jobs[0]->IsWaiting());
    WriteFile("g1.slurm", std::string(CSlurmJob::kProgramStarts) + "\n");
    EXPECT_FALSE(jobs[0]->IsWaiting());
    // Without the line at all (an output file nobody can read here), it
    // counts as started after a while.
    now += CSlurmJob::kStartLineWait;
    NextLook();
    EXPECT_FALSE(jobs[1]->IsWaiting());
    EXPECT_TRUE(jobs[1]->IsRunning());
}

// The runner with Slurm's launcher: however many games are in flight, a
// look asks Slurm one squeue at most, and the games of a wave that end in
// one look are all finished in it, told by their scripts' last lines,
// without waiting and without a slot taken for busy.
TEST_F(SlurmQueueTest, TheRunnerAsksOneSqueueALookWhateverTheGamesInFlight) {
    g_pSettings->Launcher = kLauncherSlurm;
    g_pSettings->WinboardPath = "/opt/winboard";
    g_pSettings->Slots = 6;
    g_pSettings->RunnerEndPause = 0;
    CPlayObjects play("Wave", std::move(launcher));
    CTourney& tourney = *play.tourney;
    tourney.SetVariable("Type", "r");
    for (const char* name : {"Anna", "Boris", "Clara", "Dora"}) tourney.AddPlayer(CPlayer(name));
    for (uint32_t k = 0; k < 8; ++k) {
        const size_t position = tourney.AddGame(k % 4 + 1, (k + 1) % 4 + 1, 1, 1);
        tourney.SpoolGame(tourney.Games()[position].Number);
    }
    size_t hooks = 0;
    play.finisher->SetHookSink([&hooks](const SHook& hook) {
        ++hooks;
        if (hook.done) hook.done();
    });
    CRunner& runner = *play.runner;
    runner.Start();
    const std::string folder = CGameFolder::FolderName(tourney.Identity()) + "/";
    size_t mostQueries = 0;
    const auto look = [&] {
        NextLook();
        runner.Look(now);
        mostQueries = std::max(mostQueries, slurm.CallsTo("squeue").size());
    };
    look();
    EXPECT_EQ(slurm.CallsTo("sbatch").size(), 6u);
    look();
    for (auto& [id, job] : slurm.jobs) {
        EXPECT_EQ(job.reason, "None") << id;
        job.word = "RUNNING";
    }
    for (int number = 1; number <= 6; ++number) {
        WriteFile(folder + "g" + std::to_string(number) + ".debug",
                  "WinBoard 4.2.7\nrecognized 'debug'\nopened\nfd=3\nmoves\n");
    }
    look();
    look();
    Printed();
    // The six end at once; Slurm still says they run.
    for (int number = 1; number <= 6; ++number) {
        const std::string name = folder + "g" + std::to_string(number);
        WriteFile(name + ".PGN", "[White \"x\"]\n[Black \"y\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n");
        WriteFile(name + ".debug", ReadFile(name + ".debug") + "gameends 1-0\n");
        WriteFile(name + ".slurm", "Zorvane: the game's program ended with status 0\n");
    }
    look();
    EXPECT_EQ(hooks, 6u);
    EXPECT_EQ(CountOccurrences(ReadFile("default.pgn"), "[Result \"1-0\"]"), 6u);
    EXPECT_EQ(slurm.CallsTo("scancel"), Words{});
    // The freed slots start the last two games at once.
    EXPECT_EQ(slurm.CallsTo("sbatch").size(), 2u);
    look();
    look();
    EXPECT_EQ(Printed().find("Something is accessing"), std::string::npos);
    EXPECT_EQ(mostQueries, 1u);
    runner.Stop();
}

}  // namespace
