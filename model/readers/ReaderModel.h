#pragma once

#include "model/items/MultiParamItem.h"
#include "model/items/ParamItem.h"
#include "model/readers/ReaderSetup.h"
#include "model/xml/ReaderXmlScope.h"
#include "symbology/families/CodeSelectionSlot.h"
#include "ui/TreeNodes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CCodeIdTable;
class CConfigGroupSet;
class IConfigSender;
class CParamGroup;
class CXmlElement;

namespace ui {
class IDialogControls;
class IGroupRows;
}

// Root of every reader model: one object holds the complete parameter set of one device of one
// device type and software release -- identity, the interface, data-format, reading and decoding
// items, five code-selection slots, the code-identifier table, a registry of its members by
// group, the configuration groups it offers and, on a master, the model of the attached device.
// Models are held through a base-class pointer and destroyed through the virtual destructor.
//
// Every configuration group has the same family of operations: write its commands, save and load
// its XML, test for changes from the defaults, fill and mark its settings rows, exchange its
// dialog (save 0 fills the controls, 1 stores them). Derived models override these and append
// their own virtual operations after the last one here.
//
// Senders and XML writers are the transfer engine; loaders read a scope of a parsed
// configuration file (a CXmlDocument converts to the scope of its "Reader" element). Image
// appliers receive pointers into the decoded configuration image.
class CReaderModel {
public:
    using Bytes = const std::uint8_t*;

    // pdf == 1 marks a PDF417 reader. Without a setup the factory's default one is used.
    CReaderModel(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup = nullptr);

    CReaderModel(const CReaderModel&) = delete;
    CReaderModel& operator=(const CReaderModel&) = delete;

    // Interface predicates.
    virtual int HasCapsLockAutoWedge();
    virtual int IsUsbKeyboardInterface();
    virtual int IsUsbComInterface();

    // Group command writers.
    virtual void WriteDataFormatCommands(IConfigSender& sender);
    virtual void WriteInterfaceCommands(IConfigSender& sender);
    virtual void WriteCodeSelectionCommands(IConfigSender& sender);
    virtual void WriteDecodingCommands(IConfigSender& sender);
    virtual void WriteReadingCommands(IConfigSender& sender);
    virtual void WriteRadioCommands(IConfigSender& sender);
    virtual void WritePowerSaveCommands(IConfigSender& sender);
    virtual void WriteFieldAdjustmentCommands(IConfigSender& sender);
    virtual void WriteReplacementCommands(IConfigSender& sender);
    virtual void WriteConcatenationCommands(IConfigSender& sender);
    virtual void WriteAdvancedFormattingCommands(IConfigSender& sender);

    // XML savers.
    virtual void SaveIdentityXml(IConfigSender& writer);
    virtual void SaveInterfaceXml(IConfigSender& writer);
    virtual void SaveDataFormatXml(IConfigSender& writer);
    virtual void SaveReadingXml(IConfigSender& writer);
    virtual void SaveDecodingXml(IConfigSender& writer);
    virtual void SaveCodeSelectionXml(IConfigSender& writer);
    virtual void SaveAdvancedFormattingXml(IConfigSender& writer);
    virtual void SaveConcatenationXml(IConfigSender& writer);
    virtual void SaveReplacementXml(IConfigSender& writer);
    virtual void SaveFieldAdjustmentXml(IConfigSender& writer);
    virtual void SaveRadioXml(IConfigSender& writer);
    virtual void SavePowerSaveXml(IConfigSender& writer);

