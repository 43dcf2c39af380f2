// Dialogs: a frame window over a dialog template, run modally with OK
// (command 1) and Cancel (command 2), whose controls (found by tag) are
// bound to variables of the dialog object by dialog items.
//
//     class CDlgExample : public LFrameDialog {
//         bool OnInitDialog() override
//         {
//             LFrameDialog::OnInitDialog();   // binds the items
//             ...                             // then fills the other controls
//             return true;
//         }
//         void DoDataExchange(LFrameDlgDataXchg*) override { BindInt(this, 1003, &mLevelMeter); }
//         void OnOK() override
//         {
//             GetDataExchange()->Exchange(true);   // controls -> variables
//             LFrameDialog::OnOK();
//         }
//     };
//     CDlgExample dialog(139, nullptr);
//     if (dialog.DoModal() == IDOK) ...
#pragma once

#include <cstdint>

#include "host/core/LObjAnchor.h"
#include "host/core/LVariString.h"
#include "host/draw/LGeometry.h"
#include "host/ui/window/LFrameWnd.h"
#include "host/ui/window/LShellDialogs.h"  // IDOK, IDCANCEL

class LDialogItem;
class LFrameDialog;
class LImageData;

// The items of a dialog, in binding order; the dialog owns and deletes them.
class LFrameDlgDataXchg {
public:
    explicit LFrameDlgDataXchg(LWindow* window) : mWindow(window) {}
    virtual ~LFrameDlgDataXchg();
    LFrameDlgDataXchg(const LFrameDlgDataXchg&) = delete;
    LFrameDlgDataXchg& operator=(const LFrameDlgDataXchg&) = delete;

    // The dialog window's control with that tag, or null.
    virtual void* GetControl(int tag);
    // Every item, in binding order: controls -> variables (true) or the reverse.
    void Exchange(bool controlToData);
    void AddItem(LDialogItem* item) { mItems.AddTail(item); }
    LObjAnchor<LDialogItem>& Items() { return mItems; }
    // The dialog window's toolkit window (null while it is not open).
    MyCocoaWindow* GetDialogWindow() const { return mWindow ? mWindow->GetNSWindow() : nullptr; }

private:
    LWindow* mWindow;
    LObjAnchor<LDialogItem> mItems;
};

class LFrameDialog : public LFrameWnd, public LFrameDlgDataXchg {
public:
    LFrameDialog(int32_t templateId, LWindow* parent);
    ~LFrameDialog() override;

    // Creates the window; when OnInitDialog agrees, shows it and runs a modal
    // loop until the dialog ends.  Answers the dialog's result (2 when it was
    // closed with its close button), or 0 when OnInitDialog refused or the
    // window could not be made; a template file that can't be used is named
    // in an alert, and the dialog does not open.
    int DoModal();
    // Without its template's window a dialog does not open.
    bool NeedsTemplateWindow() const override { return true; }
    // Binds the items (DoDataExchange), then true.  Subclasses call it first.
    virtual bool OnInitDialog();
    virtual LFrameDlgDataXchg* GetDataExchange() { return this; }
    // Subclasses bind their items here.
    virtual void DoDataExchange(LFrameDlgDataXchg* exchange) { (void)exchange; }
    void* GetControl(int tag) override { return LFrameDlgDataXchg::GetControl(tag); }
    // EndDialog (1) / (2); map entries of commands 1 and 2.
    virtual void OnOK();
    virtual void OnCancel();

    // The close button ends a modal run with the current result.
    bool QueryClose() override;
    // A dialog has no pane tree.
    LPaneRoot* CreateRootPane(const LRect&) override { return nullptr; }

    // Ends the modal run with `code` and closes the window (a dialog that
    // does not run modally is asked to close).
    void EndDialog(int code);
    bool IsModal() const { return mModal != 0; }
    int GetResult() const { return mResult; }
    // The innermost dialog that runs modally now (its DoModal has not ended
    // and neither has the dialog); null for none.
    static LFrameDialog* GetModalDialog();

    DECLARE_MESSAGE_MAP();

protected:
    int32_t mResult = -1;
    uint8_t mModal = 0;

private:
    LFrameDialog* mOuterModal = nullptr;  // the DoModal this one runs inside
    static LFrameDialog* sInnerModal;
};

// ---- dialog items ------------------------------------------------------------------------------

