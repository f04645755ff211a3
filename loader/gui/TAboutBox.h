#pragma once

#include "ui/qt/TableDialog.h"

namespace LoaderGui {

// "About ORVANE - MRD Firmware Downloader", with the engine's version.
class TAboutBox : public ui::qt::TableDialog {
    Q_OBJECT
public:
    enum { IDD = 4007 };
    static constexpr int Icon = 4401;
    static constexpr int EngineVersionLabel = 4402;

    static const ui::DialogTemplate& Template();
    explicit TAboutBox(QWidget* parent = nullptr);
};

} // namespace LoaderGui
