// The skin library's dialog, button and drop-down list over guichan's widgets.
#include <guichan/actionevent.hpp>
#include <guichan/actionlistener.hpp>
#include <guichan/color.hpp>
#include <guichan/graphics.hpp>
#include <guichan/listmodel.hpp>
#include <guichan/rectangle.hpp>
#include <guichan/widgets/checkbox.hpp>
#include <guichan/widgets/container.hpp>
#include <guichan/widgets/dropdown.hpp>
#include <guichan/widgets/label.hpp>
#include <guichan/widgets/listbox.hpp>
#include <guichan/widgets/scrollarea.hpp>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Afx.h"
#include "platform/CComboBox.h"
#include "platform/CSkinButton.h"
#include "platform/CSkinDialogEx.h"
#include "platform/CZRKGameFrameView.h"
#include "platform/Host.h"
#include "platform/ZRKHgeFont.h"
#include "platform/src/HostServices.h"
#include "platform/src/Icons.h"
#include "platform/src/SkinColours.h"

namespace {

using namespace platform::skin;

// A frame with its caption at the top left, the line cut under the caption.
class GroupBox : public gcn::Widget {
public:
    explicit GroupBox(std::string caption) : mCaption(std::move(caption)) {}

    // The top edge runs at half the text height, level with the middle of the caption. The caption
    // starts at 8 and the line leaves a gap of two pixels on both sides: a caption 40 wide covers
    // 8 to 48, and the line stops at 6 and resumes at 50.
    void draw(gcn::Graphics* graphics) override
    {
        const int textHeight = getFont()->getHeight();
        const int top = textHeight / 2;
        const int textWidth = getFont()->getWidth(mCaption);
        graphics->setColor(kGroupEdge);
        graphics->drawLine(0, top, 6, top);
        graphics->drawLine(10 + textWidth, top, getWidth() - 1, top);
        graphics->drawLine(0, top, 0, getHeight() - 1);
        graphics->drawLine(getWidth() - 1, top, getWidth() - 1, getHeight() - 1);
        graphics->drawLine(0, getHeight() - 1, getWidth() - 1, getHeight() - 1);
        graphics->setFont(getFont());
        graphics->drawText(mCaption, 8, 0);
    }

private:
    std::string mCaption;
};

// A static icon: the icon resource the control names, scaled to the control; a framed square
// where the icon cannot be loaded.
class IconBox : public gcn::Widget {
public:
    explicit IconBox(const char* resource)
    {
        const unsigned long id = std::strtoul(resource != nullptr ? resource : "", nullptr, 10);
        // The control's text is the resource number in decimal, not a name.
        mIcon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
    }
    ~IconBox() override
    {
        // The renderer frees its textures when the Host goes first.
        if (mTexture != nullptr && platform::Host::Get() != nullptr) {
            SDL_DestroyTexture(mTexture);
        }
    }

