#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// One attribute of an XML element: a name and a value without its quotes.
class CXmlAttribute {
public:
    // trim 1: blanks are removed from both ends of every name and value stored.
    explicit CXmlAttribute(int trim = 1) : m_trim(trim) {}

    const std::string& GetName() const { return m_name; }
    const std::string& GetValue() const { return m_value; }

    void SetName(std::string_view name);
    // Characters begin .. end - 1 of source.
    void SetNameFromRange(std::string_view source, std::size_t begin, std::size_t end);
    void SetValue(std::string_view value);
    // Characters begin .. end - 1 of source, less a final double quote.
    void SetValueFromRange(std::string_view source, std::size_t begin, std::size_t end);

private:
    std::string Trimmed(std::string_view text) const;

    int m_trim;
    std::string m_name;
    std::string m_value;
};
