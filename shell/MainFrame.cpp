/*
 * Builds the main window's splitter with a tree, a two-column parameter list and a permanent
 * serial status label. The title and that label are rewritten from the document whenever
 * UpdateConnectionState is called.
 */
#include "shell/MainFrame.h"

#include "link/SerialSettings.h"
#include "model/TVCConfigDoc.h"
#include "ui/qt/ListView.h"
#include "ui/qt/TextCodec.h"
#include "ui/qt/TreeView.h"

#include <QLabel>
#include <QSplitter>
#include <QStatusBar>

#include <array>
#include <cstdio>
#include <string>

namespace {

// Indexed by the document's connectionMode, 0 to 4; any other value adds no suffix.
constexpr std::array<const char*, 5> kModeSuffix = {
    " [ Autodetect ]", " [ Manual ]", " [ Load From File ]", " [ Listening For Remote ]",
    " [ Load From Remote ]"};

} // namespace

CMainFrame::CMainFrame(CTVCConfigDoc& document, QWidget* parent)
    : QMainWindow(parent), document_(document)
{
    splitter_ = new QSplitter(Qt::Horizontal, this);
    tree_ = new ui::qt::TreeView(splitter_);
    list_ = new ui::qt::ListView(splitter_);
    list_->InsertColumn(0, "Parameter", 260);
    list_->InsertColumn(1, "Value", 260);
    splitter_->addWidget(tree_);
    splitter_->addWidget(list_);
    splitter_->setStretchFactor(0, 1);
    // The list gets two parts of the extra width to the tree's one.
    splitter_->setStretchFactor(1, 2);
    setCentralWidget(splitter_);

    serialStatus_ = new QLabel(QStringLiteral("COM:"), this);
    statusBar()->addPermanentWidget(serialStatus_);
    resize(900, 600);
    // Called last, once the label exists, so the first title and status already come from the
    // document.
    UpdateConnectionState();
}

void CMainFrame::UpdateConnectionState()
{
    std::string title = document_.fullVersion;
    if (document_.configurationPresent && document_.connectionMode >= 0 &&
        document_.connectionMode < static_cast<int>(kModeSuffix.size()))
        title += kModeSuffix[static_cast<std::size_t>(document_.connectionMode)];
    setWindowTitle(ui::qt::ToQString(title));

    const CSerialPort& port = document_.serialPort;
    // snprintf cuts a longer text at 127 characters.
    char status[128];
    std::snprintf(status, sizeof status, "COM: %d, %ld, %s, %d, %s, %d", port.GetPortNumber(),
                  static_cast<long>(port.GetBaud()), ParityLetter(port.GetParity()), port.GetDataBits(),
                  StopBitsText(port.GetStopBits()), port.GetTimeout());
    serialStatus_->setText(QString::fromLatin1(status));
}
