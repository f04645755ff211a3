#include "model/items/SettingsItem.h"

#include "ui/DialogResult.h"

void CSettingsItem::AddRow(int row, const std::string& name, const std::string& value)
{
    if (m_list)
        AddRowTo(row, name, value, m_list);
}

void CSettingsItem::AddRowTo(int row, const std::string& name, const std::string& value, ui::IListRows* list)
{
    if (!list)
        return;
    // A row number past the end (the model skipped one) lands at the end: the value goes where
    // the list put the row.
    const int at = list->InsertRow(row, name);
    list->SetText(at, 1, value);
}

void CSettingsItem::Show(ui::IListRows* list)
{
    m_list = list;
    DeleteAllRows();
}

int CSettingsItem::Edit(ui::IListRows* /*list*/)
{
    return ui::IDCANCEL;
}

void CSettingsItem::Mark(ui::IListRows* /*list*/, int /*mode*/)
{
}

void CSettingsItem::SetRowState(int row, int state)
{
    if (m_list)
        m_list->SetRowState(row, state);
}
