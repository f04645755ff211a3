#include "model/document/TVCConfigDoc.h"

#include "model/document/AppSettings.h"
#include "model/items/ParamItem.h"
#include "model/readers/ReaderModel.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "remote/peer/RemoteLink.h"
#include "remote/services/DataFile.h"
#include "remote/services/WebServiceClient.h"

#include <algorithm>
#include <map>

CTVCConfigDoc* g_pDocument = nullptr;

namespace {

// The device names of the [Devices] section: the values of its lines (trimmed by the profile
// reader), the keys are free. Read whole, so a database that outgrew the old 2 KB section
// limit loses no device.
std::vector<std::string> ReadDeviceNames(const platform::ProfileSnapshot& database)
{
    std::vector<std::string> names;
    for (const std::string& line : database.GetSection("Devices")) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string name = line.substr(equals + 1);
        if (!name.empty())
            names.push_back(std::move(name));
    }
    return names;
}

// Index n of a key spelled "Answer<n>" (any case, no leading zero as "Answer%d" writes it),
// 0 for any other key.
int AnswerIndex(const std::string& key)
{
    constexpr std::string_view prefix = "Answer";
    if (key.size() <= prefix.size() || key.size() > prefix.size() + 9)
        return 0;
    if (!platform::ProfileNamesEqual(std::string_view(key).substr(0, prefix.size()), prefix))
        return 0;
    const std::string digits = key.substr(prefix.size());
    if (digits[0] == '0' || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(digits);
}

// The non-empty answers Answer1 .. AnswerN of a device section, in index order. Only the
// keys the section really has are read, so a wild NumAnswer costs nothing.
void AppendAnswers(const std::string& device, const platform::ProfileSnapshot& database,
                   std::vector<std::string>& answers)
{
    const int count = database.GetInt(device, "NumAnswer", 1);
    std::map<int, std::string> keys;
    for (const std::string& key : database.GetKeys(device)) {
        const int index = AnswerIndex(key);
        if (index >= 1 && index <= count)
            keys.emplace(index, key);
    }
    for (const auto& [index, key] : keys) {
        std::string answer = database.GetString(device, key, "");
        if (!answer.empty())
            answers.push_back(std::move(answer));
    }
}

} // namespace

CTVCConfigDoc::CTVCConfigDoc()
{
    g_pDocument = this;
    SetItemChangeList(this);
    SetReaderHost(this);
    SetTransferDocument(this);

    remoteLink = std::make_unique<CRemoteLink>();
    remoteLink->SetOwner(this);

    programFolder = platform::ProgramFolder();
    SetDocumentFolder(programFolder);
    devicesPath = programFolder + "Devices.cfg";
    remotingPath = programFolder + "Remoting.cfg";

    ReadRemotingSwitches();
    LoadIdentityAnswers();
    ComposeVersionTexts();
    title = productCaption;
}

CTVCConfigDoc::~CTVCConfigDoc()
{
    remoteLink.reset();

    // The main model owns its attached model; the other pointers only refer.
    currentModel = nullptr;
    attachedModel = nullptr;
    alternateModel = nullptr;
    mainModel.reset();

    platform::SleepMs(500);

    if (serviceState == 1 && listening) {
        CWebServiceClient client;
        if (client.IsEnabled())
            client.Unregister();
    }

    if (g_pDocument == this) {
        g_pDocument = nullptr;
        SetDocumentFolder(std::string());
    }
    if (GetItemChangeList() == this)
        SetItemChangeList(nullptr);
    if (GetReaderHost() == this)
        SetReaderHost(nullptr);
    if (GetTransferDocument() == this)
        SetTransferDocument(nullptr);
}

void CTVCConfigDoc::ReadRemotingSwitches()
{
    if (GetAppSettings().remotingState == 0)
        serviceState = 0;
    else
        serviceState = platform::GetPrivateProfileInt("SERVICE", "Enabled", 0, remotingPath) == 1 ? 1 : 2;
    mailingEnabled = platform::GetPrivateProfileInt("MAILING", "Enabled", 1, remotingPath);
}

void CTVCConfigDoc::ComposeVersionTexts()
{
    productCaption = "OV Quendrix";
    day = "21";
    month = "06";
    year = "05";
    century = "20";
    version = "1.70";
    buildNumber = year + month + day;
    fullVersion = version + "." + buildNumber;
    caption = productCaption + " " + version;
    fullCaption = productCaption + " " + fullVersion;
    releaseDate = day + "/" + month + "/" + century + year;
}

int CTVCConfigDoc::GetDeviceSections(std::vector<std::string>& names) const
{
    names = ReadDeviceNames(platform::ProfileSnapshot(devicesPath));
    return names.empty() ? 0 : 1;
}

void CTVCConfigDoc::LoadIdentityAnswers()
{
    // One version of the file for the whole walk: looked at once, and answers and names
    // cannot come from two versions when the file changes meanwhile.
    identityAnswers.clear();
    const platform::ProfileSnapshot database(devicesPath);
    for (const std::string& device : ReadDeviceNames(database))
        AppendAnswers(device, database, identityAnswers);
}

void CTVCConfigDoc::SetTitle(const std::string& /*requested*/)
{
    title = productCaption;
}

void CTVCConfigDoc::UseMainModel()
{
    currentModel = mainModel.get();
}

void CTVCConfigDoc::UseAttachedModel()
{
    if (attachedModel)
        currentModel = attachedModel;
}

void CTVCConfigDoc::UseAlternateModel()
{
    currentModel = alternateModel;
}

void CTVCConfigDoc::SetAlternateModel(CReaderModel* model)
{
    alternateModel = model;
}

void CTVCConfigDoc::SetMainModel(std::unique_ptr<CReaderModel> model)
{
    // Drop every reference into the old model before it goes.
    currentModel = nullptr;
    attachedModel = nullptr;
    alternateModel = nullptr;
    mainModel = std::move(model);
    currentModel = mainModel.get();
    attachedModel = mainModel ? mainModel->GetAttachedModel() : nullptr;
}

void CTVCConfigDoc::OnItemChanged(CParamItem* item)
{
    const auto found = std::find(changeList.begin(), changeList.end(), item);
    const bool changed = item->IsChangedFromDevice() != 0;
    if (found != changeList.end() && !changed) {
        changeList.erase(found);
        hasChanges = changeList.empty() ? 0 : 1;
        inSync = 0;
    } else if (found == changeList.end() && changed) {
        changeList.push_back(item);
        hasChanges = 1;
        inSync = 0;
    }
}

void CTVCConfigDoc::RemoveChangedItem(CParamItem* item)
{
    std::erase(changeList, item);
}
