#pragma once

#include "model/document/AppSettings.h"
#include "ui/qt/PropertyPage.h"

#include <optional>

// "GUI Properties": the look of controls and menus and the four highlight colours of
// the parameter list, kept by the application object.
class COptionGui : public ui::qt::PropertyPage {
    Q_OBJECT
public:
    enum { IDD = 446 };
    static constexpr int kFlatControls = 2205;
    static constexpr int kOfficeXPMenu = 2206;
    static constexpr int kChangesBK = 2207;
    static constexpr int kChangesText = 2208;
    static constexpr int kXPMode = 2209;
    static constexpr int kDefaultBK = 1547;
    static constexpr int kDefaultText = 1548;

    static const ui::DialogTemplate& Template();

    explicit COptionGui(QWidget* parent = nullptr);

    // The colour a picker shows.
    COLORREF Colour(int id) const;
    // Paints a picker button of the page as a swatch of the colour.
    static void ShowColour(ui::qt::ControlTable& page, int id, COLORREF colour);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    // Asks the user for a colour (tests answer instead); nullopt keeps the current one.
    virtual std::optional<COLORREF> PickColour(COLORREF current);

private:
    void OnXPMode();
    void SetColour(int id, COLORREF colour);
    COLORREF* ColourSlot(int id);

    COLORREF changesBK = 0, changesText = 0, defaultBK = 0, defaultText = 0;
    int xpModeChanged = 0;
};
