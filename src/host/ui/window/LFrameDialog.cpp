/*
 * Runs dialogs modally and copies values between their controls and int32_t variables. DoModal
 * creates the window, calls OnInitDialog and stays in the toolkit's loop until EndDialog or
 * QueryClose ends it; mResult carries the answer out. Running dialogs form a stack from
 * sInnerModal through mOuterModal. Items find their control by tag and hold a reference to it, so
 * binding has to wait until the window exists.
 */
#include "host/ui/window/LFrameDialog.h"

#include <cstdint>
#include <string>

#include "host/draw/LCGImage.h"
#include "host/draw/LImageData.h"
#include "host/os/os_dialog.h"
#include "host/os/os_view.h"
#include "host/ui/window/LShellDialogs.h"
#include "host/ui/window/LWindowTemplates.h"

using os::ControlKind;

// ---- the exchange --------------------------------------------------------------------------------

LFrameDlgDataXchg::~LFrameDlgDataXchg()
{
    while (LDialogItem* item = mItems.GetTop()) delete item;  // each leaves the list
}

void* LFrameDlgDataXchg::GetControl(int tag)
{
    MyCocoaWindow* window = GetDialogWindow();
    return window ? window->FindViewWithTag(tag) : nullptr;
}

// An item whose control wasn't found stays in the list; the value items test mControl and then
// leave their variable alone.
void LFrameDlgDataXchg::Exchange(bool controlToData)
{
    for (LDialogItem* item = mItems.GetFirst(); item; item = mItems.GetNext()) {
        if (controlToData)
            item->ControlToData();
        else
            item->DataToControl();
    }
}

// ---- the dialog ------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(LFrameDialog, LFrameWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

LFrameDialog::LFrameDialog(int32_t templateId, LWindow* parent)
    : LFrameWnd(nullptr, parent), LFrameDlgDataXchg(this)
{
    mTemplateId = templateId;
}

LFrameDialog::~LFrameDialog() = default;

LFrameDialog* LFrameDialog::sInnerModal = nullptr;

namespace {

// The alert of a dialog whose template file can't be used.
void ShowTemplateFault(int32_t templateId)
{
    const std::string name = WindowTemplateName(int(templateId));
    const MyWindowTemplate::Fault& fault = MyWindowTemplate::LastFault();
    // The last fault may belong to another template, so its path must match this dialog's file;
    // otherwise no alert appears.
    if (name.empty() || fault.path.empty() || fault.path != MyWindowTemplate::TemplatePath(name)) return;
    const std::string text = "This window can't be opened: its template file \"" + name + ".ui\" can't be used.\n\n" +
                             fault.path + "\n(" + fault.why + ")";
    ShowAlert(text.c_str(), 0x10);
}

}  // namespace

// Returns 0 if the window can't be made or OnInitDialog refuses. The dialog object must outlive
// the loop, since its members are used after RunModal returns.
int LFrameDialog::DoModal()
{
    if (!Create(mTemplateId)) {
        ShowTemplateFault(mTemplateId);
        return 0;
    }
    if (!OnInitDialog()) return 0;
    // Preset because QueryClose sets no result, so closing the window counts as cancel. Without a
    // native window the loop is skipped and this value is returned as well.
    mResult = IDCANCEL;
    mModal = 1;
    // If dialog A opens B, B keeps A here and puts it back as the innermost one when its loop
    // ends.
    mOuterModal = sInnerModal;
    sInnerModal = this;
    SetVisible(true);
    if (mNSWindow && mNSWindow->Native()) os::RunModal(mNSWindow->Native()->Widget());
    sInnerModal = mOuterModal;
    mOuterModal = nullptr;
    mModal = 0;
    return mResult;
}

LFrameDialog* LFrameDialog::GetModalDialog()
{
    // A dialog that has ended has mModal 0 while its DoModal is still returning; it is passed over
    // for the next outer one.
    for (LFrameDialog* d = sInnerModal; d; d = d->mOuterModal)
        if (d->mModal) return d;
    return nullptr;
}

// An override that returns false makes DoModal give up before it shows the window.
bool LFrameDialog::OnInitDialog()
{
    DoDataExchange(GetDataExchange());
    return true;
}

void LFrameDialog::OnOK() { EndDialog(IDOK); }

void LFrameDialog::OnCancel() { EndDialog(IDCANCEL); }

bool LFrameDialog::QueryClose()
{
    if (mModal && mNSWindow && mNSWindow->Native()) os::EndModal(mNSWindow->Native()->Widget());
    // A later EndDialog then takes the branch for dialogs that aren't modal.
    mModal = 0;
    return true;
}

