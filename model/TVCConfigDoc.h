#pragma once

#include "link/SerialPort.h"

#include <memory>
#include <string>
#include <vector>

class CReaderModel;
class CParamItem;
class CInitWizard;
class CRemoteLink;
class CRemoteUploadPage;

// The one document of the main program: connection state, the reader models, the serial port,
// the paths of the two settings files, the known identity answers, the change list, the remote
// link and the version texts. Everything reaches it through g_pDocument.
class CTVCConfigDoc {
public:
    CTVCConfigDoc();
    virtual ~CTVCConfigDoc();

    CTVCConfigDoc(const CTVCConfigDoc&) = delete;
    CTVCConfigDoc& operator=(const CTVCConfigDoc&) = delete;

    int HasChanges() const { return hasChanges; }
    void ClearChanges() { hasChanges = 0; }
    int IsInSync() const { return inSync; }
    void SetInSync() { inSync = 1; }

    // The device names of the [Devices] section into names (emptied first); 0 when the
    // section is missing or empty, else 1.
    int GetDeviceSections(std::vector<std::string>& names) const;
    // Reloads identityAnswers from the device database.
    void LoadIdentityAnswers();

    // Whatever title is asked for, the document's title is the product caption.
    void SetTitle(const std::string& requested);
    const std::string& GetTitle() const { return title; }

    void UseMainModel();
    // Switches to the attached model when there is one; otherwise nothing changes.
    void UseAttachedModel();
    void UseAlternateModel();
    void SetAlternateModel(CReaderModel* model);

    // Makes model the main and current model (the document owns it; the attached model comes
    // with it) and deletes the previous one. A null model leaves the document without models.
    void SetMainModel(std::unique_ptr<CReaderModel> model);
    CReaderModel* GetMainModel() const { return mainModel.get(); }

    // Keeps the item's place in the change list in step with its state; called by every item
    // whose value changed.
    void OnItemChanged(CParamItem* item);
    // Takes a dying item out of the change list.
    void RemoveChangedItem(CParamItem* item);

    // Change list by position (0-based rows of the changes pane); positions outside the list
    // do nothing, or answer -1 / 0.
    int GetChangeCount() const { return static_cast<int>(changeList.size()); }
    // Reverts the item to its device value and takes it out of the list.
    void UndoChange(int position);
    // Display name, device value text and current value text of the item.
    void GetChangeText(int position, std::string& name, std::string& device, std::string& current) const;
    // The item's page (group code).
    int GetChangePage(int position) const;

    int firstNewDocument = 1;
    int hasChanges = 0;
    int inSync = 1;
    int configurationPresent = 0;

    // Paths end in '/'; programFolder is the data folder at construction.
    std::string programFolder;
    std::string devicesPath;
    std::string remotingPath;
    std::string lastSaveFolder;
    std::string lastOpenFolder;
    std::string configurationPath;

    // currentModel, attachedModel and alternateModel only refer; the main model owns its
    // attached model, and the alternate model belongs to whoever set it.
    CReaderModel* currentModel = nullptr;
    CReaderModel* attachedModel = nullptr;
    CReaderModel* alternateModel = nullptr;

    CSerialPort serialPort;
    std::vector<std::string> identityAnswers;
    int saveToEeprom = 1;
    std::vector<CParamItem*> changeList;

    int connectionMode = 0;
    int locationKind = 0;
    int contactIndex = -1;
    int advancedSettings = 0;
    std::string serverAddress;
    std::string webServer;
    int manualListIndex = 0;
    int fromServerList = 0;
    int peerConnected = 0;
    int serviceState = 0;
    int mailingEnabled = 1;
    int listening = 0;

    std::string productCaption;
    std::string day;
    std::string month;
    std::string year;
    std::string century;
    std::string version;
    std::string buildNumber;
    std::string fullCaption;
    std::string fullVersion;
    std::string caption;
    std::string releaseDate;

    CInitWizard* wizard = nullptr;
    std::unique_ptr<CRemoteLink> remoteLink;
    CRemoteUploadPage* uploadPage = nullptr;

private:
    void ComposeVersionTexts();
    void ReadRemotingSwitches();

    std::string title;
    // The model built for the connected device; owned.
    std::unique_ptr<CReaderModel> mainModel;
};

// The one document; null while there is none.
extern CTVCConfigDoc* g_pDocument;
