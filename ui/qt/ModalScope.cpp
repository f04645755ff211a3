#include "ui/qt/ModalScope.h"

#include "ui/qt/QtUiThread.h"

namespace ui::qt {

namespace {

// GUI thread only.
int depth = 0;

} // namespace

ModalScope::ModalScope()
{
    ++depth;
}

ModalScope::~ModalScope()
{
    if (--depth == 0)
        RunOutsideModalSoon();
}

int ModalDepth()
{
    return depth;
}

} // namespace ui::qt
