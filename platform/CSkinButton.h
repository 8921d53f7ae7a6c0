// CSkinButton: the skin library's push button, a guichan button with a control id.
//
// A dialog binds it to one of its template's buttons (DDX_Control): the button then takes that
// control's id, caption, place and font and is the widget the user clicks. The owner (usually
// the dialog class, as a member) keeps it for the dialog's life; destroying it takes it out of
// the dialog.
#pragma once

#include <guichan/widgets/button.hpp>

class CSkinButton : public gcn::Button {
public:
    CSkinButton();
    ~CSkinButton() override;

    void SetDlgCtrlID(int id) { mId = id; }
    int GetDlgCtrlID() const { return mId; }

    // Inherited from gcn::Button: a flat skinned face with its caption centred.
    void draw(gcn::Graphics* graphics) override;

private:
    int mId = 0;
};
