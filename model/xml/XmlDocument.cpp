/*
 * Parses 8-bit XML text into a flat list of owned elements, numbered from 1 in start-tag order,
 * linking each to its parent as its start tag is read and reporting it to the handler once its end
 * tag or empty-tag slash closes it. LoadText checks size, encoding and zero bytes before Parse;
 * ParseStartTag splits a tag into name and attributes, and CleanText applies the strip options and
 * unescapes. Save and Walk traverse the tree with explicit stacks. Index operations go through
 * GetElementAt, and RemoveElement renumbers so that an index always equals a position.
 */
#include "model/xml/XmlDocument.h"

#include "model/xml/XmlText.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>
#include <cstdio>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace {

// Blanks that separate tag tokens and that count as empty text.
constexpr std::string_view kTagSpace = " \t\r\n";

bool IsTagSpace(char c)
{
    return kTagSpace.find(c) != std::string_view::npos;
}

bool IsBlank(std::string_view s)
{
    return s.find_first_not_of(kTagSpace) == std::string_view::npos;
}

// Element names with a blank that configuration files of older versions wrote; each is read as
// one name, so that those files still load.
constexpr std::string_view kLegacyNames[] = {"Stand By"};

// Matches only the whole trimmed tag content, so a legacy name can carry no attributes.
bool IsLegacyName(std::string_view name)
{
    return std::find(std::begin(kLegacyNames), std::end(kLegacyNames), name) != std::end(kLegacyNames);
}

std::string_view TrimTagSpace(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(kTagSpace);
    if (first == std::string_view::npos)
        return {};
    // Example: "  a b " gives "a b"; all-blank input gives an empty view.
    return s.substr(first, s.find_last_not_of(kTagSpace) - first + 1);
}

// Reads a whole regular file; false when it cannot be read or is too large.
bool ReadFile(const std::string& path, std::string& text)
{
    // Binary mode hands the bytes over unchanged, so LoadText sees CR and any byte order mark as
    // stored.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char block[65536];
    bool ok = true;
    for (;;) {
        const std::size_t got = std::fread(block, 1, sizeof block, file);
        if (got == 0)
            break;
        // Checked before appending, so the text never exceeds kMaxTextSize; a file of exactly that
        // size is read.
        if (text.size() + got > CXmlDocument::kMaxTextSize) {
            ok = false;
            break;
        }
        text.append(block, got);
    }
    // fread returning 0 means end or error, and ferror tells the two apart.
    if (std::ferror(file))
        ok = false;
    std::fclose(file);
    return ok;
}

// The per-index forms: the element operation on the element an index names; none, or
// nothing done, when it names no element.
template <class R, class Op, class... Args>
R ResultAt(CXmlElement* element, R none, Op op, Args&&... args)
{
    // Invokes the member on the element, or gives none when the index named no element.
    return element ? std::invoke(op, *element, std::forward<Args>(args)...) : none;
}

template <class Op, class... Args>
void DoAt(CXmlElement* element, Op op, Args&&... args)
{
    if (element)
        std::invoke(op, *element, std::forward<Args>(args)...);
}

} // namespace

CXmlDocument::~CXmlDocument() = default;

int CXmlDocument::Load(const std::string& path)
{
    std::string text;
    if (!ReadFile(path, text))
        return 0;
    return LoadText(text);
}

int CXmlDocument::LoadText(std::string_view text)
{
    // The same limit that ReadFile applies, here for texts handed in directly.
    if (text.size() > kMaxTextSize)
        return 0;
    // UTF-16 (either byte order) and other binary data are not ours to read.
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        return 0;
    if (text.find('\0') != std::string_view::npos)
        return 0;
    // A UTF-8 byte order mark is removed so that it is not taken as text.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return Parse(text);
}

std::string CXmlDocument::CleanText(std::string_view markup) const
{
    std::string text;
    text.reserve(markup.size());
    for (const char c : markup) {
        // Only raw CR and LF bytes are stripped here, before unescaping, so a line end written as
        // a character reference is not removed by this step.
        if ((c == '\r' && m_stripCR) || (c == '\n' && m_stripLF))
            continue;
        text += c;
    }
    return XmlUnescape(text);
}

CXmlElement* CXmlDocument::NewElement(std::string_view name)
{
    // The index is count + 1, so it equals the position while elements are only appended; Renumber
    // restores this after a removal.
    auto element = std::make_unique<CXmlElement>(GetElementCount() + 1, m_trim);
    element->SetName(name);
    m_elements.push_back(std::move(element));
    return m_elements.back().get();
}

