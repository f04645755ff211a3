#pragma once

#include "model/items/ConfigSender.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class CReaderModel;
class CSerialPort;
class IProgressBar;
class IStatusText;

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
class CConfigTransfer : public IConfigSender {
public:
    CConfigTransfer(std::string& log, std::vector<std::string>& sheet);
    ~CConfigTransfer() override;

    CConfigTransfer(const CConfigTransfer&) = delete;
    CConfigTransfer& operator=(const CConfigTransfer&) = delete;

    // Senders.
    void Send(const std::string& fragment) override;
    void SendDecimal2(int value) override;
    void SendHex2(int value) override;
    void EndCommand() override;
    // The text and a CR to the port in one write, no log and no pause; 1 when they were written.
    int SendRawCommand(const std::string& text);
    // The bytes SendRawCommand(text) writes.
    static std::string RawCommandBytes(const std::string& text);

    // XML text writers; they write to the open XML file.
    void XmlOpenTag(const std::string& name) override;
    void XmlOpenTagAttr(const std::string& name, const std::string& attrName, const std::string& attrValue) override;
    void XmlOpenTagAttrInt(const std::string& name, const std::string& attrName, int value) override;
    void XmlCloseTag(const std::string& name) override;
    void XmlText(const std::string& text) override;
    void XmlInt(int value) override;
    void XmlElement(const std::string& name, const std::string& text) override;
    void XmlIntElement(const std::string& name, int value) override;

    // The XML file target: created (an existing file emptied) by OpenXmlFile, released by
    // CloseXmlFile, which answers false when any write since the open failed.
    bool OpenXmlFile(const std::string& path);
    bool CloseXmlFile();
    bool IsXmlFileOpen() const { return xmlFile != nullptr; }
    bool HasXmlWriteFailed() const { return xmlWriteFailed; }

    void SetMode(TransferMode newMode, int newDryRun);
    TransferMode GetMode() const { return mode; }
    int IsDryRun() const override { return dryRun; }

    // Models add step headings to these.
    std::string& Log() override { return log; }
    std::vector<std::string>& Sheet() override { return sheet; }

    // Reader queries (the configuration query and the port switching around it).
    // Saves the port settings and switches to those the reader answers at (9600 8N1, 5000 ms);
    // 1 when the port is at them.
    int OpenReaderPort(CSerialPort& port);
    // Back to the saved settings with a 2000 ms time-out; 1.
    int RestoreReaderPort(CSerialPort& port);
    // Sends the query (after the model's enter string) and cuts the configuration image text
    // out of the reply; its length, or 0 (answer empty) when none came, the port could not be
    // switched, the reply overran the answer buffer or the time limit, or the text is no image
    // (IsConfigurationAnswer).
    int ReadAnswer(CSerialPort& port, int showWait, std::string& answer, const std::string& command);
    // Writes the query between carriage returns and reads one answer line of at most limit
    // bytes, ending at a line feed, a zero byte or when nothing more comes; empty while the port
    // is shut.
    static std::string ReadLineAnswer(CSerialPort& port, const std::string& query, std::size_t limit);
    // Room of the caller's answer buffer, its end included.
    static constexpr std::size_t kAnswerBufferSize = 2048;
    // Whether an answer is an image text of at least imageBytes bytes: upper-case hexadecimal
    // digits closed by the one "$" of the end marker.
    static int IsConfigurationAnswer(const std::string& answer, int imageBytes = kShortImageBytes);
    static constexpr int kShortImageBytes = 504;
    static constexpr int kLongImageBytes = 512;
    // Runs the "Synchronize ..." dialog (ITransferWindows); 1 when it ended with OK.
    int SynchronizeDevice();

    const std::string& GetRemoteText() const { return remoteText; }
    void ClearRemoteText();

    // The write sequence: restore the reader's defaults, reset the link, send the model's
    // changed groups and follow the reader to its new line settings. 1 done, 0 failed
    // (the link could not be reset, or a command did not reach the reader).
    int Write();
    // Windows the write sequence steps and labels; either may be null.
    void SetProgressWindows(IProgressBar* progress, IStatusText* status);
    // Runs the write wizard on this engine (ITransferWindows); 0 when the user cancelled it, else 1.
    int RunWriteWizard();

    // Configuration file: composed aside and put in place in one step. 1 written; 0 without
    // a current model or when the file could not be written (the old file stays whole).
    int SaveToFile(const std::string& path);
    // Builds a new model from a configuration file: the device its identity names (through the
    // device database and the factory), loaded with the file's groups. 1 loaded, the new model
    // the document's current one; 0 when the file cannot be read, is no configuration file,
    // names a device without model or does not parse -- the document keeps its model, and
    // GetLoadFailure tells why.
    int LoadFromFile(const std::string& path);
    // The same model, built and loaded but left to the caller (the connection wizard keeps
    // it until Finish); null on any of the failures above.
    std::unique_ptr<CReaderModel> ReadModelFromFile(const std::string& path);
    const std::string& GetLoadFailure() const { return loadFailure; }

    // Dry run of the write sequence into the sheet, for printing.
    int BuildProgrammingSheet();
    // The configuration's commands into the remote text, "~" between chunks; the result of
    // the write sequence.
    int CollectRemoteText();
    // Collects the remote text and runs the remote write wizard (ITransferWindows); 1 finished,
    // 0 cancelled.
    int WriteToRemote();
    // Writes a peer's "~"-separated commands to the reader; the result of the write sequence.
    int ApplyRemoteCommands(const std::string& text);
    // The commands ApplyRemoteCommands(text) sends, the write sequence's own included, one
    // entry each with its CR (a lone CR is an entry of its own); nothing reaches the reader.
    std::vector<std::string> PreviewRemoteCommands(const std::string& text);
    // The commands of the last write sequence as they reached the reader (or, in a dry run,
    // would have), one entry each with its CR; together, every byte the sequence wrote.
    const std::vector<std::string>& GetCommandsWritten() const { return written; }
    void SplitCommandList(const std::string& text);
    const std::vector<std::string>& GetCommandList() const { return commandList; }

    // Reads the reader's configuration image (and, on a base station, its gun's) into the
    // current model: 0 read, 1 no usable answer (nothing applied), 2 the gun's missing.
    int ReadConfiguration(CSerialPort& port, int showWait);
    // The GET_CONFIGURATION answer for a peer; the model is not changed. 0, 1, 2 as above.
    int GetConfigurationXml(CSerialPort& port, std::string& answer);

    // Set when a command fragment or its CR did not reach the reader (port closed or write
    // failed) outside a dry run; the port has shown its own message for a failed write.
    bool HasWriteFailed() const override { return writeFailed; }

protected:
    CSerialPort& Port();

private:
    void WriteXml(const std::string& text);

    // Steps of the write sequence.
    void StepProgress();
    void ShowStatus(const std::string& text);
    void StepPause();
    void FollowReader(CReaderModel& model, bool interfaceWritten);

    TransferMode mode = TransferMode::Direct;
    int dryRun = 0;
    IProgressBar* progressBar = nullptr;
    IStatusText* statusText = nullptr;
    std::size_t remoteMark = 0;
    std::vector<std::string> commandList;
    std::vector<std::string> written;
    std::string writing;
    std::string& log;
    std::vector<std::string>& sheet;
    std::string remoteText;
    std::string loadFailure;
    std::FILE* xmlFile = nullptr;
    bool xmlWriteFailed = false;
    bool writeFailed = false;
};
