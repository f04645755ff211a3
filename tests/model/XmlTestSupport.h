/*
 * Test helpers for the XML code: a handler that records each reported element's name and text in
 * two parallel vectors, a temporary folder that is made on construction and removed recursively on
 * destruction, and a read of a whole file's bytes.
 */
#pragma once

#include "model/XmlElement.h"
#include "model/XmlHandler.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace xmltest {

// Names of the elements a document reports, in the order it reports them.
struct Recorder : IXmlElementHandler {
    void OnElement(const CXmlElement& element) override
    {
        names.push_back(element.GetName());
        texts.push_back(element.GetText());
    }
    std::vector<std::string> names;
    std::vector<std::string> texts;
};

// A private folder removed with the object.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "xmltest-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX inside the buffer it is given, so the pattern's own
        // storage is passed and then kept as the path. If no folder can be made, the run aborts.
        if (!::mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern;
    }
    ~TempFolder()
    {
        // The error_code overload keeps remove_all from throwing out of a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        // The unnamed stream is flushed and closed at the end of this statement, so the returned
        // path names a complete file.
        std::ofstream(File(name), std::ios::binary) << bytes;
        return File(name);
    }

private:
    std::filesystem::path m_path;
};

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace xmltest
