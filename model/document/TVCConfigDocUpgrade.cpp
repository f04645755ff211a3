#include "model/document/TVCConfigDoc.h"

#include "model/xml/XmlDocument.h"
#include "model/xml/XmlElement.h"
#include "platform/AtomicFile.h"
#include "platform/Profile.h"
#include "remote/services/DataFileCheck.h"
#include "remote/services/DataFileUpgrade.h"
#include "remote/services/WebServiceClient.h"
#include "ui/MessageBox.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

constexpr const char* kCaption = "OV Quendrix";

// One data file the server may have a newer version of.
struct DataFileOffer {
    const char* element = ""; // the upgrade answer's element
    std::string path;    // the installed file
    std::string name;    // as the server names it under /Files/
    int serverVersion = 0;
    int localVersion = 1;
    std::string fetched; // the downloaded file, when fetched
    std::string content; // what replaces the installed file
};

int ServerVersion(const CXmlDocument& answer, const char* element)
{
    const CXmlElement* found = answer.FindElement(element);
    return found ? std::atoi(found->GetText().c_str()) : 0;
}

void RemoveFile(const std::string& path)
{
    if (!path.empty())
        std::remove(path.c_str());
}

// Downloads, checks and prepares every file that is newer on the server; false (with the
// reason) when any of them did not come whole and fit to replace the installed one.
bool FetchAll(CWebServiceClient& client, std::vector<DataFileOffer*>& newer, std::string& why)
{
    // A data file counts only when it came at the length the server announced.
    platform::HttpLimits limits;
    limits.requireAnnouncedLength = true;
    client.SetLimits(limits);
    for (DataFileOffer* offer : newer) {
        std::string file = offer->name;
        if (!client.DownloadFile(file)) {
            why = offer->name + ": " + client.GetErrorText();
            return false;
        }
        offer->fetched = file;
        const std::optional<std::string> content = platform::ReadFileBytes(file);
        const std::string refused = content ? datafilecheck::Refusal(offer->name, *content, offer->serverVersion)
                                            : std::string("the download cannot be read");
        if (!refused.empty()) {
            why = offer->name + ": " + refused;
            return false;
        }
        offer->content = *content;
        if (platform::ProfileNamesEqual(offer->name, "Remoting.cfg")) {
            if (const std::optional<std::string> installed = platform::ReadFileBytes(offer->path))
                offer->content = datafileupgrade::KeepUserSettings(offer->content, *installed);
        }
    }
    return true;
}

// Replaces the files one after the other; when one fails, those already replaced go back.
bool ReplaceAll(const std::vector<DataFileOffer*>& newer, std::string& why)
{
    for (std::size_t i = 0; i < newer.size(); ++i) {
        if (datafileupgrade::Replace(newer[i]->path, newer[i]->content, why))
            continue;
        for (std::size_t done = 0; done < i; ++done)
            datafileupgrade::Restore(newer[done]->path);
        return false;
    }
    return true;
}

} // namespace

int CTVCConfigDoc::CheckForUpgrades()
{
    CWebServiceClient client;
    std::string answerPath;
    if (!client.CheckUpgrade(answerPath)) {
        ui::MessageBox("Error Checking for Upgrades.\nError: " + client.GetErrorText(), "Error", ui::MsgIcon::Error);
        return 0;
    }
    CXmlDocument answer;
    const bool loaded = answer.Load(answerPath) != 0;
    RemoveFile(answerPath);
    if (!loaded) {
        // An answer that is no upgrade list cannot tell that the files are current.
        ui::MessageBox("Error Checking for Upgrades.\nError: the upgrade server's answer cannot be read", "Error",
                       ui::MsgIcon::Error);
        return 0;
    }

    DataFileOffer devices;
    devices.element = "DEVICES.CFG";
    devices.path = devicesPath;
    devices.name = "Devices.cfg";
    DataFileOffer remoting;
    remoting.element = "REMOTING.CFG";
    remoting.path = remotingPath;
    remoting.name = "Remoting.cfg";
    std::vector<DataFileOffer*> newer;
    for (DataFileOffer* offer : {&devices, &remoting}) {
        offer->serverVersion = ServerVersion(answer, offer->element);
        offer->localVersion = platform::GetPrivateProfileInt("VERSION", "Version", 1, offer->path);
        if (offer->localVersion < offer->serverVersion)
            newer.push_back(offer);
    }
    if (newer.empty()) {
        ui::MessageBox("No Upgrades available", kCaption, ui::MsgIcon::Warning);
        return 1;
    }
    if (ui::MessageBox("Would you like to upgrade OV Quendrix configuration files with the newest release",
                       "OV Quendrix Upgrading", ui::MsgIcon::Warning, ui::MsgButtons::OkCancel) != ui::IDOK)
        return 1;

    std::string why;
    const bool fetched = FetchAll(client, newer, why);
    const bool replaced = fetched && ReplaceAll(newer, why);
    for (const DataFileOffer* offer : newer)
        RemoveFile(offer->fetched);
    if (!replaced) {
        // Nothing was replaced: say which file and why.
        ui::MessageBox("Error upgrading Quendrix\n" + why, kCaption, ui::MsgIcon::Error);
        return 0;
    }
    ui::MessageBox("Quendrix succesfully upgraded", kCaption, ui::MsgIcon::Warning);
    return 1;
}
