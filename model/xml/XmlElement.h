#pragma once

#include "model/xml/IdList.h"
#include "model/xml/XmlAttribute.h"

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One element of a CXmlDocument: name, text, attributes, and its place in the
// tree. The document owns its elements; an element owns its attributes.
//
// First/Next iteration keeps one cursor per list in the element, so a nested
// iteration over the same element's children moves the outer one's cursor.
// GetChildAt and GetAttributeAt read without a cursor.
//
// Siblings are not stored: they are the parent's children less the element
// itself, so linking a child costs the same however many siblings it has.
class CXmlElement {
public:
    // trim 1: blanks are removed from both ends of the name, blanks and tabs
    // from both ends of the text.
    explicit CXmlElement(int index, int trim = 1);
    ~CXmlElement();
    CXmlElement(const CXmlElement&) = delete;
    CXmlElement& operator=(const CXmlElement&) = delete;

    const std::string& GetName() const { return m_name; }
    const std::string& GetText() const { return m_text; }
    // 1-based position in the document's element list.
    int GetIndex() const { return m_index; }
    CXmlElement* GetParent() const { return m_parent; }
    // 1 while a document being loaded has not yet met the element's end.
    int IsOpen() const { return m_open; }

    void SetName(std::string_view name);
    void SetNameFromRange(std::string_view source, std::size_t begin, std::size_t end);
    void SetText(std::string_view text);
    void SetTextFromRange(std::string_view source, std::size_t begin, std::size_t end);
    // 1 when the name equals name exactly (letter case counts).
    int HasName(std::string_view name) const { return m_name == name ? 1 : 0; }

    void AddAttribute(std::unique_ptr<CXmlAttribute> attribute);
    // First attribute with that name, null when none.
    CXmlAttribute* FindAttribute(std::string_view name) const;
    // Removes the first attribute with that name; 1 when there was one.
    int RemoveAttribute(std::string_view name);
    void RenameAttribute(std::string_view name, std::string_view newName);
    void SetAttributeValue(std::string_view name, std::string_view value);

    // Appends child and makes this element its parent.
    void AddChild(CXmlElement* child);
    // Unlinks child (it stays with the document).
    void RemoveChild(CXmlElement* child);

    int GetChildCount() const { return m_children.Count(); }
    CXmlElement* GetFirstChild();
    CXmlElement* GetNextChild();
    // Child at a 1-based position, null outside 1 .. GetChildCount().
    CXmlElement* GetChildAt(int position) const;

    int GetSiblingCount() const;
    CXmlElement* GetFirstSibling();
    CXmlElement* GetNextSibling();

    int GetAttributeCount() const { return static_cast<int>(m_attributes.size()); }
    CXmlAttribute* GetFirstAttribute();
    CXmlAttribute* GetNextAttribute();
    // Attribute at a 1-based position, null outside 1 .. GetAttributeCount().
    CXmlAttribute* GetAttributeAt(int position) const;

    // "<name attr="value" ...>text", escaped; 1 when the stream took it.
    int WriteStartTag(std::ostream& out) const;
    // "</name>"; 1 when the stream took it.
    int WriteEndTag(std::ostream& out) const;

private:
    friend class CXmlDocument;

    CXmlElement* SiblingFrom(int position);

    int m_index;
    int m_trim;
    int m_open = 1;
    CXmlElement* m_parent = nullptr;
    std::string m_name;
    std::string m_text;
    std::vector<std::unique_ptr<CXmlAttribute>> m_attributes;
    CIdList<CXmlElement> m_children;
    int m_childCursor = -1;
    // Position in the parent's child list of the sibling last returned.
    int m_siblingCursor = -1;
    int m_attributeCursor = -1;
};
