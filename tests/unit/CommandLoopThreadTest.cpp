// The command loop waiting at its prompt while other threads queue lines.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "GlobalsFixture.h"
#include "base/StateLock.h"
#include "command/Interpreter.h"
#include "tourney/Tourney.h"

namespace {

class CommandLoopThreadTest : public CGlobalsTest {
protected:
    // Waits until text has been printed; fails after ten seconds.
    std::string WaitForPrinted(const std::string& text) {
        std::string all;
        for (int i = 0; i < 1000; ++i) {
            all += Printed();
            if (all.find(text) != std::string::npos) return all;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "never printed: " << text << "\nprinted: " << all;
        return all;
    }
};

TEST_F(CommandLoopThreadTest, HookQueuedByAnotherThreadRunsAtOnce) {
    g_pSettings->EchoCommands = false;
    std::atomic<bool> done{false};
    CInterpreter interpreter(false);
    // Quit saves the tourney when AutoSave is on: the loop always has one.
    CTourney tourney("Loop");
    SCommandTargets targets;
    targets.tourney = &tourney;
    std::thread loop([&] {
        interpreter.CommandLoop(targets,
                                "!alias GameEnd com "
                                "GameEWhite-GameEBlack "
                                "GameEResult");
    });
    // The loop has run the initial line and waits at the prompt.
    WaitForPrinted("Added alias: \n    GameEnd = com GameEWhite-GameEBlack GameEResult\n\n> ");

    std::thread runner([&] {
        std::lock_guard<std::mutex> state(StateMutex());
        interpreter.QueueHook(
            {"GameEnd",
             {{"GameEWhite", "Marlow"}, {"GameEBlack", "Fritz"}, {"GameEResult", "1-0"}},
             [&] { done = true; }});
    });
    runner.join();
    WaitForPrinted("Marlow-Fritz 1-0\n\n> ");
    // The hook is done once its line has run, before the prompt comes back.
    EXPECT_TRUE(done);

    {
        std::lock_guard<std::mutex> state(StateMutex());
        interpreter.Input().Push("quit");
    }
    CInputWait::SignalInputWait();
    loop.join();
}

}  // namespace
