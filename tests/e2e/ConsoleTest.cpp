// End-to-end: start-up, the banner, the prompt, quitting.
#include <gtest/gtest.h>

#include "ZorvSession.h"

namespace {

TEST(ConsoleTest, BannerCommentHelpAndQuit) {
    CZorvSession session;
    session.Start();
    EXPECT_EQ(session.ReadUntilPrompt(), ExpectedBanner());
    EXPECT_EQ(session.Command("com a  b"), "com a  b\na  b\n");
    session.Send("quit\n");
    std::string rest;
    EXPECT_EQ(session.Wait(&rest), 1);
    EXPECT_EQ(rest, "quit\n");
    std::string log = session.ReadFile("ZORV.log");
    EXPECT_NE(log.find(ExpectedBanner()), std::string::npos);
    EXPECT_NE(log.find("com a  b\ncom a  b\na  b\n"), std::string::npos) << log;
    EXPECT_TRUE(session.FileExists("ZORV.ini"));
}

}  // namespace
