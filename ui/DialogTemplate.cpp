/*
 * Splits a control table into radio groups. For example, radios 1 and 2, then a label, then radio
 * 3 give {1,2} and {3}; a radio flagged Group also splits a run.
 */
#include "ui/DialogTemplate.h"

namespace ui {

std::vector<std::vector<int>> RadioGroups(std::span<const ControlSpec> controls)
{
    std::vector<std::vector<int>> groups;
    bool inRun = false;
    for (const ControlSpec& c : controls) {
        if (c.kind != ControlKind::Radio) {
            inRun = false;
            continue;
        }
        if (!inRun || (c.flags & style::Group))
            groups.emplace_back();
        groups.back().push_back(c.id);
        inRun = true;
    }
    return groups;
}

} // namespace ui