    // XML loaders; each reads only its model's part of the file.
    virtual void LoadIdentityXml(const CReaderXmlScope& xml);
    virtual void LoadInterfaceXml(const CReaderXmlScope& xml);
    virtual void LoadDataFormatXml(const CReaderXmlScope& xml);
    virtual void LoadDecodingXml(const CReaderXmlScope& xml);
    virtual void LoadCodeSelectionXml(const CReaderXmlScope& xml);
    virtual void LoadPowerSaveXml(const CReaderXmlScope& xml);
    virtual void LoadReplacementXml(const CReaderXmlScope& xml);
    virtual void LoadFieldAdjustmentXml(const CReaderXmlScope& xml);
    virtual void LoadConcatenationXml(const CReaderXmlScope& xml);
    virtual void LoadAdvancedFormattingXml(const CReaderXmlScope& xml);
    virtual void LoadRadioXml(const CReaderXmlScope& xml);
    virtual void LoadReadingXml(const CReaderXmlScope& xml);

    // Radio gate, operating, address stamping and display families.
    virtual void WriteVeyraGateCommands(IConfigSender& sender);
    virtual void SaveVeyraGateXml(IConfigSender& writer);
    virtual void LoadVeyraGateXml(const CReaderXmlScope& xml);
    virtual int HasOperatingChanges();
    virtual void SaveOperatingXml(IConfigSender& writer);
    virtual void LoadOperatingXml(const CReaderXmlScope& xml);
    virtual void WriteOperatingCommands(IConfigSender& sender);
    virtual int HasAddressStampingChanges();
    virtual void SaveAddressStampingXml(IConfigSender& writer);
    virtual void LoadAddressStampingXml(const CReaderXmlScope& xml);
    virtual void WriteAddressStampingCommands(IConfigSender& sender);
    virtual void WriteDisplayCommands(IConfigSender& sender);
    virtual void SaveDisplayXml(IConfigSender& writer);
    virtual void LoadDisplayXml(const CReaderXmlScope& xml);

    // Life cycle and the whole configuration.
    virtual ~CReaderModel();
    // Further factory default sets, 1 and up, applied after SetDefaults.
    virtual void ApplyDefaultSet(int set);
    virtual void SetDefaults();
    // The changed groups as framed commands, then the attached model's; 1 done, 0 refused
    // (a changed interface over a virtual connection).
    virtual int WriteConfiguration(IConfigSender& sender, int flag);
    virtual int WriteOwnConfiguration(IConfigSender& sender);
    virtual int HasOwnWriteProcedure();
    virtual void GetProgrammingPrefix(std::string& prefix, int& delayMs);
    virtual void GetProgrammingSuffix(std::string& suffix);
    virtual int SaveAllXml(IConfigSender& writer);
    virtual void LoadAllXml(const CReaderXmlScope& xml);

    // Change tests: 1 when something differs from its default.
    virtual int HasInterfaceChanges();
    virtual int HasDataFormatChanges();
    virtual int HasPowerSaveChanges();
    virtual int HasReadingChanges();
    virtual int HasRadioChanges();
    virtual int HasDecodingChanges();
    virtual int HasReplacementChanges();
    virtual int HasFieldAdjustmentChanges();
    virtual int HasConcatenationChanges();
    virtual int HasAdvancedFormattingChanges();
    virtual int HasCodeSelectionChanges();
    virtual int HasVeyraGateChanges();

    // Row fillers.
    virtual void FillInterfaceRows(ui::IGroupRows& item);
    virtual void FillInterfaceSelectionRows(ui::IGroupRows& item);
    virtual void FillDataFormatRows(ui::IGroupRows& item);
    virtual void FillCustomCodeIdRows(ui::IGroupRows& item);
    virtual void FillPowerSaveRows(ui::IGroupRows& item);
    virtual void FillReadingRows(ui::IGroupRows& item);
    virtual void FillDecodingRows(ui::IGroupRows& item);
    virtual void FillReplacementRows(ui::IGroupRows& item);
    virtual void FillFieldAdjustmentRows(ui::IGroupRows& item);
    virtual void FillConcatenationRows(ui::IGroupRows& item);
    virtual void FillAdvancedFormattingRows(ui::IGroupRows& item);
    virtual void FillCodeSelectionRows(ui::IGroupRows& item);
    virtual void FillIdentityRows(ui::IGroupRows& item);
    virtual void FillRadioRows(ui::IGroupRows& item);
    virtual void FillDisplayRows(ui::IGroupRows& item);
    virtual void FillVeyraGateRows(ui::IGroupRows& item);
    virtual void FillAddressStampingRows(ui::IGroupRows& item);
    virtual void FillCradleGunIdentityRows(ui::IGroupRows& item);

