/*
 * Runs the settings list for the group chosen in the tree: a settings item made from the group's
 * code and the model's device type fills and colours the rows, and a double-click opens that
 * item's editor. Every call into the item first makes the group's model current, and a guard
 * object restores the main model on every exit. After an edit, the tree and the frame's report are
 * refreshed. The view also paints a faint program picture behind the list, keeps the save target
 * on the document, and holds the programming sheet lines for preview and printing.
 */
#include "shell/views/TVCConfigView.h"

#include "model/document/AppSettings.h"
#include "model/document/TVCConfigDoc.h"
#include "model/items/GroupCodes.h"
#include "model/items/SettingsItem.h"
#include "model/readers/ReaderModel.h"
#include "shell/frame/FrameOps.h"
#include "shell/views/GroupSettingsItems.h"
#include "shell/views/LeftView.h"
#include "shell/views/ProgrammingSheet.h"
#include "ui/DialogResult.h"
#include "ui/MessageBox.h"
#include "ui/qt/ProgramIcon.h"

#include <QFont>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

// Set by the constructor; the destructor clears it only while it still names this view.
CTVCConfigView* g_pConfigView = nullptr;

namespace {

constexpr std::uint32_t kAttachedBase = 0xFFFF0000u;
constexpr ui::qt::ColorRef kNameBlue = 0xFF0000; // 0x00BBGGRR
constexpr ui::qt::ColorRef kValueBlack = 0x000000;
// The program's picture behind the empty list: three times its drawn size, so its bars stay on
// whole pixels, and faint, so it stays in the background.
constexpr int kBackgroundSide = 144;
constexpr qreal kBackgroundOpacity = 0.18;
constexpr int kBackgroundBelowMiddle = 10;

// Puts the main model back whatever way the caller leaves.
struct MainModelAgain {
    // Runs on every return path, including the early Cancel return in EditCurrentGroup, so an
    // alternate model is never left current.
    ~MainModelAgain()
    {
        if (g_pDocument)
            g_pDocument->UseMainModel();
    }
};

} // namespace

CTVCConfigView::CTVCConfigView(QWidget* parent) : ListView(parent)
{
    g_pConfigView = this;
    InsertColumn(0, "Parameter", 0);
    InsertColumn(1, "Value", 0);
    // 15/32 and 16/32 of the list's width, following the window as it is resized.
    KeepColumnShares({15, 16}, 32);
    // At the program's start size some names and values are wider than their column.
    WrapTextsInColumns();
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    setFont(font);
    ApplyColours();
    // The list is drawn at the pixmap's device-independent size, as BackgroundPictureRect reads
    // it.
    m_background = ui::qt::ProgramIcon("quendrix").pixmap(kBackgroundSide);
    // The row index is ignored: the editor always opens for the whole current group.
    connect(this, &ListView::rowDoubleClicked, this, [this](int) { EditCurrentGroup(); });
}

CTVCConfigView::~CTVCConfigView()
{
    if (g_pConfigView == this)
        g_pConfigView = nullptr;
}

void CTVCConfigView::ApplyColours()
{
    const AppSettings& app = GetAppSettings();
    // Row states 1 and 2 take their colours from the application settings.
    SetHighlightColours(1, app.changesText, app.changesBK);
    SetHighlightColours(2, app.defaultText, app.defaultBK);
    SetPlainColours(kNameBlue, kValueBlack, ui::qt::ToColorRef(palette().color(QPalette::Base)));
}

QRect CTVCConfigView::BackgroundPictureRect() const
{
    const bool configuration = g_pDocument && g_pDocument->configurationPresent;
    // The picture is hidden when it failed to load, or when a configuration is present and a group
    // other than the root is shown.
    if (m_background.isNull() || (configuration && !m_rootShown))
        return {};
    const QSize inside = viewport()->size();
    const QSize side = m_background.deviceIndependentSize().toSize();
    // Centred across and 10 pixels below the middle: a 400x300 viewport with a 144x144 picture
    // gives a top-left of (128, 88).
    return {QPoint((inside.width() - side.width()) / 2,
                   (inside.height() - side.height()) / 2 + kBackgroundBelowMiddle),
            side};
}

void CTVCConfigView::paintEvent(QPaintEvent* event)
{
    // Painted before the list, so the rows draw over it.
    if (const QRect at = BackgroundPictureRect(); !at.isEmpty()) {
        QPainter painter(viewport());
        painter.setOpacity(kBackgroundOpacity);
        painter.drawPixmap(at, m_background);
    }
    ListView::paintEvent(event);
}