// Start-tag content (without "<", ">" and a final "/") to a new element.
CXmlElement* CXmlDocument::ParseStartTag(std::string_view content)
{
    content = TrimTagSpace(content);
    if (IsLegacyName(content))
        return NewElement(content);
    // Scanning starts at 1 because the trimmed content begins with a non-blank; example: for "Item
    // id=\"3\"" the name is "Item" and pos stops at 4, on the blank.
    std::size_t pos = 1;
    while (pos < content.size() && !IsTagSpace(content[pos]))
        ++pos;
    const std::string_view name = content.substr(0, pos);
    if (!IsXmlName(name))
        return nullptr;
    CXmlElement* element = NewElement(name);

    // Attribute tokens: each ends at a blank outside double quotes.
    bool lastLacksEquals = false;
    while (pos < content.size()) {
        // Each token starts one character after the blank at pos, so two blanks in a row give an
        // empty token, which lacks '='.
        const std::size_t start = pos + 1;
        std::size_t end = start;
        bool quoted = false;
        for (; end < content.size(); ++end) {
            // Quotes toggle so that a blank inside a quoted value does not end the token: a="x y"
            // stays one token.
            if (content[end] == '"')
                quoted = !quoted;
            else if (!quoted && IsTagSpace(content[end]))
                break;
        }
        const std::string_view token = content.substr(start, end - start);
        pos = end;

        const std::size_t equals = token.find('=');
        lastLacksEquals = equals == std::string_view::npos;
        // A later token with '=' resets the flag, so only a trailing bare word makes the tag
        // invalid.
        if (lastLacksEquals)
            continue; // a bare word (or a second blank) is only fatal at the end
        const std::string_view attributeName = token.substr(0, equals);
        if (!IsXmlName(attributeName))
            return nullptr;
        std::string_view value = token.substr(equals + 1);
        // The quotes are removed separately, so an unquoted value such as b=2 is accepted as it
        // is.
        if (value.starts_with('"'))
            value.remove_prefix(1);
        if (value.ends_with('"'))
            value.remove_suffix(1);
        auto attribute = std::make_unique<CXmlAttribute>(m_trim);
        attribute->SetName(attributeName);
        attribute->SetValue(CleanText(value));
        element->AddAttribute(std::move(attribute));
    }
    // On a null result the element already made stays in the list.
    return lastLacksEquals ? nullptr : element;
}

int CXmlDocument::Parse(std::string_view text)
{
    // Open elements by name, in document order. An end tag closes the last
    // one opened of its name, so a same-name element nested in another is
    // closed first and every element is reported after its children.
    std::unordered_map<std::string, std::vector<CXmlElement*>> open;
    // Elements begun but not yet ended; anything other than 0 at the end fails the parse.
    std::size_t openCount = 0;
    // The element last begun, whether or not it is still open; parents are searched upward from
    // it.
    CXmlElement* current = nullptr;
    // Position just past the last tag or comment; text is taken from here to the next '<'.
    std::size_t afterTag = 0;
    // Text before the first element: dropped, but a text of nothing else is
    // no document.
    bool strayText = false;

    for (;;) {
        const std::size_t lt = text.find('<', afterTag);
        if (!current)
            strayText |= !IsBlank(text.substr(afterTag, lt - afterTag));
        if (lt == std::string_view::npos)
            break;
        const std::size_t gt = text.find('>', lt + 1);
        if (gt == std::string_view::npos)
            return 0; // a tag cut short
        // Text belongs to the element last begun while it is open; text after
        // a child's end is dropped.
        if (current && current->m_open && lt > afterTag)
            current->SetText(CleanText(text.substr(afterTag, lt - afterTag)));
        std::string_view content = text.substr(lt + 1, gt - lt - 1);
        afterTag = gt + 1;

        if (content.starts_with("!--")) {
            // Searched from after "<!--", so a '>' inside the comment does not end it: for "<!-- a
            // > b -->" afterTag moves past "-->", not past the first '>'.
            const std::size_t end = text.find("-->", lt + 4);
            if (end == std::string_view::npos)
                return 0;
            afterTag = end + 3;
            continue;
        }
        // Processing instructions and declarations are skipped up to the first '>'.
        if (content.starts_with('?') || content.starts_with('!'))
            continue;

        if (content.starts_with('/')) {
            content.remove_prefix(1);
            const std::size_t last = content.find_last_not_of(kTagSpace);
            // Blanks before '>' are dropped from the name; example: "</Item  >" closes "Item".
            const std::string name(content.substr(0, last == std::string_view::npos ? 0 : last + 1));
            const auto it = open.find(name);
            // An end tag with no open element of that name fails the parse.
            if (it == open.end() || it->second.empty())
                return 0;
            CXmlElement* element = it->second.back();
            it->second.pop_back();
            // Marks the element closed so the parent walk and later text assignment pass over it.
            element->m_open = 0;
            --openCount;
            if (m_handler)
                m_handler->OnElement(*element);
            continue;
        }

        // The slash of an empty-element tag is removed before ParseStartTag sees the content.
        const bool empty = content.ends_with('/');
        if (empty)
            content.remove_suffix(1);
        CXmlElement* element = ParseStartTag(content);
        if (!element)
            return 0;
        // The parent is the nearest element still open on the chain from the
        // last element begun. Elements skipped here leave that chain for good,
        // so the walks cost linear time in all.
        CXmlElement* parent = current;
        while (parent && !parent->m_open)
            parent = parent->m_parent;
        if (parent)
            parent->AddChild(element);
        // An empty element never enters the open map and is reported at once.
        if (empty) {
            element->m_open = 0;
            if (m_handler)
                m_handler->OnElement(*element);
        } else {
            open[element->GetName()].push_back(element);
            ++openCount;
        }
        // Set for empty elements as well, so text after "<x/>" is not stored, and the next parent
        // is found by walking up from x.
        current = element;
    }
    // A text with no element is refused only when it held non-blank text; an empty or all-blank
    // text gives 1 and no elements.
    if (!current && strayText)
        return 0;
    return openCount == 0 ? 1 : 0;
}