    void draw(gcn::Graphics* graphics) override
    {
        // DrawTexture belongs to the platform's own surface; with any other Graphics the
        // placeholder is drawn instead.
        auto* surface = dynamic_cast<platform::Surface*>(graphics);
        platform::Host* host = platform::Host::Get();
        // The texture is made at the first draw that has a Host, since it needs the Host's
        // renderer. When creation fails mTexture stays null and the next draw tries again.
        if (mTexture == nullptr && mIcon != nullptr && mIcon->pixels != nullptr && host != nullptr) {
            mTexture = SDL_CreateTextureFromSurface(host->Services().renderer, mIcon->pixels);
            if (mTexture != nullptr) {
                // Blending lets the transparent parts of the icon show the dialog face behind it.
                SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_BLEND);
            }
        }
        if (mTexture != nullptr && surface != nullptr) {
            surface->DrawTexture(mTexture, getWidth(), getHeight(), 0, 0, gcn::Color(255, 255, 255, 255));
            return;
        }
        graphics->setColor(kFrameColour);
        graphics->drawRectangle(gcn::Rectangle(0, 0, getWidth(), getHeight()));
        graphics->setColor(kTitleColour);
        graphics->fillRectangle(gcn::Rectangle(4, 4, getWidth() - 8, getHeight() - 8));
    }

private:
    HICON mIcon = nullptr;  // owned by the Host's icon table
    SDL_Texture* mTexture = nullptr;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// CSkinButton

CSkinButton::CSkinButton()
{
    setBaseColor(kButtonColour);
    // This class paints its own edge in draw, so guichan's frame around the widget is switched
    // off.
    setFrameSize(0);
}

CSkinButton::~CSkinButton() = default;

void CSkinButton::draw(gcn::Graphics* graphics)
{
    // A pressed button changes its fill and moves its caption one pixel right and down.
    const bool pressed = isPressed();
    graphics->setColor(pressed ? kSelectionColour : getBaseColor());
    graphics->fillRectangle(gcn::Rectangle(1, 1, getWidth() - 2, getHeight() - 2));
    graphics->setColor(kButtonEdge);
    graphics->drawRectangle(gcn::Rectangle(0, 0, getWidth(), getHeight()));
    if (isFocused()) {
        graphics->setColor(kGroupEdge);
        graphics->drawRectangle(gcn::Rectangle(3, 3, getWidth() - 6, getHeight() - 6));
    }
    graphics->setFont(getFont());
    const int offset = pressed ? 1 : 0;
    // With CENTER the x passed is the middle of the text, so the caption's width need not be
    // measured.
    graphics->drawText(getCaption(), getWidth() / 2 + offset, (getHeight() - getFont()->getHeight()) / 2 + offset,
                       gcn::Graphics::CENTER);
}

// ---------------------------------------------------------------------------------------------
// CComboBox

namespace {

// A drop-down whose list opens scrolled to its selected row: the list is placed while folded,
// when it has no height to show the row in.
class SkinDropDown : public gcn::DropDown {
public:
    SkinDropDown(gcn::ListModel* model, gcn::ScrollArea* scrollArea, gcn::ListBox* listBox)
        : gcn::DropDown(model, scrollArea, listBox), mList(listBox)
    {
    }

protected:
    void dropDown() override
    {
        // The base call comes first because it unfolds the list and gives it a height. Selecting
        // the same row again then makes the list box ask its scroll area to bring that row into
        // view.
        gcn::DropDown::dropDown();
        mList->setSelected(mList->getSelected());
    }

private:
    gcn::ListBox* mList;
};

}  // namespace

// The rows of a combo box, each a text with the caller's data value. guichan reads the texts
// through the list model interface, while CComboBox edits the entries directly and calls Refresh
// when their number changes.
struct CComboBox::Items : gcn::ListModel {
    std::vector<std::pair<std::string, DWORD_PTR>> entries;

