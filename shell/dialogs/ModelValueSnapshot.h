#pragma once

#include <utility>
#include <vector>

class CParamItem;
class CReaderModel;

// The current values of a model's single-value items (its registry and the interface items) and
// the document's change list, taken before a store that the model may refuse half-way, so a
// refused store can leave both as they were. List items (headers, terminators) are not kept.
class CModelValueSnapshot {
public:
    explicit CModelValueSnapshot(CReaderModel& model);

    // Puts every value and the change list back, without telling anyone of a change.
    void Restore() const;

private:
    std::vector<std::pair<CParamItem*, int>> values_;
    std::vector<CParamItem*> changes_;
    bool hadChanges_ = false;
    bool wasInSync_ = true;
};
