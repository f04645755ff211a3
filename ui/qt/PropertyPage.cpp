/*
 * Builds a page from its dialog table; each sheet activation runs the first-activation setup once
 * and then the per-activation handler.
 */
#include "ui/qt/PropertyPage.h"

#include "ui/qt/TextCodec.h"

namespace ui::qt {

PropertyPage::PropertyPage(const DialogTemplate& dialog, QWidget* parent)
    : QWidget(parent), ControlTable(this), dialogId_(dialog.id),
      title_(dialog.caption ? ToQString(dialog.caption) : QString())
{
    Build(dialog);
}

void PropertyPage::Activate()
{
    if (!initialised_) {
        initialised_ = true;
        SetFlat(FlatDefault());
        OnInitDialog();
    }
    OnSetActive();
}

} // namespace ui::qt
