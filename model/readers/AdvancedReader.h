#pragma once

#include "model/readers/StandardReader.h"
#include "symbology/formats/AdvFormat.h"

#include <array>
#include <memory>
#include <string>

// The reader model of device type 0 and the base of the Vorsk, Talvor and multi-interface
// readers. Beyond the Standard reader it edits the reader's data: field adjustment of up to ten
// code fields, three character replacements, the concatenation of two codes and four advanced
// data formats with their no-match rule, plus the code-length transmission, Kolvix decoding,
// more keyboard wedges, 38400 baud and headers and terminators of up to eight characters.
//
// Indexes the callers pass: field 0 to 9 (negative: the common field-adjustment items), entry
// 0 to 2, format 0 (the formatting page) or 1 to 4; settings items carry them in m_index, and
// the advanced-formatting item its field number (-1 the format itself, 1 to 7) in m_subIndex.
// Any other index selects nothing.
class CAdvancedReader : public CStandardReader {
public:
    static constexpr int kFieldCount = 10;
    static constexpr int kReplacementCount = 3;
    static constexpr int kConcatCodeCount = 2;
    static constexpr int kFormatCount = 4;

    CAdvancedReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup = nullptr);
    ~CAdvancedReader() override;

    void WriteFieldAdjustmentCommands(IConfigSender& sender) override;
    void WriteReplacementCommands(IConfigSender& sender) override;
    void WriteConcatenationCommands(IConfigSender& sender) override;
    // Each enabled format and each status in a frame of its own, then an empty frame that the
    // caller closes.
    void WriteAdvancedFormattingCommands(IConfigSender& sender) override;
    void SaveInterfaceXml(IConfigSender& writer) override;
    void SaveAdvancedFormattingXml(IConfigSender& writer) override;
    void SaveConcatenationXml(IConfigSender& writer) override;
    void SaveReplacementXml(IConfigSender& writer) override;
    void SaveFieldAdjustmentXml(IConfigSender& writer) override;
    void LoadInterfaceXml(const CReaderXmlScope& xml) override;
    void LoadReplacementXml(const CReaderXmlScope& xml) override;
    void LoadFieldAdjustmentXml(const CReaderXmlScope& xml) override;
    void LoadConcatenationXml(const CReaderXmlScope& xml) override;
    void LoadAdvancedFormattingXml(const CReaderXmlScope& xml) override;
    void SetDefaults() override;
    int HasInterfaceChanges() override;
    int HasReplacementChanges() override;
    int HasFieldAdjustmentChanges() override;
    int HasConcatenationChanges() override;
    int HasAdvancedFormattingChanges() override;
    void FillInterfaceRows(ui::IGroupRows& item) override;
    void FillReplacementRows(ui::IGroupRows& item) override;
    void FillFieldAdjustmentRows(ui::IGroupRows& item) override;
    void FillConcatenationRows(ui::IGroupRows& item) override;
    void FillAdvancedFormattingRows(ui::IGroupRows& item) override;
    void FillIdentityRows(ui::IGroupRows& item) override;
    ui::TreeHandle InsertTreeNodes(ui::ITreeNodes& tree) override;
    int ExchangeInterfaceControls(ui::IDialogControls& dialog, int page, int save) override;
    void MarkInterfaceRows(ui::IGroupRows& item, int mode) override;
    int ExchangeDecodingControls(ui::IDialogControls& dialog, int save) override;
    int ExchangeReplacementControls(ui::IDialogControls& dialog, int entry, int save) override;
    void MarkReplacementRows(ui::IGroupRows& item, int mode) override;
    int ExchangeFieldAdjustmentControls(ui::IDialogControls& dialog, int field, int save) override;
    void MarkFieldAdjustmentRows(ui::IGroupRows& item, int mode) override;
    int ExchangeConcatenationControls(ui::IDialogControls& dialog, int save) override;
    void MarkConcatenationRows(ui::IGroupRows& item, int mode) override;
    // Page id 0 the formatting page, else a wizard page of format formatIndex + 1. 0 when a
    // store was refused, so the page stays open.
    int ExchangeAdvancedFormattingControls(ui::IDialogControls& dialog, int pageId, int formatIndex,
                                           int save) override;
    void MarkAdvancedFormattingRows(ui::IGroupRows& item, int mode) override;
    // The advanced reader's 512-byte layouts (releases 200, 201 to 204, 206 and 207); any other
    // release is refused with a warning.
    int ApplyConfigurationImage(const std::string& hex) override;
    void ApplyDecodingImage(Bytes b) override;
    void ApplyCodeIdentifierImage(Bytes b) override;
    void ApplyFieldIdentifiersImage(Bytes b, int adjustmentCharacter, int unused) override;
    // Four 46-byte records, then the status byte.
    void ApplyAdvancedFormatsImage(Bytes records, Bytes statusByte) override;
    void ApplyCodeSelectionImage2(Bytes b) override;
    void ApplyReplacementImage(Bytes b) override;
    void ApplySerialImage2(Bytes b) override;
    void WriteSerialCommands(IConfigSender& sender) override;
    // The Standard reader's "DATA FORMAT" node with field adjustment and replacement under it.
    ui::TreeHandle InsertExtraNodes(ui::ITreeNodes& tree, ui::TreeHandle parent) override;

    // The class's own operations after the Standard reader's. Each returns the last node
    // inserted (none when it inserts nothing).
    virtual ui::TreeHandle InsertFieldAdjustmentNodes(ui::ITreeNodes& tree, ui::TreeHandle parent);
    virtual ui::TreeHandle InsertReplacementNodes(ui::ITreeNodes& tree, ui::TreeHandle parent);
    // Returns the "ADVANCED FORMATTING" node.
    virtual ui::TreeHandle InsertAdvancedFormattingNodes(ui::ITreeNodes& tree, ui::TreeHandle parent);

    // No Match Result and the four statuses; 0 when a store was refused.
    int ExchangeFormattingPage(ui::IDialogControls& dialog, int save);
    // Whether the reader has formats 3 and 4.
    bool HasFormats3And4() const;

    // The added items, in catalogue order. Field n is index n - 1, entry k index k - 1,
    // concatenation code c index c - 1, format n index n - 1.
    std::array<CParamItem, kFieldCount> fieldCodeIdentifier;
    std::array<CParamItem, kFieldCount> fieldNumberOfChars;
    std::array<CParamItem, kFieldCount> fieldAdjustmentType;
    CParamItem fieldAdjustmentCharacter;
    CParamItem codeLengthTx;
    std::array<CParamItem, kReplacementCount> characterReplacementState;
    std::array<CParamItem, kReplacementCount> replaceCode;
    std::array<CParamItem, kReplacementCount> charToBeReplace;
    std::array<CParamItem, kReplacementCount> charToReplace;
    CParamItem kolvix;
    CParamItem concatenationStatus;
    std::array<CParamItem, kConcatCodeCount> concatCodeIdentifier;
    std::array<CParamItem, kConcatCodeCount> concatCodeLength;
    CParamItem concatenationResultCodeId;
    CParamItem concatenationTimeOut;
    CParamItem transmissionAfterTimeOut;
    CParamItem noMatchResult;
    std::array<CParamItem, kFormatCount> status;
    std::array<CAdvFormat, kFormatCount> formats;

private:
    // A group node and its numbered member nodes ("FIELD 1" ...), members on consecutive
    // groups; returns the last node inserted.
    struct NumberedNodes {
        const char* label;
        int image;
        int group;
        const char* memberLabel;
        int count;
        int firstMemberGroup;
    };
    ui::TreeHandle InsertNumberedNodes(ui::ITreeNodes& tree, ui::TreeHandle parent, const NumberedNodes& nodes);

    void DefineAdvancedItems();
    void AddCodeChoices();
    void RegisterAdvancedMembers();
    void SetUpFormats();
    // The items of the concatenation page, in row order.
    std::array<CParamItem*, 8> ConcatenationItems();
    // Send the suffix, end the command, send the prefix.
    void CloseAndReopen(IConfigSender& sender);
};
