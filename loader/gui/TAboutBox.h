#pragma once

#include "ui/qt/TableDialog.h"

namespace LoaderGui {

// The about box: the loader's "About ORVANE - MRD Firmware Downloader", with the engine's
// version, by default; a program with a box of its own gives its template (a picture in
// Icon, a version label only where it shows the engine's).
class TAboutBox : public ui::qt::TableDialog {
    Q_OBJECT
public:
    enum { IDD = 4007 };
    static constexpr int Icon = 4401;
    static constexpr int EngineVersionLabel = 4402;

    static const ui::DialogTemplate& Template();
    explicit TAboutBox(QWidget* parent = nullptr) : TAboutBox(Template(), parent) {}

protected:
    TAboutBox(const ui::DialogTemplate& dialog, QWidget* parent);
};

} // namespace LoaderGui
