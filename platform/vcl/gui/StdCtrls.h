#pragma once
// Standard controls: labels, edits, memos, combo boxes, buttons, check boxes, radio buttons,
// group boxes.
#include <memory>

#include "vcl/core/Strings.h"
#include "vcl/gui/Controls.h"

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner);
    bool GetAutoSize() const { return autoSize_; }
    void SetAutoSize(const bool& v);
    bool GetWordWrap() const { return wordWrap_; }
    void SetWordWrap(const bool& v);
    TAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(const TAlignment& v);
    bool GetTransparent() const { return transparent_; }
    void SetTransparent(const bool& v);
    TWinControl* GetFocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* const& v) { focusControl_ = v; }
    bool GetShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(const bool& v);
    void SetText(const AnsiString& v) override;

    VCL_PROPERTY(TLabel, bool, AutoSize);
    VCL_PROPERTY(TLabel, bool, WordWrap);
    VCL_PROPERTY(TLabel, TAlignment, Alignment);
    VCL_PROPERTY(TLabel, bool, Transparent);
    VCL_PROPERTY(TLabel, TWinControl*, FocusControl);
    VCL_PROPERTY(TLabel, bool, ShowAccelChar);

protected:
    void AdjustSize() override;
    void ApplyText() override;
    void ApplyFont() override;
    void ApplyColor() override;
    // The widget may reach below the label's height by what the font's descent needs: the
    // class library's fonts are a little smaller than the installed ones.
    void BoundsChanged() override;

private:
    bool autoSize_ = true;
    bool wordWrap_ = false;
    TAlignment alignment_ = taLeftJustify;
    bool transparent_ = false;
    bool showAccelChar_ = true;
    TWinControl* focusControl_ = nullptr;
};

class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent* AOwner);
    int GetMaxLength() const { return maxLength_; }
    virtual void SetMaxLength(const int& v);
    bool GetReadOnly() const { return readOnly_; }
    virtual void SetReadOnly(const bool& v);
    TEditCharCase GetCharCase() const { return charCase_; }
    virtual void SetCharCase(const TEditCharCase& v);
    bool GetModified() const { return modified_; }
    void SetModified(const bool& v) { modified_ = v; }
    virtual int GetSelStart() const;
    virtual void SetSelStart(const int& v);
    virtual int GetSelLength() const;
    virtual void SetSelLength(const int& v);
    virtual AnsiString GetSelText() const;
    virtual void SetSelText(const AnsiString& v);

    VCL_PROPERTY(TCustomEdit, int, MaxLength);
    VCL_PROPERTY(TCustomEdit, bool, ReadOnly);
    VCL_PROPERTY(TCustomEdit, TEditCharCase, CharCase);
    VCL_PROPERTY(TCustomEdit, bool, Modified);
    VCL_PROPERTY(TCustomEdit, int, SelStart);
    VCL_PROPERTY(TCustomEdit, int, SelLength);
    VCL_PROPERTY(TCustomEdit, AnsiString, SelText);
    bool AutoSelect = true;

    virtual void SelectAll();
    virtual void Clear() { SetText(""); }
    // Raised by the user's typing and by Text set from code (when the text changes).
    TNotifyEvent OnChange;
    virtual void DoChange();

protected:
    void ApplyColor() override;
    int maxLength_ = 0;
    bool readOnly_ = false;
    TEditCharCase charCase_ = ecNormal;
    bool modified_ = false;
};

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* AOwner);
    AnsiString GetText() const override;
    void SetText(const AnsiString& v) override;
    void SetMaxLength(const int& v) override;
    void SetReadOnly(const bool& v) override;
    void SetCharCase(const TEditCharCase& v) override;
    int GetSelStart() const override;
    void SetSelStart(const int& v) override;
    int GetSelLength() const override;
    void SetSelLength(const int& v) override;
    AnsiString GetSelText() const override;
    void SetSelText(const AnsiString& v) override;
    void SelectAll() override;
    char GetPasswordChar() const { return passwordChar_; }
    void SetPasswordChar(const char& v);
    VCL_PROPERTY(TEdit, char, PasswordChar);
    // library side: the user changed the text
    void UserEdited();

protected:
    void ApplyText() override;

private:
    char passwordChar_ = 0;
};

class TMemo : public TCustomEdit {
    std::unique_ptr<TStrings> lines_;

public:
    explicit TMemo(TComponent* AOwner);
    ~TMemo() override;
    ObjectProperty<TStrings> Lines{lines_.get()};
    AnsiString GetText() const override;
    void SetText(const AnsiString& v) override;
    void SetReadOnly(const bool& v) override;
    TScrollStyle GetScrollBars() const { return scrollBars_; }
    void SetScrollBars(const TScrollStyle& v);
    bool GetWordWrap() const { return wordWrap_; }
    void SetWordWrap(const bool& v);
    VCL_PROPERTY(TMemo, TScrollStyle, ScrollBars);
    VCL_PROPERTY(TMemo, bool, WordWrap);
    bool WantReturns = true;
    bool WantTabs = false;
    bool WantsReturn() const override { return WantReturns; }
    void SelectAll() override;

    // library side
    void UserEdited();
    bool Updating() const { return programmatic_; }
    void SetUpdating(bool v) { programmatic_ = v; }

private:
    bool programmatic_ = false;
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
};

class TComboBox : public TWinControl {
    std::unique_ptr<TStrings> items_;

public:
    explicit TComboBox(TComponent* AOwner);
    ~TComboBox() override;
    ObjectProperty<TStrings> Items{items_.get()};