    // The device's root node, "CONFIGURATION", "PROPERTIES" and "DEVICE"; returns
    // the "CONFIGURATION" node.
    virtual ui::TreeHandle InsertTreeNodes(ui::ITreeNodes& tree);

    // Exchange (1 when the values are acceptable) and mark pairs.
    virtual int ExchangeInterfaceControls(ui::IDialogControls& dialog, int page, int save);
    virtual void MarkInterfaceRows(ui::IGroupRows& item, int mode);
    virtual int ExchangeDataFormatControls(ui::IDialogControls& dialog, int save);
    virtual void MarkDataFormatRows(ui::IGroupRows& item, int mode);
    virtual int ExchangePowerSaveControls(ui::IDialogControls& dialog, int save);
    virtual void MarkPowerSaveRows(ui::IGroupRows& item, int mode);
    virtual int ExchangeReadingControls(ui::IDialogControls& dialog, int save);
    virtual void MarkReadingRows(ui::IGroupRows& item, int mode);
    virtual int ExchangeDecodingControls(ui::IDialogControls& dialog, int save);
    virtual void MarkDecodingRows(ui::IGroupRows& item, int mode);
    virtual int ExchangeReplacementControls(ui::IDialogControls& dialog, int entry, int save);
    virtual void MarkReplacementRows(ui::IGroupRows& item, int mode);
    virtual int ExchangeFieldAdjustmentControls(ui::IDialogControls& dialog, int field, int save);
    virtual void MarkFieldAdjustmentRows(ui::IGroupRows& item, int mode);
    virtual int ExchangeConcatenationControls(ui::IDialogControls& dialog, int save);
    virtual void MarkConcatenationRows(ui::IGroupRows& item, int mode);
    virtual int ExchangeAdvancedFormattingControls(ui::IDialogControls& dialog, int pageId, int formatIndex, int save);
    virtual void MarkAdvancedFormattingRows(ui::IGroupRows& item, int mode);
    virtual int ExchangeCustomCodeIdControls(ui::IDialogControls& dialog, int save);
    virtual void MarkCustomCodeIdRows(ui::IGroupRows& item, int mode);
    virtual void MarkCodeSelectionRows(ui::IGroupRows& item, int mode);
    virtual int ExchangeRadioControls(ui::IDialogControls& dialog, int save);
    virtual void MarkRadioRows(ui::IGroupRows& item, int mode);
    virtual int ExchangeDisplayControls(ui::IDialogControls& dialog, int save);
    virtual void MarkDisplayRows(ui::IGroupRows& item, int mode);
    virtual int ExchangeVeyraGateControls(ui::IDialogControls& dialog, int save);
    virtual void MarkVeyraGateRows(ui::IGroupRows& item, int mode);
    virtual int ExchangeAddressStampingControls(ui::IDialogControls& dialog, int save);
    virtual void MarkAddressStampingRows(ui::IGroupRows& item, int mode);
    virtual int ExchangeCradleGunIdentityControls(ui::IDialogControls& dialog, int save);
    virtual void MarkCradleGunIdentityRows(ui::IGroupRows& item, int mode);
    virtual void MarkInterfaceSelectionRows(ui::IGroupRows& item, int mode);

    // No behaviour and no caller; they keep their places in the order.
    virtual void Reserved125(int value);
    virtual void Reserved126(int first, int second);