    int getNumberOfElements() override { return static_cast<int>(entries.size()); }
    std::string getElementAt(int i) override
    {
        // An index outside the list, such as -1 for no selection, yields an empty text.
        return i >= 0 && i < getNumberOfElements() ? entries[static_cast<std::size_t>(i)].first : std::string();
    }
};

// The drop-down is given raw pointers to the other three objects, so mItems, mScrollArea and
// mListBox must be initialised before mDropDown. Members initialise in the order of their
// declaration, not the order written here.
CComboBox::CComboBox()
    : mItems(std::make_unique<Items>()),
      mScrollArea(std::make_unique<gcn::ScrollArea>()),
      mListBox(std::make_unique<gcn::ListBox>()),
      mDropDown(std::make_unique<SkinDropDown>(mItems.get(), mScrollArea.get(), mListBox.get()))
{
    mDropDown->setBackgroundColor(kListColour);
    mDropDown->setSelectionColor(kSelectionColour);
    mListBox->setBackgroundColor(kListColour);
    mListBox->setSelectionColor(kSelectionColour);
    mScrollArea->setBackgroundColor(kListColour);
    mScrollArea->setBaseColor(kButtonColour);
    // Nothing is selected until SetCurSel or the user picks a row.
    mListBox->setSelected(-1);
}

// The drop-down goes first: it still refers to the list box and scroll area it was given.
CComboBox::~CComboBox()
{
    mDropDown.reset();
}

// Brings the widgets in line with changed entries. Setting the list model clears the selection, so
// the selected row is saved first and put back once the list box has its new size.
void CComboBox::Refresh()
{
    const int selected = mListBox->getSelected();
    mDropDown->setListModel(mItems.get());
    mListBox->adjustSize();
    mListBox->setSelected(selected);
}

int CComboBox::AddString(LPCSTR text)
{
    // A new row starts with data 0; the first one added returns index 0.
    mItems->entries.emplace_back(text != nullptr ? text : "", 0);
    Refresh();
    return GetCount() - 1;
}

int CComboBox::GetCount() const
{
    return mItems->getNumberOfElements();
}

int CComboBox::SetItemData(int index, DWORD_PTR data)
{
    if (index < 0 || index >= GetCount())
        return CB_ERR;
    mItems->entries[static_cast<std::size_t>(index)].second = data;
    return 0;
}

DWORD_PTR CComboBox::GetItemData(int index) const
{
    // A caller that stores the same value as CB_ERR cannot tell it from a bad index by the result
    // alone.
    if (index < 0 || index >= GetCount())
        return static_cast<DWORD_PTR>(CB_ERR);
    return mItems->entries[static_cast<std::size_t>(index)].second;
}

int CComboBox::SetCurSel(int index)
{
    // -1 is accepted and clears the selection, yet still returns CB_ERR, as the Windows combo box
    // does. With three rows, 0 to 2 select and 3 leaves the selection alone.
    if (index < -1 || index >= GetCount())
        return CB_ERR;
    mListBox->setSelected(index);
    return index < 0 ? CB_ERR : index;
}

int CComboBox::GetCurSel() const
{
    const int selected = mListBox->getSelected();
    return selected >= 0 && selected < GetCount() ? selected : CB_ERR;
}

void CComboBox::ResetContent()
{
    mItems->entries.clear();
    // Cleared before Refresh, which would otherwise save the old row and try to restore it in an
    // empty list.
    mListBox->setSelected(-1);
    Refresh();
}

std::string CComboBox::GetItemText(int index) const
{
    return mItems->getElementAt(index);
}

gcn::DropDown* CComboBox::GetWidget()
{
    // The combo box keeps ownership, so a container holding this widget must not delete it.
    return mDropDown.get();
}

gcn::ListBox* CComboBox::GetListWidget()
{
    return mListBox.get();
}

void CComboBox::SetFont(gcn::Font* font)
{
    // The drop-down keeps its font to itself; its list and scroll bars are told apart.
    mDropDown->setFont(font);
    mListBox->setFont(font);
    mScrollArea->setFont(font);
    // Row height comes from the font, so the list is measured again after the font changes.
    mListBox->adjustSize();
}

// ---------------------------------------------------------------------------------------------
// CSkinDialogEx

namespace {

// The dialog's widget: the skin, then the controls below the title bar.
class SkinPanel : public gcn::Container, public gcn::ActionListener {
public:
    // DrawSkin fills the entire panel, so the container needs no background of its own.
    SkinPanel(CSkinDialogEx& dialog) : mDialog(dialog) { setOpaque(false); }

    void draw(gcn::Graphics* graphics) override
    {
        // The skin is painted first because it covers the full area, controls included.
        mDialog.DrawSkin(graphics);
        drawChildren(graphics);
    }

    gcn::Rectangle getChildrenArea() override
    {
        // Control positions in the template count from this area's corner. A 302 x 225 panel
        // leaves 300 x 200 at (1, 24), inside the borders and below the title bar.
        return gcn::Rectangle(kBorder, kTitleHeight, getWidth() - 2 * kBorder, getHeight() - kTitleHeight - kBorder);
    }

    void action(const gcn::ActionEvent& event) override
    {
        // Build and BindButton register the panel as listener of the dialog's buttons. The
        // handlers are called through the dialog, and ids other than IDOK and IDCANCEL do nothing
        // here.
        const auto* button = dynamic_cast<const CSkinButton*>(event.getSource());
        if (button == nullptr)
            return;
        if (button->GetDlgCtrlID() == IDOK)
            mDialog.OnOK();
        else if (button->GetDlgCtrlID() == IDCANCEL)
            mDialog.OnCancel();
    }

private:
    CSkinDialogEx& mDialog;
};

}  // namespace

// The state behind a dialog: its template, widgets, fonts and result. Build creates the widgets
// once, and closing merely detaches the panel, so control values survive until the dialog is
// opened again. Members are destroyed in reverse order: the controls go before the fonts they draw
// with, and both before the panel.
struct CSkinDialogEx::Impl {
    explicit Impl(const platform::DialogTemplate& resource) : resource(resource) {}