int CTVCConfigView::UseGroupModel(std::uint32_t code)
{
    // Without a document, the code passes through unchanged and no model is switched.
    if (!g_pDocument)
        return static_cast<int>(code);
    CReaderModel* model = g_pDocument->currentModel;
    if (code >= kAttachedBase) {
        // For a gun node, the attached model is used (null when there is no current model), and
        // the code is shifted by the attached offset.
        model = model ? model->GetAttachedModel() : nullptr;
        code += GroupCode::AttachedOffset;
    }
    // A plain code also sets the alternate model, to the current one, so later UseAlternateModel
    // calls in edit and highlight reach this group's model.
    g_pDocument->SetAlternateModel(model);
    g_pDocument->UseAlternateModel();
    return static_cast<int>(code);
}

void CTVCConfigView::SelectGroup(std::uint32_t treeCode)
{
    MainModelAgain mainAfter;
    const int code = UseGroupModel(treeCode);
    // Read after the switch, so a gun node takes the attached model's device type; -1 when there
    // is no model.
    const CReaderModel* model = g_pDocument ? g_pDocument->currentModel : nullptr;
    const int deviceType = model ? model->readerType : -1;

    m_groupCode = code;
    m_rebuildAfterEdit = EditRebuildsTree(code) ? 1 : 0;
    m_rootShown = code == GroupCode::ModelRoot ? 1 : 0;
    // Replacing the pointer releases the previous group's item.
    m_currentItem = CreateSettingsItem(code, deviceType);
    m_currentItem->Show(this);
    m_currentItem->Mark(this, m_highlightMode);
    // The background picture comes or goes with the root.
    viewport()->update();
}

int CTVCConfigView::EditCurrentGroup()
{
    if (!m_currentItem)
        return 0;
    {
        MainModelAgain mainAfter;
        // The alternate model set by the last SelectGroup becomes current again for the editor.
        if (g_pDocument)
            g_pDocument->UseAlternateModel();
        // On Cancel, 0 is returned with nothing refreshed; the guard still restores the main
        // model.
        if (m_currentItem->Edit(this) == ui::IDCANCEL)
            return 0;
        m_currentItem->Show(this);
        m_currentItem->Mark(this, m_highlightMode);
    }
    // The tree and the report are refreshed outside the guarded scope, so the main model is
    // current again.
    if (m_tree) {
        if (m_rebuildAfterEdit)
            m_tree->RebuildTree();
        m_tree->RefreshSelection();
    }
    if (m_frame)
        m_frame->RefreshReport();
    return 1;
}

void CTVCConfigView::SetHighlightMode(int mode)
{
    m_highlightMode = mode;
    // The list stores the mode first; then the item re-marks its rows under the group's model.
    ListView::SetHighlightMode(mode);
    if (m_currentItem) {
        MainModelAgain mainAfter;
        if (g_pDocument)
            g_pDocument->UseAlternateModel();
        m_currentItem->Mark(this, mode);
    }
}

void CTVCConfigView::SaveToRam()
{
    if (g_pDocument)
        g_pDocument->saveToEeprom = 0;
}

void CTVCConfigView::SaveToEeprom()
{
    if (g_pDocument)
        g_pDocument->saveToEeprom = 1;
}

std::string CTVCConfigView::EncodeCode128(const std::string& line)
{
    return CProgrammingSheet::EncodeCode128(line);
}

void CTVCConfigView::SetPrintLines(const std::vector<std::string>& lines)
{
    m_printLines = lines;
    m_printing = 1;
    // The printing flags stay set only while the modal preview runs; m_preview points to this
    // stack-local dialog and is cleared before the dialog is destroyed.
    CReaderModel::SetViewPrinting(1);
    QPrintPreviewDialog preview(this);
    m_preview = &preview;
    // The preview draws its pages through PrintSheet each time it needs them.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { PrintSheet(*printer); });
    preview.exec();
    m_preview = nullptr;
    m_printing = 0;
    CReaderModel::SetViewPrinting(0);
}

bool CTVCConfigView::PrintSheet(QPrinter& printer)
{
    // Works on a copy of the kept lines; an empty list shows a message instead of printing.
    const CProgrammingSheet sheet(m_printLines);
    if (m_printLines.empty()) {
        ui::MessageBox("There is no programming sheet to print.", "Message", ui::MsgIcon::Information);
        return false;
    }
    if (!sheet.Print(printer)) {
        ui::MessageBox("The printer could not be started.", "Error", ui::MsgIcon::Error);
        return false;
    }
    return true;
}

void CTVCConfigView::OnFilePrint()
{
    if (m_printLines.empty()) {
        ui::MessageBox("There is no programming sheet to print.", "Message", ui::MsgIcon::Information);
        return;
    }
    // Checked before the dialog opens, so a machine without printers gets a message instead.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        ui::MessageBox("No printer is installed.", "Error", ui::MsgIcon::Error);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintSheet(printer);
}
