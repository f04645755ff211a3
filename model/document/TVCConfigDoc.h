#pragma once

#include "link/SerialPort.h"
#include "link/TransferDocument.h"
#include "model/items/ItemChangeList.h"
#include "model/readers/ReaderHost.h"
#include "remote/peer/RemoteLinkOwner.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CReaderModel;
class CParamItem;
class CInitWizard;
class CRemoteLink;
class IUploadProgress;
class IDocumentFrame;
class IRemoteSocket;

// The one document of the main program: connection state, the reader models, the serial port,
// the paths of the two settings files, the known identity answers, the change list, the remote
// link and the version texts. The windows reach it through g_pDocument; the layers below it
// through the interfaces they declare, which it installs while it lives (the items' change
// list, the models' host, the transfer engine's document) or hands over (the peer link's owner).
class CTVCConfigDoc : public IItemChangeList,
                      public IReaderHost,
                      public ITransferDocument,
                      public IRemoteLinkOwner {
public:
    CTVCConfigDoc();
    ~CTVCConfigDoc() override;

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

    void UseMainModel() override;
    // Switches to the attached model when there is one; otherwise nothing changes.
    void UseAttachedModel() override;
    void UseAlternateModel();
    void SetAlternateModel(CReaderModel* model);

    // Makes model the main and current model (the document owns it; the attached model comes
    // with it) and deletes the previous one. A null model leaves the document without models.
    void SetMainModel(std::unique_ptr<CReaderModel> model) override;
    CReaderModel* GetMainModel() const { return mainModel.get(); }

    // Keeps the item's place in the change list in step with its state; called by every item
    // whose value changed.
    void OnItemChanged(CParamItem* item) override;
    // Takes a dying item out of the change list.
    void RemoveChangedItem(CParamItem* item) override;

    // Change list by position (0-based rows of the changes pane); positions outside the list
    // do nothing, or answer -1 / 0.
    int GetChangeCount() const { return static_cast<int>(changeList.size()); }
    // Reverts the item to its device value and takes it out of the list.
    void UndoChange(int position);
    // Display name, device value text and current value text of the item.
    void GetChangeText(int position, std::string& name, std::string& device, std::string& current) const;
    // The item's page (group code).
    int GetChangePage(int position) const;

    // A new connection: the connection wizard, the model, the device query, the connection
    // display, listening. 0 when the wizard was cancelled (the previous state stays).
    int OnNewDocument();
    // Newer data files on the upgrade server: 1, or 0 when a fetch failed.
    int CheckForUpgrades();

    // Remote requests and their answers; the peer link calls these.
    void OnRemoteCommand(const std::string& request, IRemoteSocket& socket) override;
    // Every command that reaches the reader when a peer's programming text (commands separated
    // by "~") is applied, the identification and the write sequence's own included, in order,
    // each with its CR (a lone CR is a command of its own): together, every byte sent.
    std::vector<std::string> RemoteProgrammingCommands(const std::string& value);
    // Builds the current model from a configuration answer of a peer: 1 built, 0 when the
    // answer names no device a model can be built for (the current model stays).
    int ReadRemoteConfiguration(const std::string& answer);
    // Completes the current model's identity from the device database.
    void ClassifyRelease();
    int StartListening();
    int StopListening();
    void OnPeerConnection(IRemoteSocket& socket, int accepted) override;
    // The peer went; reason, when not empty, says why the link let it go.
    void OnPeerDisconnected(const std::string& reason) override;
    // The link closed the connection this installation made, for the reason given.
    void OnRemoteConnectionLost(const std::string& reason) override;
    void OnLinkNotice(const std::string& text) override;
    int SendChatMessage(const std::string& text);
    int SendChatCommand(const std::string& text);
    int SendFile(const std::string& path);
    void OnSendFileStart(long size) override;
    void OnSendFileProgress(long sent) override;
    // A file from the peer: announced with its size and the path it is to be kept at, its
    // progress, and its bytes once whole. Nothing is written before the local user agrees.
    void OnReceiveFileStart(long size, const std::string& path) override;
    void OnReceiveFileProgress(long received) override;
    void OnReceiveFileEnd(const std::string& path, const std::string& data, IRemoteSocket& from) override;
    // Where the peer link listens: [REMOTING] "Port" of "Remoting.cfg", 4250 by default.
    int GetListenPort() const;

    // What the lower layers see of the fields below.
    std::string DeviceDatabaseFile() const override { return devicesPath; }
    int SavesToEeprom() const override { return saveToEeprom; }
    std::string MessageCaption() const override { return caption; }
    std::string AskDeviceImage(const std::string& query) override;
    std::string AskDeviceLine(const std::string& query, std::size_t limit) override;
    void ReleaseDevicePort() override;
    CSerialPort& SerialPort() override { return serialPort; }
    const std::vector<std::string>& IdentityAnswers() const override { return identityAnswers; }
    CReaderModel* CurrentModel() const override { return currentModel; }
    int ConnectionMode() const override { return connectionMode; }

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

    // Runs the connection wizard modally: 1 on Finish, 0 on Cancel. The application installs
    // it (the wizard is a window, the document is not); tests install their own. While it runs,
    // wizard points at the wizard; on Finish the wizard has stored the new model and connection
    // in the document, the peer's configuration answer (mode 4) in remoteAnswer and the
    // summary's " Read Configuration" tick in readConfigurationAsked.
    std::function<int(CTVCConfigDoc&)> runConnectionWizard;
    std::string remoteAnswer;
    int readConfigurationAsked = 0;

    // The main window, or null (tests, the headless peer host).
    IDocumentFrame* frame = nullptr;

    CInitWizard* wizard = nullptr;
    std::unique_ptr<CRemoteLink> remoteLink;
    // The remote firmware upload page while it sends a file; it gets the size and progress.
    IUploadProgress* uploadPage = nullptr;
    // The last file from the peer that the local user kept ("" when none).
    std::string receivedFilePath;

private:
    // Whether a peer's prompt offers to refuse and stop listening: on the listening side.
    bool OffersStop() const;
    // The local user chose, at a peer's prompt, to refuse and stop listening.
    void StopListeningAtPrompt();
    void ComposeVersionTexts();
    void ReadRemotingSwitches();

    std::string title;
    // The model built for the connected device; owned.
    std::unique_ptr<CReaderModel> mainModel;
};

// The one document; null while there is none.
extern CTVCConfigDoc* g_pDocument;