void LFrameDialog::EndDialog(int code)
{
    if (mModal) {
        mResult = code;
        // Cleared first, so that a QueryClose reached from the calls below doesn't end the loop a
        // second time. EndModal comes before DestroyCocoaWindow because it needs the window's
        // widget.
        mModal = 0;
        if (mNSWindow && mNSWindow->Native()) os::EndModal(mNSWindow->Native()->Widget());
        DestroyCocoaWindow();
    } else {
        // No DoModal is waiting for an answer here, so `code` is dropped.
        RequestClose();
    }
    mCocoaWindow = nullptr;
}

// ---- items ---------------------------------------------------------------------------------------------

LDialogItem::~LDialogItem() { LDialogItem::Detach(); }

void LDialogItem::Detach()
{
    if (!mControl) return;
    // A control made by the item leaves the window; one from the template stays and just loses a
    // reference. Removal comes before release, while the item's reference still holds the control.
    if (mCreated) os::RemoveControl(mControl);
    os::ReleaseControl(mControl);
    mControl = nullptr;
    mCreated = 0;
}

bool LDialogItem::Accepts(int kind) const
{
    // Every control but a progress bar takes input.
    return kind != int(ControlKind::None) && kind != int(ControlKind::Progress);
}

bool LDialogItem::Attach(LFrameDlgDataXchg* exchange, int tag)
{
    // Detaching first means that a failed Attach leaves the item empty instead of tied to its
    // former control. Accepts is virtual, so the kind test below is the derived item's.
    Detach();
    void* control = exchange ? exchange->GetControl(tag) : nullptr;
    if (!control || !Accepts(int(os::GetControlKind(control)))) return false;
    os::RetainControl(control);
    mControl = control;
    return true;
}

void LDialogItem::AdoptCreated(void* control)
{
    Detach();
    if (!control) return;
    os::RetainControl(control);
    mControl = control;
    // Tells Detach to take the control out of the window.
    mCreated = 1;
}

void LDialogItem::Enable(bool enabled) { os::SetControlEnabled(mControl, enabled); }

void LDialogItemButton::Show(bool visible) { os::SetControlVisible(mControl, visible); }

void LDialogItemInt::DataToControl()
{
    if (mControl && mVariable) os::SetControlInt(mControl, *mVariable);
}

void LDialogItemInt::ControlToData()
{
    if (mControl && mVariable) *mVariable = os::GetControlInt(mControl);
}

bool LDialogItemRadio::Accepts(int kind) const { return kind == int(ControlKind::Radio); }

void LDialogItemRadio::DataToControl()
{
    // The variable holds the number of the chosen cell, not an on/off state.
    if (mControl && mVariable) os::SelectRadioCell(mControl, *mVariable);
}

void LDialogItemRadio::ControlToData()
{
    if (mControl && mVariable) *mVariable = os::GetSelectedRadioCell(mControl);
}

// ---- texts and pictures --------------------------------------------------------------------------

bool LDialogItemStatic::Accepts(int kind) const
{
    return kind == int(ControlKind::Text) || kind == int(ControlKind::Image);
}

void LDialogItemStatic::SetText(const char* text) { os::SetControlText(mControl, text ? text : ""); }

void LDialogItemStatic::GetText(LVariString& out) const { out.SetString(os::GetControlText(mControl).c_str()); }

void LDialogItemStatic::SetImage(LImageData* image)
{
    // A null image, one of another class and one without pixels all end in the branch that passes
    // null and zero sizes.
    auto* pixels = image ? dynamic_cast<LCGImageARGB*>(image->GetImage()) : nullptr;
    if (pixels && pixels->Pixels())
        os::SetImagePixels(mControl, pixels->Pixels(), pixels->IntWidth(), pixels->IntHeight(), int(pixels->RowBytes()));
    else
        os::SetImagePixels(mControl, nullptr, 0, 0, 0);
}

void LDialogItemStatic::Redraw()
{
    // The toolkit redraws a changed control by itself.
}

bool LDialogItemStatic::Create(LFrameDialog* dialog, const char* text, uint32_t, const LRect& rect)
{
    MyCocoaWindow* window = dialog ? dialog->GetNSWindow() : nullptr;
    if (!window || !window->Native()) return false;
    // Calling Create again replaces the earlier control, because AdoptCreated detaches first.
    AdoptCreated(os::CreateTextControl(window->Native(), text ? text : "", rect.left, rect.top, rect.Width(),
                                       rect.Height()));
    return mControl != nullptr;
}

// ---- popups ------------------------------------------------------------------------------------------

bool LDialogItemComboBox::Accepts(int kind) const { return kind == int(ControlKind::Popup); }

int LDialogItemComboBox::AddItem(const char* text) { return os::PopupAddItem(mControl, text ? text : ""); }

void LDialogItemComboBox::RemoveItem(int index) { os::PopupRemoveItem(mControl, index); }

