#pragma once

#include <string>

namespace test {

// A fresh private folder for one test, removed with everything in it
// afterwards. The path ends in '/'.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// A whole file as bytes, written (replacing it) or read ("" when missing).
void WriteText(const std::string& path, const std::string& content);
std::string ReadText(const std::string& path);

} // namespace test