    int GetItemIndex() const;
    void SetItemIndex(const int& v);  // from code: no OnChange
    AnsiString GetText() const override;
    void SetText(const AnsiString& v) override;  // from code: no OnChange
    TComboBoxStyle GetStyle() const { return style_; }
    void SetStyle(const TComboBoxStyle& v);
    int GetDropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(const int& v);
    int GetMaxLength() const { return maxLength_; }
    void SetMaxLength(const int& v);
    bool GetSorted() const { return sorted_; }
    void SetSorted(const bool& v);
    TEditCharCase GetCharCase() const { return charCase_; }
    void SetCharCase(const TEditCharCase& v);
    bool GetDroppedDown() const;
    void SetDroppedDown(const bool& v);
    int GetSelStart() const;
    void SetSelStart(const int& v);
    int GetSelLength() const;
    void SetSelLength(const int& v);
    // Typing completes the text with the first list entry it starts (and selects the rest).
    bool GetAutoComplete() const { return autoComplete_; }
    void SetAutoComplete(const bool& v);

    VCL_PROPERTY(TComboBox, int, ItemIndex);
    VCL_PROPERTY(TComboBox, TComboBoxStyle, Style);
    VCL_PROPERTY(TComboBox, int, DropDownCount);
    VCL_PROPERTY(TComboBox, int, MaxLength);
    VCL_PROPERTY(TComboBox, bool, Sorted);
    VCL_PROPERTY(TComboBox, TEditCharCase, CharCase);
    VCL_PROPERTY(TComboBox, bool, DroppedDown);
    VCL_PROPERTY(TComboBox, int, SelStart);
    VCL_PROPERTY(TComboBox, int, SelLength);
    VCL_PROPERTY(TComboBox, bool, AutoComplete);
    void Clear();
    void SelectAll();
    void Loaded() override;

    // The user's choice from the list: OnClick, then OnSelect (or OnChange when OnSelect is
    // not set). The user's typing: OnChange. Nothing from code.
    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

    // library side
    void ItemsChanged();
    void UserSelected(int index);
    void UserEdited(const AnsiString& text);
    void UserDroppedDown();
    void UserClosedUp();
    bool ClicksOnMouseUp() const override { return false; }

protected:
    void ApplyText() override;

private:
    TComboBoxStyle style_ = csDropDown;
    int dropDownCount_ = 8;
    int maxLength_ = 0;
    bool sorted_ = false;
    TEditCharCase charCase_ = ecNormal;
    bool autoComplete_ = true;
    bool syncing_ = false;
    int loadItemIndex_ = -2;  // ItemIndex read before the items while loading
};

// Buttons, check boxes and radio buttons: OnClick from their own activation (mouse or
// space), not from the mouse-up of TControl.
class TButtonControl : public TWinControl {
public:
    using TWinControl::TWinControl;
    bool ClicksOnMouseUp() const override { return false; }
    bool IsButtonControl() const override { return true; }
    bool WantsArrows() const override { return false; }
    // library side: the user activated the button
    virtual void UserClicked();
};

class TButton : public TButtonControl {
public:
    explicit TButton(TComponent* AOwner);
    bool GetDefault() const { return default_; }
    void SetDefault(const bool& v);
    bool GetCancel() const { return cancel_; }
    void SetCancel(const bool& v) { cancel_ = v; }
    TModalResult GetModalResult() const { return modalResult_; }
    void SetModalResult(const TModalResult& v) { modalResult_ = v; }
    VCL_PROPERTY(TButton, bool, Default);
    VCL_PROPERTY(TButton, bool, Cancel);
    VCL_PROPERTY(TButton, TModalResult, ModalResult);
    // OnClick, then the parent form's ModalResult = ModalResult when that is not mrNone.
    void Click() override;
    void UserClicked() override { Click(); }

protected:
    // For a kind of button that draws itself: its widget, a QPushButton.
    TButton(TComponent* AOwner, QWidget* button);
    void ApplyText() override;
    bool default_ = false;
    bool cancel_ = false;
    TModalResult modalResult_ = mrNone;
};

class TCheckBox : public TButtonControl {
public:
    explicit TCheckBox(TComponent* AOwner);
    bool GetChecked() const { return state_ == cbChecked; }
    void SetChecked(const bool& v);  // raises OnClick when the state changes
    TCheckBoxState GetState() const { return state_; }
    void SetState(const TCheckBoxState& v);
    bool GetAllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(const bool& v);
    TAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(const TAlignment& v);
    VCL_PROPERTY(TCheckBox, bool, Checked);
    VCL_PROPERTY(TCheckBox, TCheckBoxState, State);
    VCL_PROPERTY(TCheckBox, bool, AllowGrayed);
    VCL_PROPERTY(TCheckBox, TAlignment, Alignment);
    void UserClicked() override;  // the next state, then OnClick

protected:
    void ApplyText() override;

private:
    void ShowState();
    TCheckBoxState state_ = cbUnchecked;
    bool allowGrayed_ = false;
    TAlignment alignment_ = taRightJustify;
};

class TRadioButton : public TButtonControl {
public:
    explicit TRadioButton(TComponent* AOwner);
    bool GetChecked() const { return checked_; }
    // Checking raises OnClick and unchecks the radio buttons of the same parent (which raise
    // nothing); unchecking raises nothing.
    void SetChecked(const bool& v);
    TAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(const TAlignment& v);
    VCL_PROPERTY(TRadioButton, bool, Checked);
    VCL_PROPERTY(TRadioButton, TAlignment, Alignment);
    void UserClicked() override;

protected:
    void ApplyText() override;

private:
    void ShowState();
    bool checked_ = false;
    TAlignment alignment_ = taRightJustify;
};

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* AOwner);
    int GetClientHeight() const override;

protected:
    void ApplyText() override;
    TRect AlignRect() const override;
};
