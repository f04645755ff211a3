#pragma once

#include "model/xml/XmlElement.h"
#include "model/xml/XmlHandler.h"
#include "tests/support/ScratchFolder.h"

#include <string>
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

// A private folder removed with the object; Write puts a file into it and gives its path.
class TempFolder : public test::ScratchFolder {
public:
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        test::WriteText(File(name), bytes);
        return File(name);
    }
};

} // namespace xmltest
