#pragma once

#include "model/MultiParamItem.h"

// The characters of one counted field of an advanced format (match characters, a field's
// terminators, a fixed field's characters): a list of character codes, no command code of its
// own, at most a fixed number of characters. A longer list is refused wherever it comes from
// (a file, the edit box, a setter), so the list never holds what the reader cannot take.
class CAdvCharsItem : public CMultiParamItem {
public:
    // Sets the longest list the item takes.
    void SetMaxChars(int maxChars);
    int GetMaxChars() const { return m_maxChars; }

    // Sends the count item's command and exactly count characters of the list. A count whose
    // characters are not all in the list goes out as the count item's first choice (no
    // characters), so the reader never gets a count without its characters.
    void AppendCounted(CConfigTransfer& sender, CParamItem& count);

private:
    int m_maxChars = 0;
};
