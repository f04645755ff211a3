#pragma once

#include "model/xml/XmlElement.h"
#include "model/xml/XmlHandler.h"

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The program's own small XML reader and writer.
//
// Loading parses a whole text into a flat list of elements in document order
// (order of their start tags), each linked to its parent and children. Every
// element is passed to the handler, if one is set, when it is complete:
// children before their parent, in the order of their end tags.
//
// What it reads: one text per element (between the start tag and the next
// tag; text after a child element is dropped), attribute values in double
// quotes, the five named entities and character references up to 255,
// comments and declarations (skipped). An end tag closes the innermost open
// element of its name. Texts are 8-bit; UTF-16, texts holding a zero byte,
// a tag cut short and non-blank text without any element are refused. A
// malformed text gives 0, never a crash; the elements built before the fault
// stay until Clear. Cost grows linearly with the size of the text; nothing
// recurses, so nesting depth is not limited.
//
// Operations taking an index refer to the element at that 1-based position of
// the element list; an index that names no element makes them do nothing.
class CXmlDocument {
public:
    // Larger files are refused.
    static constexpr std::size_t kMaxTextSize = 64u * 1024u * 1024u;

    CXmlDocument() = default;
    ~CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    // Reads and parses a file; 1 on success, 0 on failure.
    int Load(const std::string& path);
    // Parses a text held in memory; 1 on success, 0 on failure.
    int LoadText(std::string_view text);
    // Writes the first top-level element and its descendants, on one line,
    // without declaration; 1 when every write succeeded, 0 for an empty
    // document (which leaves an empty file).
    int Save(const std::string& path) const;
    // The same to a stream.
    int Save(std::ostream& out) const;

    // A null handler leaves the current one in place. The handler must
    // outlive the Load or Walk call.
    void SetHandler(IXmlElementHandler* handler);
    void ClearHandler() { m_handler = nullptr; }
    // stripCR, stripLF: carriage returns / line feeds are removed from texts
    // and attribute values. trim: handed to every element and attribute made.
    void SetOptions(int stripCR, int stripLF, int trim);
    void GetOptions(int& stripCR, int& stripLF, int& trim) const;

    // Deletes every element; 1.
    int Clear();
    int GetElementCount() const { return static_cast<int>(m_elements.size()); }
    // The element's index, -1 for null.
    int GetIndex(const CXmlElement* element) const;
    CXmlElement* GetElementAt(int index) const;
    // The first element of the list, null when empty.
    CXmlElement* GetRoot() const { return GetElementAt(1); }
    // First element in document order named exactly name; null when none.
    CXmlElement* FindElement(std::string_view name) const;
    // First element after index named exactly name; null when none.
    CXmlElement* FindNextElement(int index, std::string_view name) const;
    CXmlElement* GetParent(int index) const;

    int GetChildCount(int index) const;
    CXmlElement* GetFirstChild(int index);
    CXmlElement* GetNextChild(int index);
    int GetSiblingCount(int index) const;
    CXmlElement* GetFirstSibling(int index);
    CXmlElement* GetNextSibling(int index);
    int GetAttributeCount(int index) const;
    CXmlAttribute* GetFirstAttribute(int index);
    CXmlAttribute* GetNextAttribute(int index);
    void SetElementName(int index, std::string_view name);
    void SetElementText(int index, std::string_view text);
    int RemoveAttribute(int index, std::string_view name);
    void RenameAttribute(int index, std::string_view name, std::string_view newName);
    void SetAttributeValue(int index, std::string_view name, std::string_view value);

    // A new closed element appended to the list, linked under the parent when
    // parentIndex names one; null when name is no valid element name.
    CXmlElement* AddElement(int parentIndex, std::string_view name);
    // 1 when index names an element, which gets the attribute; 0 otherwise.
    int AddAttribute(int index, std::string_view name, std::string_view value);
    // Unlinks the element and deletes it with its descendants; the later
    // elements move up and keep index == position. 0 when index names none.
    int RemoveElement(int index);

    // Calls the handler for the first element, then for each of its
    // descendants, depth first, parent before children.
    void Walk();

private:
    int Parse(std::string_view text);
    CXmlElement* ParseStartTag(std::string_view content);
    CXmlElement* NewElement(std::string_view name);
    std::string CleanText(std::string_view markup) const;
    void Renumber();

    std::vector<std::unique_ptr<CXmlElement>> m_elements;
    int m_stripCR = 1;
    int m_stripLF = 1;
    int m_trim = 1;
    IXmlElementHandler* m_handler = nullptr;
};