    // Configuration image: the entry points take the image as hexadecimal text and choose a
    // layout decoder, which calls the appliers back with the bytes of their areas. 1 when the
    // image was applied (or the model takes none); 0 when it was refused -- no layout for the
    // release, or a text that is no image -- and nothing was applied: a failed read.
    virtual int ApplyConfigurationImage(const std::string& hex);
    virtual int ApplyGunConfigurationImage(const std::string& hex);
    virtual void ApplyExtraOptionsImage(Bytes b);
    virtual void ApplyDecodingImage(Bytes b);
    virtual void ApplyPenImage(Bytes b);
    virtual void ApplyWedgeSelectionImage2(Bytes keyboard, Bytes interfaceBytes);
    virtual void ApplyWedgeSelectionImage(Bytes keyboard, Bytes interfaceBytes);
    virtual void ApplyWedgeImage(Bytes b);
    virtual void ApplyDataFormatFlagsImage(Bytes b);
    virtual void ApplySerialExtrasImage(Bytes b);
    virtual void ApplyDataFormatFlagsImage2(Bytes b);
    virtual void ApplyCodeIdentifierImage(Bytes b);
    virtual void ApplyFieldIdentifiersImage(Bytes b, int first, int second);
    virtual void ApplyAdvancedFormatsImage(Bytes b, Bytes second);
    virtual void ApplyCodeSelectionImage2(Bytes b);
    virtual void ApplyCustomCodeIdImage(Bytes b);
    virtual void ApplyReplacementImage(Bytes b);
    virtual void ApplyHeadersTerminatorsImage(Bytes b);
    virtual void ApplySerialExtrasImage2(Bytes b);
    virtual void ApplySerialImage2(Bytes b);
    virtual void ApplyPackedSerialImage(Bytes b);
    virtual void ApplySerialImage(Bytes b);
    virtual void ApplyPackedSerialImage2(Bytes b);
    virtual void ApplyReadingImage3(Bytes b, Bytes second);
    virtual void ApplyReadingImage2(Bytes b);
    virtual void ApplyReadingImage(Bytes b);
    virtual void ApplyBeeperImage(Bytes b);
    virtual void ApplyBeeperImage2(Bytes b);
    virtual void ApplyInterfaceKindImage3(Bytes b);
    virtual void ApplyInterfaceKindImage2(Bytes b);
    virtual void ApplyInterfaceKindImage(Bytes b);
    virtual void ApplyInterfaceKindImage4(Bytes b);
    virtual void ApplyNationalityImage(Bytes b, Bytes nationality);
    virtual void ApplyWordImage(Bytes b);
    virtual void ApplyWordFieldsImage(Bytes b);
    virtual void ApplyCodeSelectionImage(Bytes b);
    virtual void ApplyAimingImage(Bytes b);
    virtual void ApplyCodeSelectionFamiliesImage(Bytes b);

    // 1 when the family may be chosen for the slot; else a warning and 0.
    virtual int CheckFamilyChoice(int family, int slotNumber);
    virtual int GetDefaultSetCount();
    virtual void Reserved167(int value);
    virtual void WriteWedgeCommands(IConfigSender& sender);
    virtual void WritePenCommands(IConfigSender& sender);
    virtual void WriteSerialCommands(IConfigSender& sender);
    virtual void WriteInterface3Commands(IConfigSender& sender);
    // 0 serial, 1 pen, 2 wedge; derived models also 3.
    virtual int GetInterfaceKind();
    virtual int NeedsDeviceQuery(int online);
    virtual void QueryDevice(int online, int strict);
    virtual void UpdateAvailability();
    virtual int UsesInterfaceSelection();
    virtual ui::TreeHandle InsertInterfaceNodes(ui::ITreeNodes& tree, ui::TreeHandle parent);
    virtual ui::TreeHandle InsertCodeSelectionNodes(ui::ITreeNodes& tree, ui::TreeHandle parent);
    virtual ui::TreeHandle InsertExtraNodes(ui::ITreeNodes& tree, ui::TreeHandle parent);
    virtual void FillGroupRows(ui::IGroupRows& item, int group);
    virtual void MarkGroupRows(ui::IGroupRows& item, int group, int mode);
    virtual int HasGroupChanges(int group);
    virtual void WriteLinkSetupCommands(IConfigSender& sender);
    virtual int GetSerialBaud();
    virtual int GetSerialParity();
    virtual int GetSerialStopBits();
    virtual int GetSerialDataBits();
    virtual void OnConfigurationLoaded();

