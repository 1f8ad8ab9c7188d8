// Every seed of the fuzz targets and every input that once made one crash,
// fed through the same entry as the fuzzer feeds it (under the sanitizers
// in the sanitizer builds).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <vector>

#include "entry/FuzzEntries.h"

// Names the target in the test's listing, rather than its bytes.
void PrintTo(const SFuzzTarget& target, std::ostream* out) { *out << target.name; }

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>());
}

class FuzzReplayTest : public testing::TestWithParam<SFuzzTarget> {};

TEST_P(FuzzReplayTest, SeedsAndRegressionsRunThrough) {
    const SFuzzTarget& target = GetParam();
    const fs::path fuzz = fs::path(ZORV_SOURCE_DIR) / "tests" / "fuzz";
    const fs::path corpus = fuzz / "corpus" / target.name;
    ASSERT_TRUE(fs::is_directory(corpus)) << "no seeds in " << corpus;
    size_t inputs = 0;
    for (const fs::path& directory : {corpus, fuzz / "regressions" / target.name}) {
        if (!fs::is_directory(directory)) continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
            SCOPED_TRACE(entry.path().string());
            const std::vector<uint8_t> input = ReadBytes(entry.path());
            testing::internal::CaptureStdout();
            EXPECT_EQ(target.entry(input.data(), input.size()), 0);
            testing::internal::GetCapturedStdout();
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0u);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest, testing::ValuesIn(kFuzzTargets),
                         [](const testing::TestParamInfo<SFuzzTarget>& target) {
                             return std::string(target.param.name);
                         });

}  // namespace