    // A reference, not a copy: the template must outlive the dialog.
    const platform::DialogTemplate& resource;
    CString title;
    bool open = false;
    int result = 0;
    // Declared first, destroyed last: the controls leave it as they go.
    std::unique_ptr<SkinPanel> panel;
    std::unique_ptr<ZRKHgeFont> font;
    std::unique_ptr<ZRKHgeFont> titleFont;
    std::vector<std::unique_ptr<gcn::Widget>> statics;
    std::map<int, std::unique_ptr<gcn::CheckBox>> checkBoxes;
    std::map<int, std::unique_ptr<CComboBox>> comboBoxes;
    std::map<int, std::unique_ptr<CSkinButton>> ownButtons;
    // Holds pointers without owning them. BindButton redirects an entry to the caller's button.
    std::map<int, CSkinButton*> buttons;  // the widget of each button id, own or bound

    const platform::DialogControl* Find(int id) const
    {
        // With duplicate ids the first control in template order is found.
        for (std::size_t i = 0; i < resource.controlCount; ++i)
            if (resource.controls[i].id == id)
                return &resource.controls[i];
        return nullptr;
    }

    // Turns the template into widgets. Fonts and panel are made before the controls, which take
    // pointers to them. In each case the raw pointer is kept before ownership moves into a map or
    // list, so the shared setup at the end of the loop can work on any kind.
    void Build(CSkinDialogEx& dialog)
    {
        font = std::make_unique<ZRKHgeFont>(resource.fontFace, resource.fontSize, 0, 0, 0);
        font->SetColor(kTextColour);
        titleFont = std::make_unique<ZRKHgeFont>(resource.fontFace, resource.fontSize, 1, 0, 0);
        titleFont->SetColor(kTitleTextColour);
        panel = std::make_unique<SkinPanel>(dialog);
        // The template gives the size of the inner area: 300 x 200 becomes 302 x 225 with borders
        // and title bar.
        panel->setSize(resource.width + 2 * kBorder, resource.height + kTitleHeight + kBorder);
        for (std::size_t i = 0; i < resource.controlCount; ++i) {
            const platform::DialogControl& c = resource.controls[i];
            gcn::Widget* widget = nullptr;
            switch (c.kind) {
            case platform::ControlKind::kCheckBox: {
                auto box = std::make_unique<gcn::CheckBox>(c.text);
                widget = box.get();
                checkBoxes[c.id] = std::move(box);
                break;
            }
            case platform::ControlKind::kDropDownList: {
                auto combo = std::make_unique<CComboBox>();
                // The combo box passes the font on to its list and scroll area as well, which
                // setFont on the drop-down alone would not do. That is why the shared step below
                // leaves drop-downs out.
                combo->SetFont(font.get());
                widget = combo->GetWidget();
                comboBoxes[c.id] = std::move(combo);
                break;
            }
            case platform::ControlKind::kPushButton: {
                auto button = std::make_unique<CSkinButton>();
                button->setCaption(c.text);
                button->SetDlgCtrlID(c.id);
                // Clicks reach SkinPanel::action through this registration; BindButton has to
                // repeat it for a replacement.
                button->addActionListener(panel.get());
                widget = button.get();
                buttons[c.id] = button.get();
                ownButtons[c.id] = std::move(button);
                break;
            }
            case platform::ControlKind::kIcon:
                statics.push_back(std::make_unique<IconBox>(c.text));
                widget = statics.back().get();
                break;
            case platform::ControlKind::kLabel:
                statics.push_back(std::make_unique<gcn::Label>(c.text));
                widget = statics.back().get();
                break;
            case platform::ControlKind::kGroupBox:
                statics.push_back(std::make_unique<GroupBox>(c.text));
                widget = statics.back().get();
                break;
            }
            if (c.kind != platform::ControlKind::kDropDownList)
                widget->setFont(font.get());
            widget->setBaseColor(c.kind == platform::ControlKind::kPushButton ? kButtonColour : kFaceColour);
            widget->setBackgroundColor(kListColour);
            widget->setForegroundColor(kTextColour);
            panel->add(widget, c.x, c.y);
            // Set last, so the template's size replaces any size the widget took from its text or
            // font.
            widget->setSize(c.width, c.height);
        }
    }

