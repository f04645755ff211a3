#pragma once

#include "ui/qt/PropertyPage.h"
#include "utilities/devicelist/DeviceListFile.h"

#include <string>
#include <vector>

namespace ui::qt {
class ListView;
}

// The compatible-device page: the listed answers that share the new answer's first six
// characters, with their devices; Next adds the new answer to the chosen row's device.
class CppChooseReader : public ui::qt::PropertyPage {
    Q_OBJECT
public:
    enum { IDD = 130 };
    static const ui::DialogTemplate& Template();
    static constexpr int kList = 1000;
    static constexpr int kStatic = 1001;

    explicit CppChooseReader(QWidget* parent = nullptr);

    ui::qt::ListView& List() const;
    // The answer the page places (the device's or the gun's).
    const std::string& AnswerToPlace() const { return answer; }

protected:
    bool OnInitDialog() override;
    void OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;

private:
    // The four columns, sized to the list.
    static void SetUpColumns(ui::qt::ListView& list);
    void UpdateButtons();

    std::string answer;
    std::vector<DeviceListFile::Compatible> rows;
};
