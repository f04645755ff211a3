#pragma once

class CXmlElement;

// Told of every element of a document as it is completed.
class IXmlElementHandler {
public:
    virtual ~IXmlElementHandler() = default;
    virtual void OnElement(const CXmlElement& element) = 0;
};
