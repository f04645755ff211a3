// libFuzzer target: any bytes given to the XML reader load or fail cleanly,
// and a document that loads saves to a text that reloads to the same text.
#include "model/xml/XmlDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

struct Counter : IXmlElementHandler {
    void OnElement(const CXmlElement& element) override { bytes += element.GetName().size() + element.GetText().size(); }
    std::size_t bytes = 0;
};

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz_xml: %s\n", what);
    std::abort();
}

std::string Saved(const CXmlDocument& doc)
{
    std::ostringstream out;
    doc.Save(out);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CXmlDocument doc;
    Counter counter;
    doc.SetHandler(&counter);
    if (doc.LoadText(text) != 1)
        return 0;
    doc.Walk();
    for (int i = 1; i <= doc.GetElementCount(); ++i) {
        CXmlElement* element = doc.GetElementAt(i);
        if (element->GetIndex() != i || element->IsOpen())
            Fail("index or open state wrong after a load");
        for (CXmlElement* s = element->GetFirstSibling(); s; s = element->GetNextSibling())
            if (s == element || s->GetParent() != element->GetParent())
                Fail("sibling wrong");
    }

    const std::string first = Saved(doc);
    CXmlDocument again;
    if (again.LoadText(first) != 1)
        Fail("saved document does not load");
    if (Saved(again) != first)
        Fail("save, load and save again changed the text");

    if (doc.GetElementCount() > 1) {
        doc.RemoveElement(2);
        Saved(doc);
    }
    return 0;
}
