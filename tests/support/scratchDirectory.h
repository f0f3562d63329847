// A directory of its own for a test's files, removed with everything in it when the test is done. Tests that
// run at the same time, in one program or in several, never meet in one.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

class ScratchDirectory {
public:
    ScratchDirectory() {
        // Test programs that run at the same time must not meet in one directory.
        static const unsigned run = std::random_device()();
        static std::atomic<int> made = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("zandor-test-" + std::to_string(run) + "-" + std::to_string(made++));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    std::string path() const { return path_.string(); }

    /// Creates or replaces the file.
    void write(const std::string& name, std::string_view bytes) const {
        std::ofstream file(path_ / name, std::ios::binary);
        if (!file.write(bytes.data(), std::streamsize(bytes.size())))
            throw std::runtime_error("cannot write " + (path_ / name).string());
    }

    void remove(const std::string& name) const { std::filesystem::remove(path_ / name); }

private:
    std::filesystem::path path_;
};
