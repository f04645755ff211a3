#pragma once

#include "ui/qt/TableDialog.h"

#include <string>

class CParamItem;

// The one-value editor: an edit box or a drop-down list, filled from one parameter item
// and stored back into it; the item validates, the dialog words its refusal.
//
// SetItem binds the item (its control id becomes the editor's edit box or list) and takes
// the texts from it; SetTexts, called afterwards, replaces them. With Cancel hidden the
// choice cannot be refused: Escape and the close box accept what is shown, as OK does,
// and a value the item refuses is dropped without a message.
class CValueEditorDlg : public ui::qt::TableDialog {
    Q_OBJECT
public:
    enum { IDD = 105 };
    static constexpr int kEdit = 1540;
    static constexpr int kList = 1579;
    static constexpr int kLabel = 1733;
    static constexpr int kGroup = 1734;
    static constexpr int kBitmap = 2228;
    static constexpr int kRange = 2230;
    static constexpr int kPrefix = 2232; // "OVFMT", left of a 16-code list
    static constexpr int kSuffix = 2233; // ".FMT", right of it

    static const ui::DialogTemplate& Template();

    explicit CValueEditorDlg(QWidget* parent = nullptr);

    void SetItem(CParamItem* item);
    void SetTexts(const std::string& title, const std::string& groupText, const std::string& labelText,
                  int showCancel, int showBitmap);

    // The message for an item's refusal (CParamItem::GetError) with its bounds.
    static std::string ErrorText(int error, int minimum, int maximum);
    // Unit and range shown under the value ("s/10 (0-99)"); empty when the item has none.
    static std::string RangeText(const CParamItem& item);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    // Stores the value; on a refusal, with complain the message is shown.
    bool Store(bool complain);
    void PlaceSixteenCodeList();

    CParamItem* item = nullptr;
    std::string title;
    std::string groupText;
    std::string labelText;
    int showCancel = 1;
    int showBitmap = 0;
};
