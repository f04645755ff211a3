#include "model/items/ItemValueEditor.h"

#include "ui/DialogResult.h"

#include <utility>

namespace {

// Function-local static, so the editor exists on first use whatever the order of static
// initialisation.
ItemEditor& Installed()
{
    static ItemEditor editor;
    return editor;
}

} // namespace

ItemEditor SetItemEditor(ItemEditor editor)
{
    // Answers the previous editor so a caller, such as a test, can put it back afterwards.
    return std::exchange(Installed(), std::move(editor));
}

int EditItemValue(const ItemEditRequest& request)
{
    const ItemEditor& editor = Installed();
    // Without an editor or an item the request is cancelled at once and the editor is never
    // called.
    if (!editor || !request.item)
        return ui::IDCANCEL;
    return editor(request);
}