int CXmlDocument::Save(const std::string& path) const
{
    std::ostringstream text;
    // Written to memory first; the file is created even when this gives 0, which leaves it empty.
    const int written = Save(text);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    const std::string bytes = text.str();
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    // The result is 1 only when the tree was written, every byte reached the file and the close
    // succeeded.
    return written && ok && closed ? 1 : 0;
}

int CXmlDocument::Save(std::ostream& out) const
{
    const CXmlElement* root = GetRoot();
    if (!root)
        return 0;
    // Depth first without recursion: nesting depth is the input's to choose.
    struct Frame {
        const CXmlElement* element;
        int nextChild;
    };
    // Each frame holds the 1-based index of the next child to write; a null child closes the
    // frame.
    std::vector<Frame> stack{{root, 1}};
    // Example: a root with children A and B is written as root start, A start, A end, B start, B
    // end, root end.
    int ok = root->WriteStartTag(out);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (const CXmlElement* child = top.element->GetChildAt(top.nextChild)) {
            ++top.nextChild;
            ok &= child->WriteStartTag(out);
            stack.push_back({child, 1});
        } else {
            ok &= top.element->WriteEndTag(out);
            stack.pop_back();
        }
    }
    return ok;
}

void CXmlDocument::Walk()
{
    CXmlElement* root = GetRoot();
    if (!root || !m_handler)
        return;
    std::vector<const CXmlElement*> stack{root};
    while (!stack.empty()) {
        const CXmlElement* element = stack.back();
        stack.pop_back();
        m_handler->OnElement(*element);
        for (int i = element->GetChildCount(); i >= 1; --i)
            stack.push_back(element->GetChildAt(i));
    }
}

void CXmlDocument::SetHandler(IXmlElementHandler* handler)
{
    if (handler)
        m_handler = handler;
}

void CXmlDocument::SetOptions(int stripCR, int stripLF, int trim)
{
    m_stripCR = stripCR;
    m_stripLF = stripLF;
    m_trim = trim;
}

void CXmlDocument::GetOptions(int& stripCR, int& stripLF, int& trim) const
{
    stripCR = m_stripCR;
    stripLF = m_stripLF;
    trim = m_trim;
}

int CXmlDocument::Clear()
{
    // Only the elements go; the handler and the options stay.
    m_elements.clear();
    return 1;
}

int CXmlDocument::GetIndex(const CXmlElement* element) const
{
    return element ? element->GetIndex() : -1;
}

CXmlElement* CXmlDocument::GetElementAt(int index) const
{
    // Indices are 1-based, so 0 and negative values name no element.
    if (index < 1 || index > GetElementCount())
        return nullptr;
    return m_elements[static_cast<std::size_t>(index - 1)].get();
}

CXmlElement* CXmlDocument::FindElement(std::string_view name) const
{
    return FindNextElement(0, name);
}

CXmlElement* CXmlDocument::FindNextElement(int index, std::string_view name) const
{
    // The 0-based position equal to index is the element after index: index 3 starts at element 4.
    // A negative index scans from element 1.
    for (std::size_t i = static_cast<std::size_t>(std::max(index, 0)); i < m_elements.size(); ++i) {
        if (m_elements[i]->GetName() == name)
            return m_elements[i].get();
    }
    return nullptr;
}

CXmlElement* CXmlDocument::GetParent(int index) const
{
    const CXmlElement* element = GetElementAt(index);
    return element ? element->GetParent() : nullptr;
}

int CXmlDocument::GetChildCount(int index) const
{
    return ResultAt(GetElementAt(index), 0, &CXmlElement::GetChildCount);
}

