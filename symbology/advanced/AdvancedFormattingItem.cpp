/*
 * Hands the item's row filling and marking to the reader model and opens the editor for the item's
 * own format.
 */
#include "symbology/advanced/AdvancedFormattingItem.h"

#include "model/readers/ReaderModel.h"
#include "symbology/advanced/AdvFormatWizard.h"

void CAdvancedFormattingItem::FillRows(CReaderModel& model)
{
    model.FillAdvancedFormattingRows(*this);
}

void CAdvancedFormattingItem::MarkRows(CReaderModel& model, int mode)
{
    model.MarkAdvancedFormattingRows(*this, mode);
}

int CAdvancedFormattingItem::RunEditor(CReaderModel&)
{
    return EditAdvancedFormatting(m_format);
}
