#pragma once

#include "ui/qt/ListView.h"

#include <QPixmap>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CLeftView;
class CSettingsItem;
class IFrameOps;
class QPrinter;

// The parameter list: the rows of the group selected in the tree, coloured by the highlight
// mode, the group's editor on a double-click, the save target and the programming sheet's
// printing. The rows come from a settings item made for the group and the current model's
// device type; every call into the item runs with the group's model current (the attached
// gun's for a gun node) and leaves the main model current after.
class CTVCConfigView : public ui::qt::ListView {
    Q_OBJECT
public:
    explicit CTVCConfigView(QWidget* parent = nullptr);
    ~CTVCConfigView() override;

    void SetFrame(IFrameOps* frame) { m_frame = frame; }
    void SetTree(CLeftView* tree) { m_tree = tree; }

    CSettingsItem* GetCurrentItem() const { return m_currentItem.get(); }
    // Shows the group of a tree node's item data (0xFFFF0000 + code: the attached gun's).
    void SelectGroup(std::uint32_t code);
    // Opens the current group's editor; 1 when it ended with other than Cancel.
    int EditCurrentGroup();
    // 0 none, 1 rows changed against the device, 2 rows not at their default.
    void SetHighlightMode(int mode);
    int GetHighlightMode() const { return m_highlightMode; }
    void SaveToRam();
    void SaveToEeprom();

    int IsRootShown() const { return m_rootShown; }
    int RebuildsAfterEdit() const { return m_rebuildAfterEdit; }
    int IsPrinting() const { return m_printing; }

    // Code 128 set B of line in the bar-code font's characters; empty when a character of the
    // line has no set B value.
    static std::string EncodeCode128(const std::string& line);

    // Keeps the programming sheet and opens its print preview.
    void SetPrintLines(const std::vector<std::string>& lines);
    const std::vector<std::string>& GetPrintLines() const { return m_printLines; }
    // Prints the kept sheet on printer: false (and a message) for an empty sheet or a
    // printer that does not start.
    bool PrintSheet(QPrinter& printer);
    // Ctrl+P: the print dialog, then the sheet on the chosen printer; a message when there is
    // no printer or no sheet.
    void OnFilePrint();

    // The preview dialog while it is open (tests close it); null otherwise.
    class QPrintPreviewDialog* PreviewDialog() const { return m_preview; }

    // Where the background picture shows in the list's inside: centred across, 10 pixels below
    // the middle; empty while a group's rows are shown.
    QRect BackgroundPictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyColours();
    // Makes the group's model current: the main model's for a plain code, the attached one's
    // for a gun node; returns the group code.
    int UseGroupModel(std::uint32_t code);

    std::unique_ptr<CSettingsItem> m_currentItem;
    int m_groupCode = 0;
    int m_highlightMode = 0;
    int m_rootShown = 0;
    int m_rebuildAfterEdit = 0;
    int m_printing = 0;
    IFrameOps* m_frame = nullptr;
    CLeftView* m_tree = nullptr;
    std::vector<std::string> m_printLines;
    class QPrintPreviewDialog* m_preview = nullptr;
    QPixmap m_background;
};

// The one parameter list view; null when none exists.
extern CTVCConfigView* g_pConfigView;
