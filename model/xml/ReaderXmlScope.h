#pragma once

#include <string_view>

class CXmlDocument;
class CXmlElement;

// The part of a parsed configuration file that one reader model, or one of its groups, reads.
//
// A file keeps a master's identity and groups, then the attached model's "GunOnCradleAnswer"
// and its groups, all directly inside one "Reader" element, and the two often share group and
// item names. Every lookup a model makes therefore stays inside its own part, and a group's
// item lookups inside its own group element, so that a gun never reads the station's values
// nor an item another group's element of the same name.
class CReaderXmlScope {
public:
    // The whole first "Reader" element (the whole document when it has none). Implicit, so
    // that a parsed document can be handed to LoadAllXml as it is.
    CReaderXmlScope(const CXmlDocument& document); // NOLINT(google-explicit-constructor)

    // The part a model reads: a master's (slave 0) elements before "GunOnCradleAnswer", or an
    // attached model's (slave 1) from that element on; without that element the attached
    // part is empty. A scope already narrowed to one model or group stays as it is.
    CReaderXmlScope ModelPart(int slave) const;
    // The children of element (a group element); empty for null or an element outside.
    CReaderXmlScope Within(const CXmlElement* element) const;
    // The children of the first element named key directly inside this scope.
    CReaderXmlScope Group(std::string_view key) const { return Within(FindChild(key)); }

    // First element of the scope, at any depth, named exactly name; null when none.
    CXmlElement* FindElement(std::string_view name) const;
    // First element named exactly name directly inside the scope; null when none.
    CXmlElement* FindChild(std::string_view name) const;
    // The elements directly inside the scope, in order: first, then next after the given one;
    // null at the end.
    CXmlElement* FirstChild() const;
    CXmlElement* NextChild(const CXmlElement* child) const;

    bool IsEmpty() const { return m_first > m_last; }
    const CXmlDocument& Document() const { return *m_document; }

private:
    enum class Level { Reader, Model, Group };

    CReaderXmlScope Narrowed(int first, int last, const CXmlElement* container, Level level) const;
    bool IsDirectChild(const CXmlElement* element) const;
    // The first direct child at element index from on; null when none.
    CXmlElement* ChildFrom(int from) const;

    const CXmlDocument* m_document;
    // 1-based element indices in document order; first > last is an empty scope.
    int m_first;
    int m_last;
    const CXmlElement* m_container; // the element the scope lies in; null: the top level
    Level m_level;
    // The whole "Reader" part, from which the model parts are cut.
    int m_readerFirst;
    int m_readerLast;
    const CXmlElement* m_reader;
};