    // Takes the panel off the screen without destroying it. It may run more than once: an unbuilt
    // panel returns early, and a detached one has neither focus handler nor parent. Modal focus is
    // released while the panel is still in the view, since the handler is reached through it.
    void Teardown()
    {
        if (panel == nullptr)
            return;
        // Out of the view, the panel has no focus handler to ask.
        if (panel->_getFocusHandler() != nullptr && panel->isModalFocused())
            panel->releaseModalFocus();
        if (auto* parent = dynamic_cast<gcn::Container*>(panel->getParent()))
            parent->remove(panel.get());
    }
};

BEGIN_MESSAGE_MAP(CSkinDialogEx, CDialog)
END_MESSAGE_MAP()

CSkinDialogEx::CSkinDialogEx(const platform::DialogTemplate& resource, CWnd*) : mImpl(std::make_unique<Impl>(resource))
{
    if (resource.title != nullptr)
        mImpl->title = resource.title;
}

CSkinDialogEx::~CSkinDialogEx()
{
    // A dialog destroyed while open must leave the view and give up modal focus before its widgets
    // go.
    mImpl->Teardown();
}

// Opens the dialog without waiting for it. It fails when the dialog is already open or there is no
// Host with a view to hold it. The widgets are built at the first call and reused by later ones.
BOOL CSkinDialogEx::Create()
{
    platform::Host* host = platform::Host::Get();
    if (mImpl->open || host == nullptr || host->View() == nullptr)
        return FALSE;
    if (mImpl->panel == nullptr)
        mImpl->Build(*this);
    CZRKGameFrameView* view = host->View();
    view->add(mImpl->panel.get(), (platform::kScreenWidth - mImpl->panel->getWidth()) / 2,
              (platform::kScreenHeight - mImpl->panel->getHeight()) / 2);
    // Modal focus needs the focus handler that the panel gets from the view, so this must follow
    // the add.
    mImpl->panel->requestModalFocus();
    // State is set before OnInitDialog, so an override may call EndDialog there: the dialog then
    // closes and its result is not overwritten.
    mImpl->open = true;
    mImpl->result = 0;
    if (!OnInitDialog()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    return TRUE;
}

// Returns -1 when the dialog could not open, otherwise the result given to EndDialog. If
// OnInitDialog already ended the dialog but returned TRUE, the loop is skipped and that result is
// returned.
INT_PTR CSkinDialogEx::DoModal()
{
    if (!Create())
        return -1;
    platform::Host* host = platform::Host::Get();
    // Each pass runs a complete Host frame, so the game continues beneath the dialog. A button
    // handled inside RunFrame clears open and ends the loop.
    while (mImpl->open && host->RunFrame()) {
    }
    // RunFrame returned false with the dialog still up; it is closed as cancelled.
    if (mImpl->open)
        EndDialog(IDCANCEL);
    return mImpl->result;
}

void CSkinDialogEx::EndDialog(int result)
{
    // The result is stored even when the dialog is closed already, so a later call replaces an
    // earlier result.
    mImpl->result = result;
    if (!mImpl->open)
        return;
    mImpl->open = false;
    mImpl->Teardown();
}

bool CSkinDialogEx::IsOpen() const
{
    return mImpl->open;
}

int CSkinDialogEx::GetResult() const
{
    return mImpl->result;
}

BOOL CSkinDialogEx::OnInitDialog()
{
    // Moves the dialog's values into its controls. An override of DoDataExchange also binds its
    // buttons during this call.
    UpdateData(FALSE);
    return TRUE;
}

void CSkinDialogEx::OnOK()
{
    // The controls are read back before closing, and a FALSE from UpdateData keeps the dialog
    // open.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CSkinDialogEx::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CSkinDialogEx::DoDataExchange(CDataExchange*) {}

// Runs DoDataExchange once in the direction asked for: TRUE from controls to variables, FALSE the
// other way.
BOOL CSkinDialogEx::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CSkinDialogEx::SetWindowText(LPCSTR text)
{
    // DrawSkin reads the title at each draw, so the change shows in the next frame.
    mImpl->title = text;
}

CString CSkinDialogEx::GetWindowText() const
{
    return mImpl->title;
}

void CSkinDialogEx::CheckDlgButton(int id, UINT check)
{
    auto it = mImpl->checkBoxes.find(id);
    // Any value other than BST_CHECKED clears the box, and an unknown id is ignored.
    if (it != mImpl->checkBoxes.end())
        it->second->setSelected(check == BST_CHECKED);
}

UINT CSkinDialogEx::IsDlgButtonChecked(int id) const
{
    auto it = mImpl->checkBoxes.find(id);
    // An id without a check box reads as unchecked, and so does each id before the first Create.
    return it != mImpl->checkBoxes.end() && it->second->isSelected() ? BST_CHECKED : BST_UNCHECKED;
}

CComboBox* CSkinDialogEx::GetComboBox(int id)
{
    auto it = mImpl->comboBoxes.find(id);
    // The dialog owns the combo box. The result is null for an unknown id or before the controls
    // are built.
    return it != mImpl->comboBoxes.end() ? it->second.get() : nullptr;
}

// Puts the caller's button in the place of the one built from the template, copying its id,
// caption, font, colours and position. The caller keeps ownership of the new button. FALSE means
// the dialog has no button with that id, or is not built yet.
BOOL CSkinDialogEx::BindButton(int id, CSkinButton& button)
{
    auto it = mImpl->buttons.find(id);
    if (it == mImpl->buttons.end())
        return FALSE;
    CSkinButton* current = it->second;
    // DDX_Control comes here on each data exchange, so binding the same button again must change
    // nothing.
    if (current == &button)
        return TRUE;
    button.SetDlgCtrlID(id);
    button.setCaption(current->getCaption());
    button.setFont(current->getFont());
    button.setBaseColor(current->getBaseColor());
    button.setForegroundColor(current->getForegroundColor());
    button.addActionListener(mImpl->panel.get());
    // Copied by value, because the old button may be destroyed below.
    const gcn::Rectangle place = current->getDimension();
    mImpl->panel->remove(current);
    mImpl->panel->add(&button, place.x, place.y);
    button.setSize(place.width, place.height);
    it->second = &button;
    // This deletes the template's button, so it has to come after the last use of current and
    // after its removal from the panel. When an earlier binding already replaced it, nothing is
    // erased.
    mImpl->ownButtons.erase(id);
    return TRUE;
}

gcn::Widget* CSkinDialogEx::GetWidget()
{
    // Null until the first Create; after closing it is still the same panel, outside the view.
    return mImpl->panel.get();
}

// Computes the place from the template rather than the widget, so it works for all kinds of
// control. The outputs are written only on success. With the panel at (249, 187), a control at
// (10, 20) gives x = 249 + 1 + 10 = 260 and y = 187 + 24 + 20 = 231.
bool CSkinDialogEx::GetControlScreenRect(int id, int& x, int& y, int& width, int& height) const
{
    const platform::DialogControl* control = mImpl->Find(id);
    if (control == nullptr || mImpl->panel == nullptr)
        return false;
    int px = 0, py = 0;
    mImpl->panel->getAbsolutePosition(px, py);
    x = px + kBorder + control->x;
    y = py + kTitleHeight + control->y;
    width = control->width;
    height = control->height;
    return true;
}

// Paints the dialog's background in panel coordinates. The order matters: the title bar goes over
// the face, and the frame comes last so that neither fill covers its edge.
void CSkinDialogEx::DrawSkin(gcn::Graphics* graphics)
{
    SkinPanel* panel = mImpl->panel.get();
    if (panel == nullptr)
        return;
    const int w = panel->getWidth();
    const int h = panel->getHeight();
    graphics->setColor(kFaceColour);
    graphics->fillRectangle(gcn::Rectangle(0, 0, w, h));
    graphics->setColor(kTitleColour);
    graphics->fillRectangle(gcn::Rectangle(0, 0, w, kTitleHeight));
    graphics->setColor(kFrameColour);
    graphics->drawRectangle(gcn::Rectangle(0, 0, w, h));
    graphics->setFont(mImpl->titleFont.get());
    // Centres the title in its bar: a font 14 high starts at (24 - 14) / 2 = 5.
    graphics->drawText(mImpl->title.str(), 8, (kTitleHeight - mImpl->titleFont->getHeight()) / 2);
}

// Binds in both directions of the exchange, so the first one, normally from OnInitDialog, attaches
// the button and later ones leave it as it is.
void DDX_Control(CDataExchange* pDX, int id, CSkinButton& button)
{
    if (pDX != nullptr && pDX->m_pDlgWnd != nullptr)
        pDX->m_pDlgWnd->BindButton(id, button);
}
