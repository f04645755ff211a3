/*
 * Keeps one single-choice family-options list, filled from the option list given to the
 * constructor. That one list is exchanged with the dialog, sent as the only command and written as
 * the only XML parameter.
 */
#include "symbology/families/CheckDigitFamily.h"

#include "symbology/families/CodeFamilyCatalogue.h"

CCheckDigitFamily::CCheckDigitFamily(EFamily family, const SFamilyList& options)
    : CCodeFamily(family), m_options(options)
{
    m_familyOptionRule = ESelect::Single;
}

void CCheckDigitFamily::InitOptions()
{
    CCodeFamily::InitOptions();
    FillList(m_familyOptions, m_options, 0);
}

int CCheckDigitFamily::Exchange(ui::IDialogControls& dialog, int save)
{
    CCodeFamily::Exchange(dialog, save);
    UseList(dialog, m_familyOptions, save);
    return 1;
}

void CCheckDigitFamily::AppendCommands(IConfigSender& sender)
{
    m_familyOptions.AppendCommand(sender, 0);
}

std::vector<const CParamItem*> CCheckDigitFamily::SummaryRows() const
{
    // Of the five summary slots, only the second, the family options, is filled.
    return {nullptr, &m_familyOptions, nullptr, nullptr, nullptr};
}

std::vector<CParamItem*> CCheckDigitFamily::XmlParams()
{
    return {&m_familyOptions};
}

void CCheckDigitFamily::LoadOptionFromImage(std::span<const SCheckImage> table, int low, int high)
{
    int row = 0;
    // The whole table is scanned with no break, so when (low, high) pairs repeat, the last match's
    // row wins.
    for (const SCheckImage& entry : table)
        if (entry.low == low && entry.high == high)
            row = entry.row;
    LoadOption(row);
}
