// CComboBox: a drop-down list of a dialog: texts with a number each, over guichan's DropDown,
// ListBox and ListModel.
//
// Items keep the order they were added in. Indexes outside the list give CB_ERR. The combo box
// owns its widgets; its dialog places the drop-down widget. UI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

namespace gcn {
class DropDown;
class Font;
class ListBox;
class ScrollArea;
}

class CComboBox {
public:
    CComboBox();
    ~CComboBox();
    CComboBox(const CComboBox&) = delete;
    CComboBox& operator=(const CComboBox&) = delete;

    // Adds text (code page 936) at the end; its index.
    int AddString(LPCSTR text);
    int GetCount() const;
    // The item's number; CB_ERR for a bad index.
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    // The selected index (CB_ERR: none); SetCurSel(-1) clears the selection.
    int SetCurSel(int index);
    int GetCurSel() const;
    void ResetContent();
    // The text of item index ("" for a bad index).
    std::string GetItemText(int index) const;

    // The widget, for the dialog, and the list it opens.
    gcn::DropDown* GetWidget();
    gcn::ListBox* GetListWidget();
    void SetFont(gcn::Font* font);

private:
    struct Items;
    void Refresh();

    std::unique_ptr<Items> mItems;
    std::unique_ptr<gcn::ScrollArea> mScrollArea;
    std::unique_ptr<gcn::ListBox> mListBox;
    std::unique_ptr<gcn::DropDown> mDropDown;
};
