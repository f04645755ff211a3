#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CReaderModel;

namespace ui {
class IDialogControls;
}

// The working copy of a short list of character codes that a dialog or wizard page edits with
// an add button and a delete-last button, shown in an edit box as one "[" name "]" per
// character (the list text of FormatCharList, which every code survives).
class CCharListEditor {
public:
    explicit CCharListEditor(std::size_t limit = 50) : m_limit(limit) {}

    // The list the edit box shows (as the model filled it), at most limit codes.
    void Read(const ui::IDialogControls& dialog, int editId);
    // Writes the list text into the edit box.
    void Show(ui::IDialogControls& dialog, int editId) const;

    void SetCodes(const std::vector<int>& codes);
    const std::vector<int>& Codes() const { return m_codes; }
    int Count() const { return static_cast<int>(m_codes.size()); }
    std::string Text() const;

    // False when the list is full.
    bool Append(int code);
    void DeleteLast();
    // Keeps the first count codes.
    void CutTo(int count);

private:
    std::size_t m_limit;
    std::vector<int> m_codes;
};

// Last code the add combo boxes offer: the keyboard-wedge keys up to 154 when the model's
// interface is the wedge (2), else 127.
int LastOfferedChar(CReaderModel* model);
