#pragma once

#include "remote/options/OptionGui.h"
#include "remote/options/OptionServer.h"
#include "ui/qt/PropertySheet.h"

// The "Options" sheet: the look of the program and the remote-service settings.
class COptionsSheet : public ui::qt::PropertySheet {
    Q_OBJECT
public:
    explicit COptionsSheet(const std::string& caption = "Options", QWidget* parent = nullptr, int firstPage = 0);

    COptionGui& GuiPage() { return gui; }
    COptionServer& ServerPage() { return server; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    COptionGui gui;
    COptionServer server;
};
