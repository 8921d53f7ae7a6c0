// The log-file service and folder creation, on real files of a temporary current directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestDir.h"
#include "platform/Afx.h"
#include "platform/CLogFile.h"

namespace {

namespace fs = std::filesystem;

// Each test runs inside its own folder, so relative paths such as "A" or "LOG" cannot meet files
// left by another test.
class CLogFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mOld = fs::current_path();
        fs::current_path(mDir.path());
    }
    void TearDown() override { fs::current_path(mOld); }

    // getline drops the line end, so the lengths compared in the tests count only the stamp and
    // the text. A file that cannot be opened gives an empty list.
    static std::vector<std::string> Lines(const std::string& file)
    {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    TestDir mDir;
    fs::path mOld;
};

TEST_F(CLogFileTest, CreateDirectoryMakesOnlyTheLastLevel)
{
    EXPECT_FALSE(CreateDirectory("A\\B", nullptr)) << "the parent is missing";
    EXPECT_FALSE(fs::exists("A"));
    // A backslash counts as a separator, as the next calls show: once A exists, "A\\B" makes the
    // folder B inside it.
    EXPECT_TRUE(CreateDirectory("A", nullptr));
    EXPECT_TRUE(CreateDirectory("A\\B", nullptr));
    EXPECT_TRUE(fs::is_directory("A/B"));
    EXPECT_FALSE(CreateDirectory("A/B", nullptr)) << "already there";
    EXPECT_FALSE(CreateDirectory("", nullptr));
    EXPECT_FALSE(CreateDirectory(nullptr, nullptr));
}

TEST_F(CLogFileTest, AppendsStampedLinesWithBackslashesAsSeparators)
{
    // The folder has to exist beforehand, because WriteLog does not create it.
    fs::create_directories("LOG/PMRClog");
    CLogFile log;
    EXPECT_FALSE(log.WriteLog("no path yet"));
    log.SetFilePath("LOG\\PMRClog/day.log");
    EXPECT_EQ(log.GetFilePath(), "LOG/PMRClog/day.log");
    ASSERT_TRUE(log.WriteLog("first"));
    ASSERT_TRUE(log.WriteLog("二"));
    ASSERT_TRUE(log.WriteLog(nullptr));
    const std::vector<std::string> lines = Lines("LOG/PMRClog/day.log");
    ASSERT_EQ(lines.size(), 3u);
    // The stamp takes 9 characters in front of the text, so "first" makes a line of 14. Null text
    // still writes a line, holding just the stamp.
    EXPECT_EQ(lines[0].size(), 9u + 5u);
    EXPECT_EQ(lines[0].substr(9), "first");
    EXPECT_EQ(lines[1].substr(9), "二");
    EXPECT_EQ(lines[2].size(), 9u);
    EXPECT_EQ(lines[0][2], ':');
    EXPECT_EQ(lines[0][5], ':');
}

TEST_F(CLogFileTest, MissingFolderIsNotCreated)
{
    CLogFile log;
    log.SetFilePath("nowhere\\day.log");
    EXPECT_FALSE(log.WriteLog("lost"));
    EXPECT_FALSE(fs::exists("nowhere"));
}

}  // namespace