class LDialogItem : public LObjLinker<LDialogItem> {
public:
    LDialogItem() = default;
    ~LDialogItem() override;

    // Removes a control the item made from its window; releases the control.
    virtual void Detach();
    // Takes the dialog's control with the tag when it is of the item's kind
    // (else the item stays without control); false without control.
    virtual bool Attach(LFrameDlgDataXchg* exchange, int tag);
    virtual void DataToControl() {}
    virtual void ControlToData() {}

    void* GetControl() const { return mControl; }
    // Enables or disables the control.
    void Enable(bool enabled);

protected:
    // Whether a control of this kind (os::ControlKind) fits the item.
    virtual bool Accepts(int kind) const;
    // Holds a control the item made itself.
    void AdoptCreated(void* control);

    void* mControl = nullptr;
    uint8_t mCreated = 0;
};

class LDialogItemButton : public LDialogItem {
public:
    // Shown or hidden.
    void Show(bool visible);
};

class LDialogItemInt : public LDialogItem {
public:
    explicit LDialogItemInt(int32_t* variable) : mVariable(variable) {}
    void DataToControl() override;
    void ControlToData() override;

protected:
    int32_t* mVariable;
};

// A group of choices (cells with tags): the variable holds the chosen cell's tag.
class LDialogItemRadio : public LDialogItemInt {
public:
    using LDialogItemInt::LDialogItemInt;
    // A tag that no cell has leaves the choice as it is.
    void DataToControl() override;
    // The chosen cell's tag, -1 when none is chosen.
    void ControlToData() override;

protected:
    bool Accepts(int kind) const override;
};

// A text or a picture.
class LDialogItemStatic : public LDialogItem {
public:
    void SetText(const char* text);
    void GetText(LVariString& out) const;
    // The image's picture, or none for null.
    void SetImage(LImageData* image);
    void Redraw();
    // Makes a plain, non-editable text in the dialog's content at a place
    // (top-down pixels); the item removes it when it detaches.
    bool Create(LFrameDialog* dialog, const char* text, uint32_t style, const LRect& rect);

protected:
    bool Accepts(int kind) const override;
};

// A popup of titled items, each with a tag.
class LDialogItemComboBox : public LDialogItem {
public:
    // The new item's index.
    int AddItem(const char* text);
    void RemoveItem(int index);
    void Select(int index);
    int GetCount() const;
    int GetSelected() const;
    void SetItemTag(int index, int tag);
    int GetItemTag(int index) const;
    void GetItemTitle(int index, LVariString& out) const;
    // Selects and answers the first item from `first` on with this title; -1
    // (selection unchanged) when there is none.
    int SelectByTitle(int first, const char* text);
    bool Create(LFrameDialog* dialog, uint32_t style, const LRect& rect);

protected:
    bool Accepts(int kind) const override;
};

class LDialogItemSlider : public LDialogItem {
public:
    // Attaching sets the slider to 0.
    bool Attach(LFrameDlgDataXchg* exchange, int tag) override;
    void SetValue(double value);
    void SetRange(double minimum, double maximum);

protected:
    bool Accepts(int kind) const override;
};

class LDialogItemSliderValue : public LDialogItemSlider {
public:
    explicit LDialogItemSliderValue(int32_t* variable) : mVariable(variable) {}
    void DataToControl() override;
    // The slider's value, truncated.
    void ControlToData() override;

private:
    int32_t* mVariable;
};

class LDialogItemProgress : public LDialogItem {
public:
    // Attaching sets the bar to 0 and indeterminate.
    bool Attach(LFrameDlgDataXchg* exchange, int tag) override;
    void SetValue(double value);
    // Also makes the bar determinate.
    void SetRange(double minimum, double maximum);

protected:
    bool Accepts(int kind) const override;
};

// Binding: a new item appended to the dialog's items, attached to the tag
// and set from the variable at once.
LDialogItemInt* BindInt(LFrameDialog* dialog, int tag, int32_t* variable);
LDialogItemRadio* BindRadio(LFrameDialog* dialog, int tag, int32_t* variable);
LDialogItemSliderValue* BindSliderValue(LFrameDialog* dialog, int tag, int32_t* variable);
// Sets the text of the control with the tag.
void SetControlText(LFrameDialog* dialog, int tag, const char* text);
