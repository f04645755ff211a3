#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

class CSerialPort;

// What happens to the commands the engine is given.
enum class TransferMode {
    Direct = 0,        // to the port (unless dry run); every fragment also becomes a sheet line
    XmlFile = 1,       // writing a configuration file
    WriteWizard = 2,   // writing from the write wizard, with pauses between the steps
    RemoteCollect = 3, // only collected in the remote text for a peer
    RemoteApply = 4,   // commands received from a peer go to the reader
};

// The transfer engine, created for one operation. Reader models and items emit their
// commands through the senders and their configuration files through the XML writers.
// It works on the document's serial port; it owns neither the log nor the sheet.
class CConfigTransfer {
public:
    CConfigTransfer(std::string& log, std::vector<std::string>& sheet);
    virtual ~CConfigTransfer();

    CConfigTransfer(const CConfigTransfer&) = delete;
    CConfigTransfer& operator=(const CConfigTransfer&) = delete;

    // Senders.
    void Send(const std::string& fragment);
    void SendDecimal2(int value);
    void SendHex2(int value);
    void EndCommand();
    // The text and a CR to the port, no log and no pause; 1 when the text was written.
    int SendRawCommand(const std::string& text);

    // XML text writers; they write to the open XML file.
    void XmlOpenTag(const std::string& name);
    void XmlOpenTagAttr(const std::string& name, const std::string& attrName, const std::string& attrValue);
    void XmlOpenTagAttrInt(const std::string& name, const std::string& attrName, int value);
    void XmlCloseTag(const std::string& name);
    void XmlText(const std::string& text);
    void XmlInt(int value);
    void XmlElement(const std::string& name, const std::string& text);
    void XmlIntElement(const std::string& name, int value);

    // The XML file target: created (an existing file emptied) by OpenXmlFile, released by
    // CloseXmlFile, which answers false when any write since the open failed.
    bool OpenXmlFile(const std::string& path);
    bool CloseXmlFile();
    bool IsXmlFileOpen() const { return xmlFile != nullptr; }
    bool HasXmlWriteFailed() const { return xmlWriteFailed; }

    void SetMode(TransferMode newMode, int newDryRun);
    TransferMode GetMode() const { return mode; }
    int IsDryRun() const { return dryRun; }

    // Models add step headings to these.
    std::string& Log() { return log; }
    std::vector<std::string>& Sheet() { return sheet; }

    const std::string& GetRemoteText() const { return remoteText; }
    void ClearRemoteText();

    // Set when a command fragment or its CR did not reach the reader (port closed or write
    // failed) outside a dry run; the port has shown its own message for a failed write.
    bool HasWriteFailed() const { return writeFailed; }

protected:
    CSerialPort& Port();

private:
    void WriteXml(const std::string& text);

    TransferMode mode = TransferMode::Direct;
    int dryRun = 0;
    std::size_t remoteMark = 0;
    std::vector<std::string> commandList;
    std::string& log;
    std::vector<std::string>& sheet;
    std::string remoteText;
    std::FILE* xmlFile = nullptr;
    bool xmlWriteFailed = false;
    bool writeFailed = false;
};
