#include "ui/qt/TableDialog.h"

#include "ui/qt/ModalScope.h"
#include "ui/qt/TextCodec.h"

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
    EnsureInitialised();
    QDialog::showEvent(event);
}

void TableDialog::reject()
{
    OnCancel();
}

} // namespace ui::qt
