#pragma once
// A fresh folder under the system's temporary folder, removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zelko::test {

class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("zelko_map_") + info->test_suite_name() + "_" +
                           info->name() + "_" + std::to_string(::getpid());
        for (char& c : name)
            if (c == '/') c = '_';
        Path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~TempFolder() { std::filesystem::remove_all(Path); }

    // Writes `bytes` as they are (no line-end translation).
    std::string Write(const std::string& fileName, const std::string& bytes) const {
        std::string file = (Path / fileName).string();
        std::ofstream out(file, std::ios::binary);
        out << bytes;
        return file;
    }
    // The folder as ProgDir wants it: ending in a separator.
    std::string Folder() const { return Path.string() + "/"; }

    std::filesystem::path Path;
};

}  // namespace zelko::test
