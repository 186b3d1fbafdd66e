/*
 * Gives a test its own directory under the system's temporary path, plus helpers that write and
 * read whole files byte for byte.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// A fresh folder for one test, removed afterwards.
class TempFolder {
public:
    TempFolder()
    {
        // The process id keeps parallel test processes apart, the counter the folders within one
        // process.
        static int counter = 0;
        _path = std::filesystem::temp_directory_path() /
            ("tankraid-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // An earlier run with the same process id may have left files here.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder()
    {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path Write(const std::string& name, const std::string& content) const
    {
        const auto file = _path / name;
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }
    static std::string Read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path _path;
};