    // Non-virtual operations.
    ui::TreeHandle InsertTreeNode(ui::ITreeNodes& tree, const std::string& label, int image, ui::TreeHandle parent,
                                  int groupCode, int makeVisible);
    void LoadGroupXml(int group, const std::string& name, const CReaderXmlScope& xml);
    void SaveGroupXml(int group, IConfigSender& writer);
    void WriteGroupCommands(int group, IConfigSender& sender, int framed, int changesOnly);
    // The item of the group's settings row index (the index-th shown registry item of the
    // group, as FillGroupRows numbers them); throws CIndexOutOfBoundsException when there is
    // none.
    CParamItem* GetGroupItem(int index, int group);

    // Whether the interface chosen is a wedge with a keyboard type (decided by its command).
    bool HasKeyboardTypeWedge() const;

    // Sets the trigger flag and keeps the registry in step: TriggerSignal is a member (in its
    // place before TriggerTimeOut) exactly while the flag is set.
    void SetTriggerFlag(int trigger);

    // The attached device's model (the radio gun of a base station); null when there is none.
    CReaderModel* GetAttachedModel() const { return attachedModel.get(); }
    // Makes model the attached model, owned from now on: this model becomes a master with
    // an attached model and the model its slave.
    void SetAttachedModel(std::unique_ptr<CReaderModel> model);

    CParamGroup& GetMembers() const { return *members; }
    CConfigGroupSet& GetGroupSet() const { return *groups; }
    CCodeIdTable* GetCodeIdTable() const { return codeIdTable.get(); }
    CReaderSetup& GetSetup() const { return *setup; }

    // The main view's print mode: while it collects printable lines, a write lists interface
    // and data format even over a virtual connection, without the warning.
    static void SetViewPrinting(int printing);
    static int IsViewPrinting();

    int savingFlag = 0;
    int classType = 0;
    int ibmKeyboard = 0;
    int virtualConnection = 0;
    std::string deviceName;
    std::string softwareReleaseText;
    std::string identificationAnswer;
    std::string attachedReleaseText;
    std::string attachedName;
    std::string attachedAnswer;
    int softwareRelease = 0;
    int triggerFlag = 0;
    int codeCount = 0;
    int gunAnswerFlag = 0;
    int pdfFlag = 0;
    int headerLimit = 4;
    int terminatorLimit = 4;
    int readerTechnology = 0;
    int readerType = -1;
    int readerCharacter = 0;
    int masterFlag = 0;
    int hasAttached = 0;
    int slaveFlag = 0;
    int extendedAdvancedFormatting = 0;

    // The root's items, in catalogue order.
    CParamItem kindOfInterface;
    CParamItem baudRate;
    CParamItem parity;
    CParamItem dataBits;
    CParamItem stopBits;
    CParamItem handShaking;
    CParamItem characterDelay;
    CParamItem rxTimeout;
    CParamItem keyboardType;
    CParamItem keyboardNationality;
    CParamItem capsLock;
    CParamItem codeDelay;
    CParamItem numLock;
    CParamItem controlCharacterEmulation;
    CParamItem conversionToCode39;
    CParamItem outputLevel;
    CParamItem idleLevel;
    CParamItem outputPulse;
    CParamItem overflow;
    CParamItem codeIdentifier;
    CMultiParamItem headers;
    CMultiParamItem terminators;
    CParamItem triggerSignal;
    CParamItem triggerTimeOut;
    CParamItem readPerCycle;
    CParamItem safetyTime;
    CParamItem beeperIntensity;
    CParamItem beeperTone;
    CParamItem inkSpread;
    CParamItem overflowControl;
    CParamItem interdigitControl;

