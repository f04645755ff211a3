#pragma once

#include "model/items/PairParamItem.h"
#include "model/readers/ReaderModel.h"

#include <array>
#include <cstddef>
#include <memory>

// The reader model of device type 1, "STANDARD READER", and the base of the advanced reader.
// Beyond the root it has the serial protocol options (ACK/NACK, FIFO, the serial trigger lock
// with its two characters), seven IBM keyboard wedges, the custom code identifier table, the
// trigger type, flash and software focus of reading, the decoding safety and a power-save group.
//
// A derived model extends an operation by calling this class's version (or the root's) and
// then handling its own items; the protected helpers below serve the parts a derived model
// treats with its own release rules.
class CStandardReader : public CReaderModel {
public:
    CStandardReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup = nullptr);
    ~CStandardReader() override;

    void WriteDataFormatCommands(IConfigSender& sender) override;
    void SaveInterfaceXml(IConfigSender& writer) override;
    void SaveDataFormatXml(IConfigSender& writer) override;
    void LoadInterfaceXml(const CReaderXmlScope& xml) override;
    void LoadDataFormatXml(const CReaderXmlScope& xml) override;
    void SetDefaults() override;
    int HasInterfaceChanges() override;
    int HasDataFormatChanges() override;
    void FillInterfaceRows(ui::IGroupRows& item) override;
    void FillCustomCodeIdRows(ui::IGroupRows& item) override;
    void FillIdentityRows(ui::IGroupRows& item) override;
    ui::TreeHandle InsertTreeNodes(ui::ITreeNodes& tree) override;
    // Page 0 refuses (0) a store that enables FIFO and ACK/NACK together; both keep their values.
    int ExchangeInterfaceControls(ui::IDialogControls& dialog, int page, int save) override;
    void MarkInterfaceRows(ui::IGroupRows& item, int mode) override;
    int ExchangePowerSaveControls(ui::IDialogControls& dialog, int save) override;
    int ExchangeReadingControls(ui::IDialogControls& dialog, int save) override;
    int ExchangeDecodingControls(ui::IDialogControls& dialog, int save) override;
    int ExchangeCustomCodeIdControls(ui::IDialogControls& dialog, int save) override;
    void MarkCustomCodeIdRows(ui::IGroupRows& item, int mode) override;
    // The Standard reader takes no image of its own (answers 1); the appliers serve the layouts
    // of the derived models.
    int ApplyConfigurationImage(const std::string& hex) override;
    void ApplyWedgeImage(Bytes b) override;
    void ApplyCodeIdentifierImage(Bytes b) override;
    void ApplyCustomCodeIdImage(Bytes b) override;
    void ApplySerialImage(Bytes b) override;
    void ApplyReadingImage(Bytes b) override;
    void ApplyNationalityImage(Bytes b, Bytes nationality) override;
    void WriteWedgeCommands(IConfigSender& sender) override;
    void WriteSerialCommands(IConfigSender& sender) override;
    // "DATA FORMAT" with "CODE TABLE" below it; returns the "DATA FORMAT" node.
    ui::TreeHandle InsertExtraNodes(ui::ITreeNodes& tree, ui::TreeHandle parent) override;

    // This class's own operation after the root's last one: answers 1, nothing else.
    virtual int Reserved189(int first, int second);

    // The added items, in catalogue order.
    CParamItem ackNackProtocol;
    CParamItem fifoMode;
    CParamItem serialTriggerLock;
    CParamItem serialTriggerDisableCharacter;
    CParamItem serialTriggerEnableCharacter;
    CPairParamItem customCodeIdentifier;
    CParamItem triggerType;
    CParamItem flashOnDuration;
    CParamItem flashOffDuration;
    CParamItem softwareFocusLevel;
    CParamItem softwareFocusRange;
    CParamItem decodingSafety;
    CParamItem illuminatorLaserDriver;
    CParamItem sleepEnabled;
    CParamItem sleepTimeOut;
    CParamItem standby;

    static constexpr std::size_t kStdItemCount = 16;

protected:
    // The added items in catalogue order.
    std::array<CParamItem*, kStdItemCount> StdItems();

    // FIFO and ACK/NACK, then, where the lock is available and neither character is the stop
    // character "x", the lock's command (changes only) followed, when it enables the lock, by
    // both characters: they carry no code, so the reader reads them by position.
    void WriteSerialOptionCommands(IConfigSender& sender, bool lockAvailable);
    // Rows 6 to 9 (delay, RX timeout, ACK/NACK, FIFO) and, with the lock, 10 to 12.
    void FillSerialOptionRows(ui::IGroupRows& item, bool lockAvailable);
    void MarkSerialOptionRows(ui::IGroupRows& item, int mode, bool lockAvailable);
    // Serial page after the root's exchange: delay, RX timeout, FIFO and ACK/NACK (0 when a
    // store would enable both), then the lock and its characters, whose controls, group box and
    // labels are enabled only where the lock is available. Answers accepted, or 0.
    int ExchangeSerialOptions(ui::IDialogControls& dialog, int save, int accepted, bool lockAvailable);
    // Identity rows with deviceType as the "Device Type" value.
    void FillIdentityRowsAs(ui::IGroupRows& item, const char* deviceType);

    bool ControlCharRowApplies() const;
    bool ControlCharCommandApplies() const;
    bool ControlCharDialogApplies() const;

private:
    void DefineStdItems();
    void RegisterStdMembers();
};
