#pragma once

#include "ui/DialogControls.h"
#include "ui/DialogTemplate.h"

#include <QWidget>

#include <map>
#include <utility>
#include <vector>

class QButtonGroup;

namespace ui::qt {

class CHintLabel;
class HoverFrame;

// The controls of a dialog or page, built from its table into a host widget
// and reached by id through the controls seam. Changes made through the seam
// stay quiet; the user's changes (and any change made to a widget directly)
// reach the handler connected for the id, or else OnControlEvent.
class ControlTable : public IDialogControls {
public:
    explicit ControlTable(QWidget* host);
    ~ControlTable() override;
    ControlTable(const ControlTable&) = delete;
    ControlTable& operator=(const ControlTable&) = delete;

    // Creates the table's controls in the host, sizes the host, and applies
    // the flat default. Called once.
    void Build(const DialogTemplate& dialog);
    // Adds a control the table does not hold; the seam treats it by kind
    // (the widget must be of the class Build would create for that kind).
    void AddControl(int id, ControlKind kind, QWidget* widget, unsigned flags = 0);

    QWidget* Control(int id) const;
    // The widgets Build made, one per row of the table and in its order
    // (labels included).
    const std::vector<QWidget*>& Widgets() const { return built_; }
    template <class T> T* ControlAs(int id) const { return qobject_cast<T*>(Control(id)); }

    // Presses a button as the user would; false when it is missing,
    // disabled or hidden.
    bool Press(int id);

    // The hover frame of a push button, check box or edit; null for others.
    HoverFrame* HoverFrameOf(int id) const;
    // The hint label of a label the table marks style::Notify; null for others.
    CHintLabel* HintLabel(int id) const;

    // Flat look of push buttons, check boxes, edits and combo boxes: their
    // hover frames draw only while it is on.
    void SetFlat(bool flat);
    bool IsFlat() const { return flat_; }
    // The application's setting that dialogs copy when they initialise.
    static void SetFlatDefault(bool flat);
    static bool FlatDefault();

    // Puts a picture (an icon name, as the table names them) on a push button,
    // in place of its text, or on a picture control; a null name removes it.
    void SetPicture(int id, const char* iconName);

    // Dialog units to pixels with the host's font.
    QRect ToPixels(int x, int y, int width, int height) const;

    // The seam.
    bool Has(int id) const override;
    std::string GetText(int id) const override;
    void SetText(int id, const std::string& text) override;
    int GetCheck(int id) const override;
    void SetCheck(int id, int state) override;
    void ResetContent(int id) override;
    int AddString(int id, const std::string& text) override;
    int InsertString(int id, int index, const std::string& text) override;
    int DeleteString(int id, int index) override;
    int GetCount(int id) const override;
    std::string GetItemText(int id, int index) const override;
    int GetCurSel(int id) const override;
    int SetCurSel(int id, int index) override;
    ItemData GetItemData(int id, int index) const override;
    void SetItemData(int id, int index, ItemData data) override;
    bool GetSel(int id, int index) const override;
    void SetSel(int id, int index, bool selected) override;
    void Enable(int id, bool enable) override;
    bool IsEnabled(int id) const override;
    void Show(int id, bool show) override;
    bool IsVisible(int id) const override;
    IListRows* ListRows(int id) override;
    void Connect(int id, ControlEvent event, std::function<void()> handler) override;

protected:
    // A user's action on a control no handler was connected for.
    virtual void OnControlEvent(int id, ControlEvent event);

private:
    struct Entry {
        ControlKind kind;
        unsigned flags;
        QWidget* widget;
    };
    class Quiet;

    const Entry* Find(int id) const;
    QWidget* Create(const ControlSpec& spec);
    void Wire(int id, const Entry& entry);
    void Fire(int id, ControlEvent event);
    void ApplyFlat(const Entry& entry);
    void AddHover(const ControlSpec& spec, QWidget* widget);

    QWidget* host_;
    std::map<int, Entry> controls_;
    std::vector<QWidget*> built_;
    std::map<int, QButtonGroup*> radioGroups_; // id -> its group
    std::map<int, HoverFrame*> hoverFrames_;     // owned by the host
    std::map<int, CHintLabel*> hintLabels_;      // owned by their labels
    std::map<std::pair<int, ControlEvent>, std::function<void()>> handlers_;
    int quiet_ = 0;
    bool flat_ = false;
    double unitX_ = 1.0, unitY_ = 1.0;
    Units units_ = Units::Pixels;
};

} // namespace ui::qt
