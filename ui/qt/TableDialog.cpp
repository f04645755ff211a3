/*
 * Builds a dialog from its control table and runs it modally, either under Qt modality or over a
 * single owner that is disabled by hand. OK, Cancel, Escape and close all go through the virtual
 * handlers.
 */
#include "ui/qt/TableDialog.h"

#include "ui/qt/ModalScope.h"
#include "ui/qt/TextCodec.h"

#include <QEventLoop>
#include <QWindow>

namespace ui::qt {

TableDialog::TableDialog(const DialogTemplate& dialog, QWidget* parent)
    : QDialog(parent), ControlTable(this), dialogId_(dialog.id)
{
    if (dialog.caption)
        setWindowTitle(ToQString(dialog.caption));
    Build(dialog);
}

int TableDialog::DoModal()
{
    ModalScope modal;
    return exec();
}

int TableDialog::DoModalOver(QWidget& owner)
{
    ModalScope modal;
    // Non-modal, so Qt blocks no window; only the owner is disabled, below.
    setWindowModality(Qt::NonModal);
    // Kept above its owner as its dialog, without being its child (a child would be disabled
    // with it).
    winId();
    if (QWindow* window = windowHandle(); window && owner.window()->windowHandle())
        window->setTransientParent(owner.window()->windowHandle());
    owner.setEnabled(false);
    // Clears the result left by an earlier run.
    setResult(0);
    QEventLoop loop;
    bool ended = false;
    const QMetaObject::Connection end = connect(this, &QDialog::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    show();
    // A dialog ended while showing, for example by OnInitDialog calling EndDialog, has already
    // emitted finished. Entering the loop then would never return.
    if (!ended)
        loop.exec(QEventLoop::DialogExec);
    disconnect(end);
    owner.setEnabled(true);
    return result();
}

void TableDialog::EndDialog(int result)
{
    done(result);
}

void TableDialog::SetCaption(const std::string& caption)
{
    setWindowTitle(ToQString(caption));
}

std::string TableDialog::Caption() const
{
    return FromQString(windowTitle());
}

void TableDialog::OnControlEvent(int id, ControlEvent event)
{
    if (event != ControlEvent::Clicked)
        return;
    // Only clicks on IDOK and IDCANCEL reach the handlers; other controls and events are left to
    // the table.
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
}

void TableDialog::EnsureInitialised()
{
    if (initialised_)
        return;
    initialised_ = true;
    SetFlat(FlatDefault());
    OnInitDialog();
}

void TableDialog::showEvent(QShowEvent* event)
{
    // Initialisation runs before the first show completes, so OnInitDialog sees controls that are
    // not yet visible.
    EnsureInitialised();
    QDialog::showEvent(event);
}

void TableDialog::reject()
{
    OnCancel();
}

} // namespace ui::qt
