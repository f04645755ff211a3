#pragma once

#include <string>
#include <vector>

// What reader models, items, slots and formats emit their configuration through: programming
// commands (the senders) and the configuration file (the XML writers). The transfer engine
// implements it and decides where the text goes (the port, a sheet, a peer's text, a file); the
// model only appends.
class IConfigSender {
public:
    virtual ~IConfigSender() = default;

    // Senders: a command fragment, a value as two decimal or two hexadecimal digits, the
    // command's end (its CR and pause).
    virtual void Send(const std::string& fragment) = 0;
    virtual void SendDecimal2(int value) = 0;
    virtual void SendHex2(int value) = 0;
    virtual void EndCommand() = 0;

    // XML text writers of the configuration file.
    virtual void XmlOpenTag(const std::string& name) = 0;
    virtual void XmlOpenTagAttr(const std::string& name, const std::string& attrName,
                                const std::string& attrValue) = 0;
    virtual void XmlOpenTagAttrInt(const std::string& name, const std::string& attrName, int value) = 0;
    virtual void XmlCloseTag(const std::string& name) = 0;
    virtual void XmlText(const std::string& text) = 0;
    virtual void XmlInt(int value) = 0;
    virtual void XmlElement(const std::string& name, const std::string& text) = 0;
    virtual void XmlIntElement(const std::string& name, int value) = 0;

    // The operation's log and programming sheet, to which models add their step headings.
    virtual std::string& Log() = 0;
    virtual std::vector<std::string>& Sheet() = 0;
    // Nonzero when nothing reaches the reader (printing, previews).
    virtual int IsDryRun() const = 0;
    // Set when a command did not reach the reader outside a dry run.
    virtual bool HasWriteFailed() const = 0;
};