CXmlElement* CXmlDocument::GetFirstChild(int index)
{
    return ResultAt<CXmlElement*>(GetElementAt(index), nullptr, &CXmlElement::GetFirstChild);
}

CXmlElement* CXmlDocument::GetNextChild(int index)
{
    return ResultAt<CXmlElement*>(GetElementAt(index), nullptr, &CXmlElement::GetNextChild);
}

int CXmlDocument::GetSiblingCount(int index) const
{
    return ResultAt(GetElementAt(index), 0, &CXmlElement::GetSiblingCount);
}

CXmlElement* CXmlDocument::GetFirstSibling(int index)
{
    return ResultAt<CXmlElement*>(GetElementAt(index), nullptr, &CXmlElement::GetFirstSibling);
}

CXmlElement* CXmlDocument::GetNextSibling(int index)
{
    return ResultAt<CXmlElement*>(GetElementAt(index), nullptr, &CXmlElement::GetNextSibling);
}

int CXmlDocument::GetAttributeCount(int index) const
{
    return ResultAt(GetElementAt(index), 0, &CXmlElement::GetAttributeCount);
}

CXmlAttribute* CXmlDocument::GetFirstAttribute(int index)
{
    return ResultAt<CXmlAttribute*>(GetElementAt(index), nullptr, &CXmlElement::GetFirstAttribute);
}

CXmlAttribute* CXmlDocument::GetNextAttribute(int index)
{
    return ResultAt<CXmlAttribute*>(GetElementAt(index), nullptr, &CXmlElement::GetNextAttribute);
}

void CXmlDocument::SetElementName(int index, std::string_view name)
{
    DoAt(GetElementAt(index), &CXmlElement::SetName, name);
}

void CXmlDocument::SetElementText(int index, std::string_view text)
{
    DoAt(GetElementAt(index), &CXmlElement::SetText, text);
}

int CXmlDocument::RemoveAttribute(int index, std::string_view name)
{
    return ResultAt(GetElementAt(index), 0, &CXmlElement::RemoveAttribute, name);
}

void CXmlDocument::RenameAttribute(int index, std::string_view name, std::string_view newName)
{
    DoAt(GetElementAt(index), &CXmlElement::RenameAttribute, name, newName);
}

void CXmlDocument::SetAttributeValue(int index, std::string_view name, std::string_view value)
{
    DoAt(GetElementAt(index), &CXmlElement::SetAttributeValue, name, value);
}

CXmlElement* CXmlDocument::AddElement(int parentIndex, std::string_view name)
{
    // The name is checked before anything is appended, so a bad name leaves the list unchanged.
    if (!IsXmlName(name))
        return nullptr;
    CXmlElement* parent = GetElementAt(parentIndex);
    CXmlElement* element = NewElement(name);
    element->m_open = 0;
    // When parentIndex names no element, for example 0, the new element has no parent; Save writes
    // only the first element of the list.
    if (parent)
        parent->AddChild(element);
    return element;
}

int CXmlDocument::AddAttribute(int index, std::string_view name, std::string_view value)
{
    CXmlElement* element = GetElementAt(index);
    if (!element)
        return 0;
    auto attribute = std::make_unique<CXmlAttribute>(m_trim);
    // Name and value are stored as given, trimmed when m_trim is set.
    attribute->SetName(name);
    attribute->SetValue(value);
    element->AddAttribute(std::move(attribute));
    return 1;
}

int CXmlDocument::RemoveElement(int index)
{
    CXmlElement* element = GetElementAt(index);
    if (!element)
        return 0;
    // Unlinked from the parent first, so that the parent keeps no pointer to a deleted child.
    if (CXmlElement* parent = element->GetParent())
        parent->RemoveChild(element);

    std::unordered_set<const CXmlElement*> doomed;
    // Collects the whole subtree with an explicit stack, so no recursion follows the nesting
    // depth.
    std::vector<const CXmlElement*> stack{element};
    while (!stack.empty()) {
        const CXmlElement* e = stack.back();
        stack.pop_back();
        doomed.insert(e);
        for (int i = 1; i <= e->GetChildCount(); ++i)
            stack.push_back(e->GetChildAt(i));
    }
    // erase_if keeps the remaining elements in their order; example: removing element 2 with child
    // 3 from five elements leaves 1, 4, 5.
    std::erase_if(m_elements, [&doomed](const auto& e) { return doomed.count(e.get()) != 0; });
    // The example's 1, 4, 5 become 1, 2, 3.
    Renumber();
    return 1;
}

void CXmlDocument::Renumber()
{
    for (std::size_t i = 0; i < m_elements.size(); ++i)
        m_elements[i]->m_index = static_cast<int>(i) + 1;
}
