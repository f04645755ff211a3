/*
 * Builds the world that dialogs find when the screens and the layout test create them. The
 * constructor first writes files into private data folders: a device database, remoting settings,
 * an address book and sample configuration files. It then sets up fake serial ports and recorded
 * message boxes, resets the application settings and gives a fresh document a catalogue reader
 * model. A single global pointer publishes the world only after all of that and is cleared first
 * on destruction, so Current() does not hand out a world still being built or torn down. Later
 * calls can swap the document's model, start a naming service once, and collect new message box
 * texts.
 */
#include "tests/dialogs/SampleWorld.h"

#include "engines/addressbook/AddressBook.h"
#include "model/document/AppSettings.h"
#include "model/document/TVCConfigDoc.h"
#include "model/readers/ReaderModel.h"
#include "platform/Profile.h"
#include "readers/ReaderCatalogue.h"
#include "remote/wizard/RecentFiles.h"
#include "tests/readers/CatalogueDevices.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WebServiceProcess.h"
#include "ui/qt/ControlTable.h"

#include <algorithm>
#include <filesystem>

namespace test {

namespace {

// Set at the end of the constructor and cleared at the start of the destructor; Current() returns
// it.
SampleWorld* g_world = nullptr;

struct SampleContact {
    const char* name;
    const char* company;
    const char* internet;
    const char* machine;
    const char* email;
};

// The third contact has empty Internet and e-mail fields, so dialogs also show a row with blanks.
constexpr SampleContact kContacts[] = {
    {"Anna Lindqvist", "Northern Logistics", "relay.example.com", "192.168.10.24", "anna@northern.example"},
    {"Service desk Lyon", "Lyon Distribution", "relay.lyon.example", "10.20.0.5", "desk@lyon.example"},
    {"Warehouse 3", "Northern Logistics", "", "172.16.3.40", ""},
};

void WriteAddressBook(const std::string& path)
{
    AddressBook book;
    // If the book cannot be loaded from path, no contacts are added.
    if (!book.Load(path.c_str()))
        return;
    for (const SampleContact& c : kContacts) {
        Contact contact;
        contact.SetName(c.name);
        contact.SetCompany(c.company);
        contact.SetInternet(c.internet);
        contact.SetMachineAddress(c.machine);
        contact.SetEMail(c.email);
        // A fresh index for each contact, passed to AddContact.
        unsigned index = 0;
        book.AddContact(index, &contact);
    }
}

// The shipped database, and a second device answering as the standard reader does: the
// connection wizard then lets the user choose between them. It is listed beside that reader,
// so the list ends with the shipped database's last device, as the user's list does.
void WriteDeviceDatabase(const std::string& path)
{
    std::string text = ReadText(SourceDir() + "/data/Devices.cfg");
    // Example: in "...Dev2=Standard Reader\r\nDev3=..." the new Dev99 line goes right after the
    // '\n' that ends the Dev2 line. If that line or its newline is missing, end stays npos and
    // nothing is inserted, but the section below is still appended.
    const std::size_t line = text.find("Dev2=Standard Reader");
    const std::size_t end = line == std::string::npos ? line : text.find('\n', line);
    if (end != std::string::npos)
        text.insert(end + 1, "Dev99=Standard Reader Long Range\r\n");
    text += "\r\n[Standard Reader Long Range]\r\nKind=1\r\nType=0\r\nCCD=1\r\nPDF=1\r\nTrigger=1\r\n"
            "NumAnswer=1\r\nAnswer1=STANDARD READER 6.00\r\n";
    WriteText(path, text);
}

void WriteRemotingSettings(const std::string& path)
{
    // The first element names std::tuple so the braced list deduces one tuple type of three C
    // strings for every entry.
    for (const auto& [section, key, value] :
         {std::tuple{"SERVICE", "WebServer", "config.example.org"}, {"SERVICE", "alias", "Dock 4 workstation"},
          {"SERVICE", "Enabled", "1"}, {"REMOTING", "Enabled", "1"}, {"MAILING", "Enabled", "1"}})
        platform::WritePrivateProfileString(section, key, value, path);
}

// folder must end in '/', because the file names are appended directly; ConfigurationFolder()
// returns such a folder.
void WriteConfigurations(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    for (const char* name : {"dock-4.xml", "line-3.xml", "line-3 before the upgrade.xml"})
        WriteText(folder + name, "<Configuration/>\n");
    // Only line-3.xml is recorded as recently used; the other two files exist but are not in the
    // list.
    recentfiles::Save("XML", {folder + "line-3.xml"});
}

} // namespace

SampleWorld::SampleWorld() : folders_("screens")
{
    WriteDeviceDatabase(folders_.DataFolder() + "Devices.cfg");
    WriteRemotingSettings(folders_.DataFolder() + "Remoting.cfg");
    WriteAddressBook(folders_.DataFolder() + "AddressBook.adb");
    WriteConfigurations(ConfigurationFolder());
    // COM1 replies to any line ending in "$!" with the reader's identification and to every other
    // line with nothing; COM2 is only marked busy.
    ports_.AddPort("COM1")->SetLineResponder(
        [](const std::string& line) { return line.ends_with("$!") ? std::string("TALVOR 3.20\r") : std::string(); });
    ports_.AddPort("COM2")->SetBusy(true);
    boxes_.SetDefaultAnswer(ui::IDCANCEL);
    GetAppSettings() = AppSettings();
    // Must follow the settings reset above, since it reads flatControl from the fresh settings.
    ui::qt::ControlTable::SetFlatDefault(GetAppSettings().flatControl != 0);
    InstallReaderCatalogue();
    // The document is created before Use, which writes into it.
    document_ = std::make_unique<CTVCConfigDoc>();
    Use(9);
    g_world = this;
}

SampleWorld::~SampleWorld()
{
    // Cleared first so Current() is null while members are torn down; the document is released
    // before the naming service.
    g_world = nullptr;
    document_.reset();
    namingService_.reset();
}

SampleWorld* SampleWorld::Current()
{
    return g_world;
}

CReaderModel* SampleWorld::Use(int deviceType)
{
    const readertest::CatalogueDevice* device = readertest::FindCatalogueDevice(deviceType);
    // model stays null when the catalogue has no such type or the factory returns none; the
    // document then keeps its previous model.
    std::unique_ptr<CReaderModel> model = device ? readertest::MakeCatalogueModel(*device) : nullptr;
    if (!model)
        return nullptr;
    // The raw pointer stays valid after the move because the document now owns the model.
    CReaderModel* made = model.get();
    document_->attachedModel = made->GetAttachedModel();
    document_->SetMainModel(std::move(model));
    document_->configurationPresent = 1;
    return made;
}

std::string SampleWorld::ConfigurationFolder() const
{
    return folders_.DataFolder() + "configurations/";
}

bool SampleWorld::StartNamingService()
{
    // Only the first call creates the process. If it fails to start, the failed object is kept, so
    // later calls return its Ok() without starting it again.
    if (!namingService_) {
        namingService_ = std::make_unique<WebServiceProcess>(std::vector<std::string>{
            "--server", "192.168.10.24,Line 3 workstation,relay.example.com,FREE", "--server",
            "10.20.0.5,Service desk Lyon,,BUSY", "--server", "172.16.3.40,Warehouse 3,,FREE"});
        if (!namingService_->Ok())
            return false;
        platform::WritePrivateProfileString("SERVICE", "http", namingService_->BaseUrl().c_str(),
                                            folders_.DataFolder() + "Remoting.cfg");
    }
    return namingService_->Ok();
}

std::vector<std::string> SampleWorld::TakeMessages()
{
    const std::vector<std::string> all = boxes_.Texts();
    // min keeps the start inside the vector when the recorder holds fewer texts than already seen.
    // Example: seen 2, five texts now: returns texts 3 to 5 and sets seen to 5.
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(messagesSeen_, all.size())),
                                   all.end());
    messagesSeen_ = all.size();
    return fresh;
}

} // namespace test
