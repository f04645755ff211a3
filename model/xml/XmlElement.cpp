/*
 * Keeps one element's name, text, attributes and child links, and writes the element back out as a
 * start tag and an end tag. The setters trim only when m_trim is nonzero. Attributes live in an
 * owning vector and are looked up by the first exact name match. Children are held as pointers in
 * a CIdList, and AddChild and RemoveChild keep each child's m_parent in step with that list.
 * Child, attribute and sibling walks each use a 1-based cursor stored in the element: First sets
 * it, Next advances it to at most one past the end, and Next then keeps returning null until First
 * is called again.
 */
#include "model/xml/XmlElement.h"

#include "model/xml/XmlText.h"

#include <algorithm>
#include <ostream>

CXmlElement::CXmlElement(int index, int trim) : m_index(index), m_trim(trim) {}

CXmlElement::~CXmlElement() = default;

void CXmlElement::SetName(std::string_view name)
{
    m_name.assign(name);
    if (m_trim)
        TrimChar(m_name, ' ');
}

void CXmlElement::SetNameFromRange(std::string_view source, std::size_t begin, std::size_t end)
{
    // XmlRange clamps end to the source and gives an empty view when begin >= end, so an
    // out-of-range slice yields an empty name rather than throwing.
    SetName(XmlRange(source, begin, end));
}

void CXmlElement::SetText(std::string_view text)
{
    m_text.assign(text);
    if (m_trim)
        TrimBlanksAndTabs(m_text);
}

void CXmlElement::SetTextFromRange(std::string_view source, std::size_t begin, std::size_t end)
{
    SetText(XmlRange(source, begin, end));
}

void CXmlElement::AddAttribute(std::unique_ptr<CXmlAttribute> attribute)
{
    // A null attribute is ignored, so every stored pointer can be dereferenced without a check.
    if (attribute)
        m_attributes.push_back(std::move(attribute));
}

CXmlAttribute* CXmlElement::FindAttribute(std::string_view name) const
{
    for (const auto& attribute : m_attributes) {
        if (attribute->GetName() == name)
            return attribute.get();
    }
    return nullptr;
}

int CXmlElement::RemoveAttribute(std::string_view name)
{
    const auto it = std::find_if(m_attributes.begin(), m_attributes.end(),
                                 [name](const auto& a) { return a->GetName() == name; });
    if (it == m_attributes.end())
        return 0;
    // Only the first match is erased; a duplicate name further on stays and becomes the next one
    // FindAttribute returns.
    m_attributes.erase(it);
    return 1;
}

void CXmlElement::RenameAttribute(std::string_view name, std::string_view newName)
{
    // Does nothing when no attribute has that name, and changes only the first match.
    if (CXmlAttribute* attribute = FindAttribute(name))
        attribute->SetName(newName);
}

void CXmlElement::SetAttributeValue(std::string_view name, std::string_view value)
{
    if (CXmlAttribute* attribute = FindAttribute(name))
        attribute->SetValue(value);
}

void CXmlElement::AddChild(CXmlElement* child)
{
    if (!child)
        return;
    // The parent is set here and cleared in RemoveChild, so GetParent and sibling walks agree with
    // the parent's child list.
    child->m_parent = this;
    m_children.Add(child);
}

void CXmlElement::RemoveChild(CXmlElement* child)
{
    if (!child || !m_children.PositionOf(child))
        return;
    m_children.Detach(child);
    child->m_parent = nullptr;
}

CXmlElement* CXmlElement::GetFirstChild()
{
    m_childCursor = 1;
    return GetChildAt(m_childCursor);
}

CXmlElement* CXmlElement::GetNextChild()
{
    // -1 means First was never called, so Next before First returns null instead of starting a
    // walk.
    if (m_childCursor == -1 || m_children.Count() == 0)
        return nullptr;
    // The cursor stops at Count() + 1, so repeated calls past the end keep returning null without
    // the counter growing.
    if (m_childCursor <= m_children.Count())
        ++m_childCursor;
    return GetChildAt(m_childCursor);
}

CXmlElement* CXmlElement::GetChildAt(int position) const
{
    if (position < 1 || position > m_children.Count())
        return nullptr;
    return m_children.GetAt(position);
}

int CXmlElement::GetSiblingCount() const
{
    // The element itself is not counted: with three children under the parent, each child reports
    // 2; a root reports 0.
    return m_parent ? m_parent->GetChildCount() - 1 : 0;
}

// The first of the parent's children at or after position that is not this one.
CXmlElement* CXmlElement::SiblingFrom(int position)
{
    if (!m_parent) {
        m_siblingCursor = position;
        return nullptr;
    }
    // Example: the parent has children A, B, C and this element is B. Position 1 gives A (cursor
    // 1), position 2 hits B and moves on to 3, giving C, and position 4 gives null.
    if (m_parent->GetChildAt(position) == this)
        ++position;
    const int count = m_parent->GetChildCount();
    // The cap at count + 1 keeps the cursor one past the end, so further GetNextSibling calls stay
    // at null.
    m_siblingCursor = std::min(position, count + 1);
    return m_parent->GetChildAt(m_siblingCursor);
}

CXmlElement* CXmlElement::GetFirstSibling()
{
    return SiblingFrom(1);
}

CXmlElement* CXmlElement::GetNextSibling()
{
    // Null before GetFirstSibling and for an element without siblings; otherwise the walk resumes
    // after the last position returned.
    if (m_siblingCursor == -1 || GetSiblingCount() <= 0)
        return nullptr;
    return SiblingFrom(m_siblingCursor + 1);
}

CXmlAttribute* CXmlElement::GetFirstAttribute()
{
    m_attributeCursor = 1;
    return GetAttributeAt(m_attributeCursor);
}

CXmlAttribute* CXmlElement::GetNextAttribute()
{
    if (m_attributeCursor == -1 || m_attributes.empty())
        return nullptr;
    if (m_attributeCursor <= GetAttributeCount())
        ++m_attributeCursor;
    return GetAttributeAt(m_attributeCursor);
}

CXmlAttribute* CXmlElement::GetAttributeAt(int position) const
{
    if (position < 1 || position > GetAttributeCount())
        return nullptr;
    // Positions are 1-based, while the vector is 0-based.
    return m_attributes[static_cast<std::size_t>(position - 1)].get();
}

int CXmlElement::WriteStartTag(std::ostream& out) const
{
    // The name is written as stored; only attribute values and the text pass through XmlEscape.
    out << '<' << m_name;
    for (const auto& attribute : m_attributes)
        out << ' ' << attribute->GetName() << "=\"" << XmlEscape(attribute->GetValue()) << '"';
    // The text follows the '>' directly, so any child tags a caller writes come after the text and
    // before WriteEndTag.
    out << '>' << XmlEscape(m_text);
    return out.good() ? 1 : 0;
}

int CXmlElement::WriteEndTag(std::ostream& out) const
{
    out << "</" << m_name << '>';
    return out.good() ? 1 : 0;
}
