/*
 * A file-picking page of the wizard: a list of volumes, folders and files with the page's
 * extension, plus an editable combo of recent paths. ShowVolumes and ShowFolder rebuild the list
 * and tag each row with a RowKind as its item data. OpenRow navigates by that kind, and the
 * selection and combo handlers enable Next only when a regular file is picked or typed.
 * OnWizardNext prefers the typed path. In file-only mode it hands the path to the download wizard;
 * otherwise it loads a model through modelLoader and stores it on the wizard. Either way it
 * records the path in the recent list.
 */
#include "remote/wizard/ChooseFile.h"

#include "link/ConfigTransfer.h"
#include "model/document/TVCConfigDoc.h"
#include "model/readers/DeviceDatabase.h"
#include "model/readers/ReaderModel.h"
#include "platform/Volumes.h"
#include "remote/pages/RemoteDownWizard.h"
#include "remote/wizard/ChooseMode.h"
#include "remote/wizard/FolderListing.h"
#include "remote/wizard/InfoRelease.h"
#include "remote/wizard/InitWizard.h"
#include "remote/wizard/RecentFiles.h"
#include "ui/MessageBox.h"
#include "ui/qt/ListView.h"

#include <QApplication>
#include <QStyle>

#include <filesystem>

namespace {

using ui::ControlKind;
using ui::ControlSpec;

// Positions are in dialog units: the folder caption, the list, an unnamed "File :" label and the
// editable recent combo.
constexpr ControlSpec kControls[] = {
    {CChooseFile::kFolderText, ControlKind::Static, "", 7, 7, 300, 10},
    {CChooseFile::kFileList, ControlKind::ListView, "", 7, 20, 300, 128},
    {-1, ControlKind::Static, "File :", 7, 158, 24, 10},
    {CChooseFile::kRecentCombo, ControlKind::ComboEdit, "", 33, 156, 274, 100},
};

constexpr ui::DialogTemplate kTemplate{CChooseFile::IDD, "Search the file ...", 314, 176, kControls,
                                       ui::Units::DialogUnits, "MS Sans Serif", 8};

constexpr const char* kMyComputer = "My Computer";

// Icons of the rows, by the page's icon index.
QIcon RowIcon(int index)
{
    // Indexed by the icon numbers the page passes: AddRow callers use 0 to 3 and 8, and VolumeIcon
    // gives 4 to 7, so every index stays within the nine entries.
    static constexpr QStyle::StandardPixmap kPixmaps[] = {
        QStyle::SP_FileIcon,    QStyle::SP_DirIcon,     QStyle::SP_FileDialogToParent,
        QStyle::SP_ComputerIcon, QStyle::SP_DriveFDIcon, QStyle::SP_DirHomeIcon,
        QStyle::SP_DriveHDIcon, QStyle::SP_DriveNetIcon, QStyle::SP_FileIcon,
    };
    return QApplication::style()->standardIcon(kPixmaps[index]);
}

// Maps a volume kind to a RowIcon index: removable 4, fixed 6, network 7, and any other kind 5.
int VolumeIcon(platform::VolumeKind kind)
{
    switch (kind) {
    case platform::VolumeKind::Removable:
        return 4;
    case platform::VolumeKind::Fixed:
        return 6;
    case platform::VolumeKind::Network:
        return 7;
    default:
        return 5;
    }
}

bool IsRegularFile(const std::string& path)
{
    std::error_code error;
    // An empty path is rejected before any filesystem call, and the error_code overload reports a
    // missing or unreadable path as false instead of throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

} // namespace

const ui::DialogTemplate& CChooseFile::Template()
{
    return kTemplate;
}

CChooseFile::CChooseFile() : CInitWizardPage(kTemplate)
{
    // The default loader keeps its log and sheet as locals, so nothing the transfer records in
    // them outlives the call; SetModelLoader can replace it.
    modelLoader = [](const std::string& path) {
        std::string log;
        std::vector<std::string> sheet;
        CConfigTransfer transfer(log, sheet);
        return transfer.ReadModelFromFile(path);
    };
    Connect(kFileList, ui::ControlEvent::SelChanged, [this] { OnListSelection(); });
    Connect(kFileList, ui::ControlEvent::DoubleClicked, [this] { OpenRow(List().Selected()); });
    // Both picking an entry and typing run the same check, so Next follows the combo either way.
    Connect(kRecentCombo, ui::ControlEvent::SelChanged, [this] { OnRecentChanged(); });
    Connect(kRecentCombo, ui::ControlEvent::TextChanged, [this] { OnRecentChanged(); });
    // Without a document, currentFolder stays empty and OnInitDialog shows the volumes instead.
    if (g_pDocument)
        currentFolder = WithTrailingSlash(g_pDocument->lastOpenFolder);
}

CChooseFile::~CChooseFile() = default;

ui::qt::ListView& CChooseFile::List() const
{
    return *ControlAs<ui::qt::ListView>(kFileList);
}

bool CChooseFile::OnInitDialog()
{
    ui::qt::ListView& list = List();
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setRootIsDecorated(false);
    list.setIconSize(QSize(16, 16));
    list.InsertColumn(0, "Name", 0);
    list.KeepColumnShares({14}, 16);
    if (currentFolder.empty())
        ShowVolumes();
    else
        ShowFolder(currentFolder);
    // Next starts disabled until a file row is selected or an existing file is typed.
    PostButtons(BackFlag());
    ResetContent(kRecentCombo);
    for (const std::string& path : recentfiles::Load(extension))
        AddString(kRecentCombo, path);
    // The combo is emptied after filling, so OnWizardNext uses the list selection until the user
    // types or picks a path.
    SetText(kRecentCombo, "");
    return true;
}

int CChooseFile::AddRow(const std::string& text, RowKind kind, int icon)
{
    ui::qt::ListView& list = List();
    const int row = list.InsertRow(list.Count(), text);
    // The RowKind stored here is what OpenRow, OnListSelection and OnWizardNext read back to
    // decide what a row means.
    list.SetItemData(row, kind);
    list.topLevelItem(row)->setIcon(0, RowIcon(icon));
    return row;
}

void CChooseFile::ShowVolumes()
{
    // Blocking the list's signals keeps the selection handler from running for each delete and
    // insert; OpenRow calls it once after the rebuild.
    const QSignalBlocker quiet(&List());
    List().DeleteAll();
    for (const platform::Volume& volume : platform::ListVolumes())
        AddRow(volume.path, VolumeRow, VolumeIcon(volume.kind));
    // Cleared so CurrentFolder reports empty while the volumes are shown.
    currentFolder.clear();
    SetText(kFolderText, kMyComputer);
}

void CChooseFile::ShowFolder(const std::string& folder)
{
    // The trailing slash lets OpenRow join names directly: "/home/a" becomes "/home/a/", and the
    // folder row "docs" then opens "/home/a/docs".
    currentFolder = WithTrailingSlash(folder);
    const QSignalBlocker quiet(&List());
    List().DeleteAll();
    // The "My Computer" row is added before reading the folder, so even an unreadable folder
    // leaves a way out.
    AddRow(kMyComputer, MyComputerRow, 3);
    const FolderListing listing = ListFolder(currentFolder, extension);
    if (listing.readable) {
        // The root "/" gets no parent row.
        if (currentFolder != "/")
            AddRow("..", ParentRow, 2);
        for (const std::string& name : listing.folders)
            AddRow(name, FolderRow, 1);
        // Files of the XML extension get icon index 0, others index 8.
        const bool configuration = HasExtension("." + extension, "XML");
        for (const std::string& name : listing.files)
            AddRow(name, FileRow, configuration ? 0 : 8);
    }
    SetText(kFolderText, ShortFolderText(currentFolder));
}

void CChooseFile::OpenRow(int row)
{
    if (row < 0)
        return;
    const auto kind = static_cast<RowKind>(List().GetItemData(row));
    const std::string text = List().Text(row, 0);
    // A file row does nothing on double-click; a file is only taken by Next.
    switch (kind) {
    case MyComputerRow:
        ShowVolumes();
        break;
    case ParentRow:
        ShowFolder(ParentFolder(currentFolder));
        break;
    case FileRow:
        break;
    case VolumeRow:
        ShowFolder(text);
        break;
    case FolderRow:
        ShowFolder(currentFolder + text);
        break;
    }
    // Signals were blocked during the rebuild, so the buttons are recomputed here for the new
    // list.
    OnListSelection();
}

void CChooseFile::OnListSelection()
{
    const int row = List().Selected();
    const bool file = row >= 0 && List().GetItemData(row) == FileRow;
    PostButtons(file ? BackFlag() | ui::PSWIZB_NEXT : BackFlag());
}

void CChooseFile::OnRecentChanged()
{
    // A typed path enables Next only when it names an existing regular file.
    PostButtons(IsRegularFile(GetText(kRecentCombo)) ? BackFlag() | ui::PSWIZB_NEXT : BackFlag());
}

void CChooseFile::OnSetActive()
{
    // The first page of the download wizard: coming back to it, Next follows what is chosen.
    if (!fileOnly || !IsInitialised())
        return;
    // The combo text is checked first, in the same order OnWizardNext uses.
    if (IsRegularFile(GetText(kRecentCombo)))
        OnRecentChanged();
    else
        OnListSelection();
}

std::vector<std::string> CChooseFile::RecentEntries() const
{
    std::vector<std::string> entries;
    // The entries are read from the combo's items, which OnInitDialog filled from the saved list.
    for (int i = 0; i < GetCount(kRecentCombo); ++i)
        entries.push_back(GetItemText(kRecentCombo, i));
    return entries;
}

void CChooseFile::SaveRecent(const std::string& path)
{
    std::vector<std::string> entries = RecentEntries();
    // The combo is refilled from the updated list and shows the chosen path, and then the same
    // list is saved under the extension.
    recentfiles::Promote(entries, path);
    ResetContent(kRecentCombo);
    for (const std::string& entry : entries)
        AddString(kRecentCombo, entry);
    SetText(kRecentCombo, path);
    recentfiles::Save(extension, entries);
}

int CChooseFile::OnWizardNext()
{
    // A typed path comes before a selected row.
    std::string path = GetText(kRecentCombo);
    const int row = List().Selected();
    if (path.empty()) {
        if (row < 0 || List().GetItemData(row) != FileRow)
            return -1;
        // File rows exist only in folder view, so the path is built from the listed folder and the
        // row's name.
        path = WithTrailingSlash(currentFolder) + List().Text(row, 0);
    }
    // Returning -1 keeps the wizard on this page; this applies to a missing or non-regular file,
    // whether typed or selected.
    if (!IsRegularFile(path))
        return -1;

    if (fileOnly) {
        chosenPath = path;
        // The path goes onto the sheet only when the sheet is a CRemoteDownWizard; chosenPath is
        // set either way.
        if (auto* wizard = dynamic_cast<CRemoteDownWizard*>(Sheet()))
            wizard->filePath = path;
        SaveRecent(path);
        return kFileOnlyNext;
    }
    CInitWizard* wizard = Wizard();
    if (!wizard)
        return -1;
    // With no loader set, the file is treated as one that fails to parse.
    std::unique_ptr<CReaderModel> model = modelLoader ? modelLoader(path) : nullptr;
    if (!model) {
        ui::MessageBox("Error Parsing Configuration File", "Error", ui::MsgIcon::Error);
        return -1;
    }
    chosenPath = path;
    wizard->comboText = model->deviceName;
    wizard->triggerText = "Sw. Rel.  " + model->softwareReleaseText;
    // Only a device whose trigger value is 2 gets a trigger suffix, and the model's triggerFlag
    // chooses which one.
    const int trigger = GetDeviceTrigger(model->deviceName);
    if (trigger == 2)
        wizard->comboText += model->triggerFlag ? " With Button Trigger\n\n" : " Without Button Trigger\n\n";
    // The wizard takes ownership of the model, and this page keeps no pointer to it.
    wizard->loadedModel = std::move(model);
    wizard->returnPage = IDD;
    PostButtons(ui::PSWIZB_BACK | ui::PSWIZB_FINISH);
    SaveRecent(path);
    // The folder of the file loaded, also when its path was typed.
    wizard->configurationFolder = std::filesystem::path(path).parent_path().string() + "/";
    wizard->configurationPath = path;
    return CInfoRelease::IDD;
}

int CChooseFile::OnWizardBack()
{
    // In file-only mode no buttons are posted here, and the page returns kFileOnlyBack.
    if (!fileOnly)
        PostButtons(ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
    return fileOnly ? kFileOnlyBack : CChooseMode::IDD;
}
