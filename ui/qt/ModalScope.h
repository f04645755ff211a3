#pragma once

namespace ui::qt {

// Marks a modal loop of our window layer (a message box, a dialog's DoModal) for as long as it
// runs on the GUI thread. Calls posted to run outside modal loops wait while one is open and
// are looked at again when the last one ends.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

// How many of our modal loops run now, one inside the other; 0 at the event loop's own level.
int ModalDepth();

} // namespace ui::qt
