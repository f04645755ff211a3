/*
 * Confines element lookups to a range of indices of one document, first .. last in document order,
 * and to one container element whose direct children count as the scope's children. The
 * constructor takes the first Reader element's subtree and also saves it in the m_reader fields.
 * ModelPart cuts that saved range at the attached model's element, and Within narrows to one
 * group's subtree. Narrowed copies the whole scope, so every narrowed scope still carries the
 * Reader range. Child walks scan indices and skip each child's subtree.
 */
#include "model/xml/ReaderXmlScope.h"

#include "model/xml/XmlDocument.h"
#include "model/xml/XmlElement.h"

namespace {

// Index of the last element of element's subtree (descendants follow their ancestor in
// document order).
int LastDescendant(const CXmlElement* element)
{
    // Follows the last child down to a leaf, which has the highest index in the subtree; an
    // element without children is its own last descendant.
    while (element->GetChildCount() > 0)
        element = element->GetChildAt(element->GetChildCount());
    return element->GetIndex();
}

constexpr const char* kAttachedIdentity = "GunOnCradleAnswer";

} // namespace

CReaderXmlScope::CReaderXmlScope(const CXmlDocument& document)
    : m_document(&document), m_first(1), m_last(document.GetElementCount()), m_container(nullptr),
      m_level(Level::Reader)
{
    // Without a Reader element the scope stays 1 .. count with a null container, so the document's
    // top-level elements are its children.
    if (const CXmlElement* reader = document.FindElement("Reader")) {
        m_container = reader;
        // Example: a Reader at index 3 whose subtree ends at 20 gives the range 4 .. 20.
        m_first = reader->GetIndex() + 1;
        m_last = LastDescendant(reader);
    }
    m_readerFirst = m_first;
    m_readerLast = m_last;
    m_reader = m_container;
}

CReaderXmlScope CReaderXmlScope::Narrowed(int first, int last, const CXmlElement* container, Level level) const
{
    CReaderXmlScope scope(*this);
    scope.m_first = first;
    scope.m_last = last;
    scope.m_container = container;
    scope.m_level = level;
    return scope;
}

CReaderXmlScope CReaderXmlScope::ModelPart(int slave) const
{
    if (m_level == Level::Group)
        return *this;
    // The cut is always made on the saved Reader range, even when this scope is already a model
    // part.
    const CReaderXmlScope reader = Narrowed(m_readerFirst, m_readerLast, m_reader, Level::Reader);
    const CXmlElement* split = reader.FindChild(kAttachedIdentity);
    if (!slave)
        return Narrowed(m_readerFirst, split ? split->GetIndex() - 1 : m_readerLast, m_reader, Level::Model);
    if (!split)
        return Narrowed(m_readerLast + 1, m_readerLast, m_reader, Level::Model);
    return Narrowed(split->GetIndex(), m_readerLast, m_reader, Level::Model);
}

CReaderXmlScope CReaderXmlScope::Within(const CXmlElement* element) const
{
    if (!element || element->GetIndex() < m_first || element->GetIndex() > m_last)
        return Narrowed(1, 0, nullptr, Level::Group);
    return Narrowed(element->GetIndex() + 1, LastDescendant(element), element, Level::Group);
}

bool CReaderXmlScope::IsDirectChild(const CXmlElement* element) const
{
    // A null container matches elements without a parent, that is the top-level ones.
    return element->GetParent() == m_container;
}

CXmlElement* CReaderXmlScope::FindElement(std::string_view name) const
{
    for (int i = m_first; i <= m_last; ++i) {
        CXmlElement* element = m_document->GetElementAt(i);
        if (element && element->GetName() == name)
            return element;
    }
    return nullptr;
}

CXmlElement* CReaderXmlScope::FindChild(std::string_view name) const
{
    for (CXmlElement* child = FirstChild(); child; child = NextChild(child))
        if (child->GetName() == name)
            return child;
    return nullptr;
}

CXmlElement* CReaderXmlScope::ChildFrom(int from) const
{
    for (int i = from; i <= m_last; ++i) {
        CXmlElement* element = m_document->GetElementAt(i);
        if (element && IsDirectChild(element))
            return element;
    }
    return nullptr;
}

CXmlElement* CReaderXmlScope::FirstChild() const
{
    return ChildFrom(m_first);
}

CXmlElement* CReaderXmlScope::NextChild(const CXmlElement* child) const
{
    // Skip the child's own subtree.
    return child ? ChildFrom(LastDescendant(child) + 1) : nullptr;
}
