#include "link/ConfigTransfer.h"

#include "link/SerialPort.h"
#include "link/TransferDocument.h"
#include "model/readers/ReaderProtocol.h"
#include "model/xml/XmlText.h"
#include "platform/Clock.h"
#include "platform/HexDigits.h"

namespace {

// Texts and attribute values go out as references where they hold markup characters or
// line breaks, which our reader turns back into the same bytes; every other text is written
// as it is. A zero byte cannot be kept in a file the reader accepts, so it is dropped.
std::string Escaped(const std::string& text)
{
    std::string kept = text;
    std::erase(kept, '\0');
    return XmlEscape(kept);
}

} // namespace

CConfigTransfer::CConfigTransfer(std::string& log, std::vector<std::string>& sheet)
    : log(log), sheet(sheet)
{
}

CConfigTransfer::~CConfigTransfer()
{
    if (xmlFile)
        std::fclose(xmlFile);
}

CSerialPort& CConfigTransfer::Port()
{
    return GetTransferDocument()->SerialPort();
}

void CConfigTransfer::SetMode(TransferMode newMode, int newDryRun)
{
    mode = newMode;
    dryRun = newDryRun;
}

void CConfigTransfer::ClearRemoteText()
{
    remoteText.clear();
    remoteMark = 0;
}

void CConfigTransfer::Send(const std::string& fragment)
{
    writing += fragment;
    if (!dryRun) {
        // An empty fragment writes nothing and is no failure. Once the link has failed, the
        // rest of the operation goes to the log only: one message, not one per fragment.
        if (!writeFailed && !fragment.empty() && !Port().Write(fragment))
            writeFailed = true;
        log += fragment;
    }
    if (!fragment.empty() && mode == TransferMode::Direct) {
        sheet.push_back(fragment);
        sheet.emplace_back();
    }
    if (mode == TransferMode::RemoteCollect)
        remoteText += fragment;
}

void CConfigTransfer::SendDecimal2(int value)
{
    const int v = value & 0xFF;
    Send(std::string(1, static_cast<char>('0' + v / 10)));
    Send(std::string(1, static_cast<char>('0' + v % 10)));
}

void CConfigTransfer::SendHex2(int value)
{
    const int v = value & 0xFF;
    Send(std::string(1, platform::HexDigit(v >> 4)));
    Send(std::string(1, platform::HexDigit(v)));
}

void CConfigTransfer::EndCommand()
{
    written.push_back(std::move(writing) + ReaderProtocol::kCommandEnd);
    writing.clear();
    if (!dryRun) {
        if (!writeFailed && !Port().WriteByte(static_cast<unsigned char>(ReaderProtocol::kCommandEnd)))
            writeFailed = true;
        log += "\n";
        sheet.emplace_back();
        // The pause lets the reader digest a command; a lost link has nothing to digest.
        if (!writeFailed)
            platform::SleepMs(ReaderProtocol::kCommandPauseMs);
    }
    if (mode == TransferMode::RemoteCollect && !remoteText.empty()
        && remoteText.back() != ReaderProtocol::kRemoteChunkMark
        && remoteText.size() - remoteMark > ReaderProtocol::kRemoteChunkLimit) {
        remoteText += ReaderProtocol::kRemoteChunkMark;
        remoteMark = remoteText.size();
    }
}

int CConfigTransfer::SendRawCommand(const std::string& text)
{
    return Port().Write(RawCommandBytes(text));
}

std::string CConfigTransfer::RawCommandBytes(const std::string& text)
{
    return text + ReaderProtocol::kCommandEnd;
}

bool CConfigTransfer::OpenXmlFile(const std::string& path)
{
    if (xmlFile)
        std::fclose(xmlFile);
    xmlFile = std::fopen(path.c_str(), "wb");
    xmlWriteFailed = false;
    return xmlFile != nullptr;
}

bool CConfigTransfer::CloseXmlFile()
{
    if (!xmlFile)
        return false;
    const bool closed = std::fclose(xmlFile) == 0;
    xmlFile = nullptr;
    return closed && !xmlWriteFailed;
}

void CConfigTransfer::WriteXml(const std::string& text)
{
    if (!xmlFile) {
        xmlWriteFailed = true;
        return;
    }
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), xmlFile) != text.size())
        xmlWriteFailed = true;
}

void CConfigTransfer::XmlOpenTag(const std::string& name)
{
    WriteXml("<" + name + ">\n");
}

void CConfigTransfer::XmlOpenTagAttr(const std::string& name, const std::string& attrName,
                                     const std::string& attrValue)
{
    WriteXml("<" + name + " " + attrName + "=\"" + Escaped(attrValue) + "\">\n");
}

void CConfigTransfer::XmlOpenTagAttrInt(const std::string& name, const std::string& attrName, int value)
{
    XmlOpenTagAttr(name, attrName, std::to_string(value));
}

void CConfigTransfer::XmlCloseTag(const std::string& name)
{
    WriteXml("</" + name + ">\n");
}

void CConfigTransfer::XmlText(const std::string& text)
{
    WriteXml(Escaped(text));
}

void CConfigTransfer::XmlInt(int value)
{
    WriteXml(std::to_string(value));
}

void CConfigTransfer::XmlElement(const std::string& name, const std::string& text)
{
    XmlOpenTag(name);
    XmlText(text);
    XmlCloseTag(name);
}

void CConfigTransfer::XmlIntElement(const std::string& name, int value)
{
    XmlOpenTag(name);
    XmlInt(value);
    XmlCloseTag(name);
}
