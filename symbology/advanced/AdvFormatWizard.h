#pragma once

#include "ui/qt/PropertySheet.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CAdvFormatPage;

// The advanced formatting wizard: one advanced data format on nine pages (MATCH CODE, DIVIDE
// CODE, FIELD SEPARATOR 1 to 5, ADDITIONAL FIELDS, FIELDS ORDER TRANSMISSION). Each page loads
// from the current reader model when first shown; nothing reaches the model before Finish,
// which stores the pages in use.
class CAdvFormatWizard : public ui::qt::PropertySheet {
    Q_OBJECT
public:
    // Dialog ids of the pages.
    static constexpr int kMatchCode = 213;
    static constexpr int kDivideCode = 214;
    static constexpr int kSeparatorIds[5] = {215, 267, 268, 269, 270};
    static constexpr int kAdditionalFields = 217;
    static constexpr int kFieldsOrder = 218;

    // formatIndex 0 to 3 (format 1 to 4).
    CAdvFormatWizard(const std::string& caption, int formatIndex, QWidget* parent = nullptr, int startPage = 0);
    ~CAdvFormatWizard() override;

    // Stores the pages through the current model: MATCH CODE, DIVIDE CODE, the separator pages
    // of the fields in use, ADDITIONAL FIELDS, FIELDS ORDER TRANSMISSION.
    void SaveAllPages();

    int FormatIndex() const { return formatIndex; }

    // Written by DIVIDE CODE (1 to 5) and ADDITIONAL FIELDS (0 to 6 each).
    int fieldCount = 1;
    int fixedLengths[2] = {0, 0};
    // The page that last moved forward.
    int lastPageId = 0;

    // Where Back leads from the page: the page that last moved forward to it; -1 none.
    int BackOf(int pageId) const;
    void SetBack(int pageId, int fromPageId) { back[pageId] = fromPageId; }

    CAdvFormatPage& PageById(int pageId) const;

private:
    int formatIndex;
    std::map<int, int> back;
    std::vector<std::unique_ptr<CAdvFormatPage>> pages;
};

// What the settings item's nodes open: format 0 the ADVANCED FORMATTING dialog, format 1 to 4
// the wizard on that format. The modal result.
int EditAdvancedFormatting(int format);