    static constexpr int kSlotCount = 5;
    // Slot n (1 to 5) is codeSlots[n - 1]. (Not "slots": that is a macro where Qt is included.)
    CCodeSelectionSlot codeSlots[kSlotCount];

    // Names the factory default sets ("Standard Default" first); its value picks one.
    CParamItem defaultSet;
    CParamItem spare;

    static constexpr std::size_t kRootItemCount = 31;
    static constexpr std::size_t kInterfaceItemCount = 19;

protected:
    // The 31 root items in catalogue order; the first 19 are the interface items.
    std::array<CParamItem*, kRootItemCount> RootItems();
    std::array<CParamItem*, kInterfaceItemCount> InterfaceItems();

    // Helpers of the XML loaders.
    // The group's element (by its catalogue XML key) in this model's part of the file.
    CReaderXmlScope OwnGroupXml(const CReaderXmlScope& xml, int group) const;
    // The item's element directly inside the scope, when there is one, gives the item its text.
    static void LoadItemXml(CParamItem& item, const CReaderXmlScope& scope);
    // Each element directly inside the scope gives its text to the first item bearing its name.
    static void LoadItemsXml(const CReaderXmlScope& scope, std::span<CParamItem* const> items);
    static void LoadItemsXml(const CReaderXmlScope& scope, std::initializer_list<CParamItem*> items)
    {
        LoadItemsXml(scope, std::span<CParamItem* const>(items.begin(), items.size()));
    }
    // n - 1 for a numbered wrapper element whose first attribute holds a number n from 1 to
    // count; -1 otherwise.
    static int WrapperIndex(const CXmlElement& element, int count);

private:
    // How the slots reach their model: the family check and the reader's family numbers.
    class SlotOwner : public ICodeSelectionOwner {
    public:
        explicit SlotOwner(CReaderModel& model) : m_model(model) {}
        int CheckFamilyChoice(int listIndex, int slotNumber) override;
        int MapFamilyNumber(int familyNumber) const override;

    private:
        CReaderModel& m_model;
    };

    void DefineRootItems();
    // The registry items of the group that the settings list shows (all but the hidden ones),
    // in registry order: row i of the group is item i.
    std::vector<CParamItem*> ShownGroupItems(int group) const;
    // Every slot's family list rebuilt for this device, with the default family selected.
    void SetSlotDefaults();
    void RegisterRootMembers();
    // The log heading and programming-sheet line of a group written by WriteConfiguration.
    static void AnnounceGroup(IConfigSender& sender, const std::string& name);

    // The operations of a group that the model serves with operations of its own (the registry
    // groups are served through the member registry instead).
    struct GroupFamily {
        int group;
        void (CReaderModel::*write)(IConfigSender&);
        void (CReaderModel::*save)(IConfigSender&);
        void (CReaderModel::*load)(const CReaderXmlScope&);
        int (CReaderModel::*changes)(); // null: the registry's change test
    };
    // The family of the group; null for the registry groups and the codes without one.
    static const GroupFamily* FindGroupFamily(int group);
    void SaveRegistryGroup(int group, IConfigSender& writer);
    void LoadRegistryGroup(int group, const CReaderXmlScope& element);
    int HasRegistryChanges(int group);

    SlotOwner slotOwner{*this};

    // Destroyed first, in this order, by the destructor.
    std::unique_ptr<CCodeIdTable> codeIdTable;
    std::unique_ptr<CParamGroup> members;
    std::unique_ptr<CReaderSetup> setup;
    std::unique_ptr<CReaderModel> attachedModel;
    std::unique_ptr<CConfigGroupSet> groups;
};
