#pragma once
// A copy of the game's content with the boss's template cut short, as a broken download or disk
// leaves it: the menu and the other scenes open, the battle (which places the boss) is refused.
// The copy lives in a folder of its own for the test and goes with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace test_content {

struct DamagedContent {
    std::filesystem::path root;

    DamagedContent() {
        namespace fs = std::filesystem;
        // One folder per process and test: other checkouts' test runs may be copying at once.
        root = fs::path(::testing::TempDir()) /
               ("riposte-damaged-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::copy(RIPOSTE_SOURCE_CONTENT, root, fs::copy_options::recursive);
        const fs::path boss = root / "templates" / "boss.json";
        std::string text;
        {
            std::ifstream in(boss);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        std::ofstream(boss, std::ios::trunc) << text.substr(0, 500);
    }
    ~DamagedContent() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    DamagedContent(const DamagedContent&) = delete;
    DamagedContent& operator=(const DamagedContent&) = delete;
};

}  // namespace test_content
