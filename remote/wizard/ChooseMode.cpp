/*
 * The first page of the connection wizard: five radio buttons, each with an icon and a hint label.
 * In order, the buttons are modes 0 to 4: auto detection, manual, file, listen and remote.
 * OnInitDialog sets each label's underlined hover font and hint lines, then restores the mode the
 * wizard remembers. OnWizardNext stores the chosen mode on the wizard and clears the texts and
 * model of any earlier pass. It then returns the next page: the reader list for manual, the file
 * browser for file, ChooseLoc for remote, and the serial check page for auto and listen.
 */
#include "remote/wizard/ChooseMode.h"

#include "link/dialogs/CheckSerialPage.h"
#include "model/readers/ReaderModel.h"
#include "remote/pages/ChooseLoc.h"
#include "remote/wizard/ChooseFile.h"
#include "remote/wizard/ChooseReader.h"
#include "remote/wizard/InitWizard.h"
#include "ui/qt/HintLabel.h"
#include "ui/qt/TextCodec.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

namespace {

using ui::ControlKind;
using ui::ControlSpec;
namespace style = ui::style;

// Ids of the picture controls; each picture's spec also carries a theme icon name.
constexpr int kAutoIcon = 426;
constexpr int kManualIcon = 427;
constexpr int kFileIcon = 430;
constexpr int kListenIcon = 429;
constexpr int kRemoteIcon = 424;

// Each row: the mode's icon, its radio button, and its label.
constexpr ControlSpec kControls[] = {
    {-1, ControlKind::GroupBox, " Choose the connection mode ", 7, 4, 300, 166},
    {kAutoIcon, ControlKind::Picture, "", 20, 18, 21, 20, 0, "system-search"},
    {CChooseMode::kFirstRadio, ControlKind::Radio, "", 52, 23, 10, 10, style::Group},
    {CChooseMode::kFirstRadio + 1, ControlKind::Radio, "", 52, 53, 10, 10},
    {CChooseMode::kFirstRadio + 2, ControlKind::Radio, "", 52, 83, 10, 10},
    {CChooseMode::kFirstRadio + 3, ControlKind::Radio, "", 52, 113, 10, 10},
    {CChooseMode::kFirstRadio + 4, ControlKind::Radio, "", 52, 143, 10, 10},
    {CChooseMode::kAutoLabel, ControlKind::Static, "Serial Auto Detection", 66, 24, 150, 10, style::Notify},
    {kManualIcon, ControlKind::Picture, "", 20, 48, 21, 20, 0, "input-mouse"},
    {CChooseMode::kManualLabel, ControlKind::Static, "Manual Selection", 66, 54, 150, 10, style::Notify},
    {kFileIcon, ControlKind::Picture, "", 20, 78, 21, 20, 0, "document-open"},
    {CChooseMode::kFileLabel, ControlKind::Static, "Load From File", 66, 84, 150, 10, style::Notify},
    {kListenIcon, ControlKind::Picture, "", 20, 108, 21, 20, 0, "network-server"},
    {CChooseMode::kListenLabel, ControlKind::Static, "Listen For Connection", 66, 114, 150, 10, style::Notify},
    {kRemoteIcon, ControlKind::Picture, "", 20, 138, 21, 20, 0, "network-transmit"},
    {CChooseMode::kRemoteLabel, ControlKind::Static, "Remote Connection", 66, 144, 150, 10, style::Notify},
};

constexpr ui::DialogTemplate kTemplate{CChooseMode::IDD, "CHOOSE MODE ...", 314, 176, kControls,
                                       ui::Units::DialogUnits, "MS Sans Serif", 8};

// Pairs a label control id with the lines of its hint.
struct Hint {
    int label;
    std::initializer_list<const char*> lines;
};

const Hint kHints[] = {
    {CChooseMode::kAutoLabel, {"Allow you to connect", "to a local reader through the serial line"}},
    {CChooseMode::kManualLabel,
     {"Allow you to configure", "a reader manually.", "Then you could save the configuration file."}},
    {CChooseMode::kFileLabel, {"Allow you to read a saved configuration", "from a file."}},
    {CChooseMode::kListenLabel,
     {"Start the OV Quendrix in listening mode ...", "waiting request command from a remote computer"}},
    {CChooseMode::kRemoteLabel,
     {"Start the OV Quendrix in Client mode...", "you can control a remote OV Quendrix started as listening"}},
};

} // namespace

const ui::DialogTemplate& CChooseMode::Template()
{
    return kTemplate;
}

CChooseMode::CChooseMode() : CInitWizardPage(kTemplate) {}

int CChooseMode::GetMode() const
{
    // The first checked button wins; with none checked the result is -1, and OnWizardNext then
    // stays on the page.
    for (int mode = 0; mode < 5; ++mode)
        if (GetCheck(kFirstRadio + mode))
            return mode;
    return -1;
}

void CChooseMode::SetMode(int mode)
{
    // A mode outside 0..4 leaves every button unchecked.
    for (int i = 0; i < 5; ++i)
        SetCheck(kFirstRadio + i, i == mode ? 1 : 0);
}

bool CChooseMode::OnInitDialog()
{
    for (const Hint& hint : kHints) {
        // A label that is not a hint label gets no hint and no hover font.
        if (ui::qt::CHintLabel* label = HintLabel(hint.label)) {
            // The hover font is the page's own font with an underline.
            QFont hover = font();
            hover.setUnderline(true);
            label->SetHoverFont(hover);
            QStringList lines;
            for (const char* line : hint.lines)
                lines << ui::qt::ToQString(line);
            label->SetHintLines(lines);
        }
    }
    // Coming back to the wizard shows the mode chosen before.
    if (CInitWizard* wizard = Wizard())
        SetMode(wizard->connectionMode);
    return true;
}

void CChooseMode::OnSetActive()
{
    // The first page: nothing to go back to.
    PostButtons(ui::PSWIZB_NEXT);
}

int CChooseMode::OnWizardNext()
{
    CInitWizard* wizard = Wizard();
    const int mode = GetMode();
    if (!wizard || mode < 0)
        return -1;
    wizard->connectionMode = mode;
    // Only the listen mode, 3, sets the listening flag.
    wizard->listening = mode == 3 ? 1 : 0;
    // The texts and the model of an earlier pass are dropped, so a model loaded by the file page
    // does not carry over to a different mode.
    wizard->ClearStepTexts();
    wizard->loadedModel.reset();
    switch (mode) {
    case 1:
        wizard->modeText = "Manual Detection Mode.";
        PostButtons(ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
        return CChooseReader::IDD;
    case 2:
        wizard->modeText = "Load From File Detection Mode.";
        PostButtons(ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
        return CChooseFile::IDD;
    case 4:
        wizard->modeText = "Load From Remote Detection Mode.";
        PostButtons(ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
        return CChooseLoc::IDD;
    default:
        // Modes 0 and 3, and any other value, go to the serial check without posting buttons here.
        return CCheckSerialPage::IDD;
    }
}
