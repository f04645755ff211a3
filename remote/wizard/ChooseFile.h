#pragma once

#include "remote/wizard/WizardPage.h"
#include "ui/DialogResult.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CReaderModel;

namespace ui::qt {
class ListView;
}

// "Search the file ...": a small browser of drives, folders and files of one extension with
// a drop-down of the recently used files. In the connection wizard (extension "XML") Next
// reads the configuration file into a new model that the wizard keeps until Finish; in
// file-only mode (the firmware download wizard, "HEX") Next only hands over the path.
class CChooseFile : public CInitWizardPage {
    Q_OBJECT
public:
    enum { IDD = 276 };
    static const ui::DialogTemplate& Template();
    static constexpr int kFolderText = 2197;
    static constexpr int kFileList = 2062;
    static constexpr int kRecentCombo = 1579;
    // Next in file-only mode, Back there.
    static constexpr int kFileOnlyNext = 371;
    static constexpr int kFileOnlyBack = 303;

    // What a row of the list stands for (its item data).
    enum RowKind { MyComputerRow = 1, ParentRow, FolderRow, FileRow, VolumeRow };

    // Reads a configuration file into a new model; null when the file is no configuration.
    using ModelLoader = std::function<std::unique_ptr<CReaderModel>(const std::string& path)>;

    CChooseFile();
    ~CChooseFile() override;

    void SetExtension(const std::string& ext) { extension = ext; }
    const std::string& GetExtension() const { return extension; }
    void SetFileOnly(int only) { fileOnly = only; }
    void SetModelLoader(ModelLoader loader) { modelLoader = std::move(loader); }

    // The folder listed; empty while "My Computer" is shown.
    const std::string& CurrentFolder() const { return currentFolder; }
    // The path Next took (file-only mode: the path handed to the download wizard).
    const std::string& ChosenPath() const { return chosenPath; }
    ui::qt::ListView& List() const;

    void ShowVolumes();
    void ShowFolder(const std::string& folder);
    // The double-click on a row.
    void OpenRow(int row);

protected:
    bool OnInitDialog() override;
    void OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;

private:
    // The download wizard opens on this page: there is nothing to go back to.
    int BackFlag() const { return fileOnly ? 0 : ui::PSWIZB_BACK; }
    int AddRow(const std::string& text, RowKind kind, int icon);
    void OnListSelection();
    void OnRecentChanged();
    std::vector<std::string> RecentEntries() const;
    void SaveRecent(const std::string& path);

    std::string currentFolder;
    std::string extension = "XML";
    int fileOnly = 0;
    std::string chosenPath;
    ModelLoader modelLoader;
};
