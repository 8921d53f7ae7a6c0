/*
 * Writes log lines through CLogHolder and reads the files back to check their place, name and
 * content. The holder's log folder is relative to the current directory, so the fixture moves the
 * process into an empty folder before each test and back afterwards. The last test needs no folder
 * and shows that two live holders end the process.
 */
#include "shell/CLogHolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the test in a fresh current directory, the one the log folder lives in.
class CLogHolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mOld = fs::current_path();
        mDir = fs::path(::testing::TempDir()) /
               ("log_holder_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run would add its lines and files to what the tests count.
        fs::remove_all(mDir);
        fs::create_directories(mDir);
        fs::current_path(mDir);
    }
    void TearDown() override
    {
        // Leaves the folder before deleting it, so that the process keeps a valid current
        // directory.
        fs::current_path(mOld);
        fs::remove_all(mDir);
    }

    static std::string Today()
    {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char date[16];
        std::strftime(date, sizeof date, "%Y%m%d", &local);
        return date;
    }
    static std::vector<std::string> Lines(const fs::path& file)
    {
        std::ifstream in(file);
        std::vector<std::string> lines;
        // A file that cannot be opened gives an empty list.
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // Every file below the current directory, relative to it.
    static std::vector<std::string> Files()
    {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator("."))
            if (entry.is_regular_file())
                files.push_back(fs::relative(entry.path(), ".").string());
        return files;
    }

    fs::path mOld;
    fs::path mDir;
};

TEST_F(CLogHolderTest, AppendsLinesToTheDaysFileInTheLogFolder)
{
    CLogHolder holder;
    ASSERT_TRUE(holder.WriteLog("period 11 opened", "zelvaran"));
    ASSERT_TRUE(holder.WriteLog("bet placed: 5 units", "zelvaran"));
    const fs::path file = fs::path("LOG") / "PMRClog" / ("zelvaran " + Today() + ".log");
    ASSERT_TRUE(fs::exists(file));
    const std::vector<std::string> lines = Lines(file);
    // Two calls give two lines in one file, so the second appended instead of replacing the first.
    ASSERT_EQ(lines.size(), 2u);
    // "HH:MM:SS " then the text.
    EXPECT_EQ(lines[0].substr(8), " period 11 opened");
    EXPECT_EQ(lines[1].substr(8), " bet placed: 5 units");
    EXPECT_EQ(lines[0][2], ':');
}

TEST_F(CLogHolderTest, FileNamesTakeOnlyTheirLastComponent)
{
    CLogHolder holder;
    struct Case {
        const char* name;
        std::string file;
    };
    // Both slash kinds end a folder part, and what follows the last one is the name. With "sub/"
    // nothing is left, so the file is called " DATE.log", starting with the space.
    const std::vector<Case> cases = {
        {"%s%n%d", "%s%n%d"},  // plain text, not a format
        {"../../escape", "escape"},
        {"..\\..\\escape", "escape"},
        {"/tmp/abs", "abs"},
        {"..", ".."},  // the date follows: ".. DATE.log" is a file of the folder
        {"sub/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(holder.WriteLog("x", c.name));
        EXPECT_TRUE(fs::exists(fs::path("LOG") / "PMRClog" / (c.file + " " + Today() + ".log")));
    }
    for (const std::string& file : Files())
        EXPECT_EQ(file.rfind("LOG/PMRClog/", 0), 0u) << file << " lies outside the log folder";
    // Files() sees only what lies below the current directory; this looks one level up, where
    // ../../escape taken from LOG would land.
    EXPECT_FALSE(fs::exists(mDir.parent_path() / ("escape " + Today() + ".log")));
}

TEST_F(CLogHolderTest, UnwritableFolderGivesFalse)
{
    // A file where the folder should be.
    std::ofstream("LOG") << "not a folder";
    CLogHolder holder;
    EXPECT_FALSE(holder.WriteLog("lost", "zelvaran"));
}

TEST(CLogHolderSingletonTest, SecondLiveHolderEndsTheProcess)
{
    // Runs in a child process, so its death does not end the test program; first is still alive
    // when second is built.
    EXPECT_DEATH(
        {
            CLogHolder first;
            CLogHolder second;
        },
        "msSingleton");
}

}  // namespace
