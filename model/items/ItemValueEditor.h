#pragma once

#include <functional>
#include <string>

class CParamItem;

// The one-value editor as system code asks for it, free of any window: a modal dialog that
// shows one item's value with a title, a prompt and a label, and stores the user's choice back
// into the item. The program installs the dialog at start-up; tests install a script.
struct ItemEditRequest {
    CParamItem* item = nullptr;
    std::string title;
    std::string prompt;
    std::string label;
    int showCancel = 1;
    int showBitmap = 0;
};

// Answers ui::IDOK or ui::IDCANCEL.
using ItemEditor = std::function<int(const ItemEditRequest&)>;

// Replaces the editor and returns the one before; an empty editor leaves none, and every
// request is then cancelled with the item unchanged.
ItemEditor SetItemEditor(ItemEditor editor);

// Runs the installed editor on the request.
int EditItemValue(const ItemEditRequest& request);
