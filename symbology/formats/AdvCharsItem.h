#pragma once

#include "model/items/MultiParamItem.h"

// The characters of one counted field of an advanced format (match characters, a field's
// terminators, a fixed field's characters): a list of character codes, no command code of its
// own, at most a fixed number of characters: a file or the edit box cannot give it a longer
// list.
class CAdvCharsItem : public CMultiParamItem {
public:
    // Sets the longest list the item takes.
    void SetMaxChars(int maxChars);
    int GetMaxChars() const { return m_maxChars; }

    // Sends the count item's command and exactly count characters of the list. A count whose
    // characters are not all in the list (or that the list cannot hold) goes out as the count
    // item's first choice, without characters: the reader never gets a count without them.
    void AppendCounted(IConfigSender& sender, CParamItem& count);

private:
    int m_maxChars = 0;
};
