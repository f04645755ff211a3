/*
 * Stores an attribute's name and value, cutting blanks from both ends when the trim flag is set;
 * the range setters take their slice of source text through XmlRange first.
 */
#include "model/xml/XmlAttribute.h"

#include "model/xml/XmlText.h"

std::string CXmlAttribute::Trimmed(std::string_view text) const
{
    std::string s(text);
    if (m_trim)
        TrimChar(s, ' ');
    return s;
}

void CXmlAttribute::SetName(std::string_view name)
{
    m_name = Trimmed(name);
}

void CXmlAttribute::SetNameFromRange(std::string_view source, std::size_t begin, std::size_t end)
{
    SetName(XmlRange(source, begin, end));
}

void CXmlAttribute::SetValue(std::string_view value)
{
    m_value = Trimmed(value);
}

void CXmlAttribute::SetValueFromRange(std::string_view source, std::size_t begin, std::size_t end)
{
    std::string_view value = XmlRange(source, begin, end);
    // Only a closing quote is dropped here.
    if (!value.empty() && value.back() == '"')
        value.remove_suffix(1);
    SetValue(value);
}
