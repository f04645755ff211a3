// Uses of the transfer engine beside the write wizard: configuration files, the programming
// sheet for printing, and the command text exchanged with a peer.
#include "link/ConfigTransfer.h"

#include "link/TransferDocument.h"
#include "model/readers/ReaderModel.h"
#include "model/readers/ReaderProtocol.h"
#include "platform/AtomicFile.h"
#include "platform/TempDir.h"
#include "ui/MessageBox.h"

#include <unistd.h>

#include <cstdio>

namespace {

// A private temporary file that goes away with its owner.
class ScratchFile {
public:
    ScratchFile()
    {
        const int fd = platform::CreateTempFile("config", ".xml", path);
        if (fd < 0)
            path.clear();
        else
            ::close(fd);
    }
    ~ScratchFile()
    {
        if (!path.empty())
            std::remove(path.c_str());
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    std::string path;
};

} // namespace

int CConfigTransfer::SaveToFile(const std::string& path)
{
    CReaderModel* model = CurrentDocumentModel();
    if (!model || path.empty())
        return 0;

    // The file is composed aside and put in place in one step, so a failed save leaves the
    // old file as it was.
    ScratchFile scratch;
    mode = TransferMode::XmlFile;
    bool written = !scratch.path.empty() && OpenXmlFile(scratch.path);
    if (written) {
        XmlOpenTag("Configuration");
        XmlOpenTag("Reader");
        model->SaveAllXml(*this);
        XmlCloseTag("Reader");
        XmlCloseTag("Configuration");
        written = CloseXmlFile();
    }
    if (written) {
        const auto content = platform::ReadFileBytes(scratch.path);
        written = content && platform::WriteFileAtomically(path, *content);
    }
    if (!written) {
        ui::MessageBox("Error saving configuration on file", "Error", ui::MsgIcon::Error);
        return 0;
    }
    return 1;
}

int CConfigTransfer::BuildProgrammingSheet()
{
    SetMode(TransferMode::Direct, 1);
    return Write();
}

int CConfigTransfer::CollectRemoteText()
{
    SetMode(TransferMode::RemoteCollect, 1);
    ClearRemoteText();
    return Write();
}

int CConfigTransfer::ApplyRemoteCommands(const std::string& text)
{
    SetMode(TransferMode::RemoteApply, 0);
    SplitCommandList(text);
    return Write();
}

std::vector<std::string> CConfigTransfer::PreviewRemoteCommands(const std::string& text)
{
    SetMode(TransferMode::RemoteApply, 1);
    SplitCommandList(text);
    Write();
    return written;
}

void CConfigTransfer::SplitCommandList(const std::string& text)
{
    commandList.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t mark = text.find(ReaderProtocol::kRemoteChunkMark, start);
        if (mark == std::string::npos) {
            commandList.push_back(text.substr(start));
            return;
        }
        commandList.push_back(text.substr(start, mark - start));
        start = mark + 1;
    }
}