void LDialogItemComboBox::Select(int index) { os::PopupSelect(mControl, index); }

int LDialogItemComboBox::GetCount() const { return os::PopupCount(mControl); }

int LDialogItemComboBox::GetSelected() const { return os::PopupSelected(mControl); }

void LDialogItemComboBox::SetItemTag(int index, int tag) { os::PopupSetItemTag(mControl, index, tag); }

int LDialogItemComboBox::GetItemTag(int index) const { return os::PopupGetItemTag(mControl, index); }

void LDialogItemComboBox::GetItemTitle(int index, LVariString& out) const
{
    out.SetString(os::PopupItemTitle(mControl, index).c_str());
}

// Compares whole titles and takes the first hit at or after `first`: among A, B, A, a search for A
// from 1 selects 2. Without a match the selection stays and -1 is returned. Null text looks for an
// empty title.
int LDialogItemComboBox::SelectByTitle(int first, const char* text)
{
    const std::string wanted = text ? text : "";
    for (int i = first < 0 ? 0 : first, n = GetCount(); i < n; ++i)
        if (os::PopupItemTitle(mControl, i) == wanted) {
            Select(i);
            return i;
        }
    return -1;
}

bool LDialogItemComboBox::Create(LFrameDialog* dialog, uint32_t, const LRect& rect)
{
    MyCocoaWindow* window = dialog ? dialog->GetNSWindow() : nullptr;
    if (!window || !window->Native()) return false;
    AdoptCreated(os::CreatePopupControl(window->Native(), rect.left, rect.top, rect.Width(), rect.Height()));
    return mControl != nullptr;
}

// ---- sliders and progress bars ---------------------------------------------------------------------

bool LDialogItemSlider::Accepts(int kind) const { return kind == int(ControlKind::Slider); }

bool LDialogItemSlider::Attach(LFrameDlgDataXchg* exchange, int tag)
{
    if (!LDialogItem::Attach(exchange, tag)) return false;
    // Bind calls DataToControl after Attach, so a slider with a variable ends up at the variable's
    // value, not at 0.
    os::SetSliderValue(mControl, 0);
    return true;
}

void LDialogItemSlider::SetValue(double value) { os::SetSliderValue(mControl, value); }

void LDialogItemSlider::SetRange(double minimum, double maximum) { os::SetSliderRange(mControl, minimum, maximum); }

void LDialogItemSliderValue::DataToControl()
{
    if (mControl && mVariable) os::SetSliderValue(mControl, *mVariable);
}

void LDialogItemSliderValue::ControlToData()
{
    // The fraction is cut: 7.9 is stored as 7.
    if (mControl && mVariable) *mVariable = int32_t(os::GetSliderValue(mControl));
}

bool LDialogItemProgress::Accepts(int kind) const { return kind == int(ControlKind::Progress); }

bool LDialogItemProgress::Attach(LFrameDlgDataXchg* exchange, int tag)
{
    if (!LDialogItem::Attach(exchange, tag)) return false;
    os::SetProgressValue(mControl, 0);
    os::SetProgressIndeterminate(mControl, true);
    return true;
}

void LDialogItemProgress::SetValue(double value) { os::SetProgressValue(mControl, value); }

void LDialogItemProgress::SetRange(double minimum, double maximum) { os::SetProgressRange(mControl, minimum, maximum); }

// ---- binding ---------------------------------------------------------------------------------------

namespace {

template <class Item>
Item* Bind(LFrameDialog* dialog, int tag, int32_t* variable)
{
    // The dialog's exchange deletes the item, so callers only borrow the returned pointer. A
    // missing tag isn't reported: the item then exists without a control. `variable` must stay
    // valid for as long as values are exchanged.
    auto* item = new Item(variable);
    dialog->AddItem(item);
    item->Attach(dialog, tag);
    item->DataToControl();
    return item;
}

}  // namespace

LDialogItemInt* BindInt(LFrameDialog* dialog, int tag, int32_t* variable)
{
    return Bind<LDialogItemInt>(dialog, tag, variable);
}

LDialogItemRadio* BindRadio(LFrameDialog* dialog, int tag, int32_t* variable)
{
    return Bind<LDialogItemRadio>(dialog, tag, variable);
}

LDialogItemSliderValue* BindSliderValue(LFrameDialog* dialog, int tag, int32_t* variable)
{
    return Bind<LDialogItemSliderValue>(dialog, tag, variable);
}

void SetControlText(LFrameDialog* dialog, int tag, const char* text)
{
    // A short-lived item that isn't added to the dialog: its destructor gives the reference back
    // and the control stays in the window with its new text.
    LDialogItem item;
    if (item.Attach(dialog, tag)) os::SetControlText(item.GetControl(), text ? text : "");
}
