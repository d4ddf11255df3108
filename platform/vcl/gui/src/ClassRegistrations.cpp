// The property tables of the library's classes, as form files name their properties, and the
// identifiers of their enumerations, sets and colours.
#include "vcl/gui/vcl_gui.h"

using vcl_detail::ToInteger;
using vcl_detail::ToText;

namespace {

// Fills the registry that turns the text of a form file into calls on library objects. Enumeration
// names are registered first, then a table for each class that links a property or event name to a
// setter, a conversion lambda or an event member, or marks it as ignored. Class tables name their
// parent class, so shared entries stand once, at the highest class that has them. ReadCollection
// uses the finished tables to build collection items, and the setters of Bands and Panels call it
// in turn. RegisterLibraryClasses runs all the steps and has to be called before a form is read.
void RegisterEnums() {
    // C++ keeps no enumerator names at run time, so each pair spells the name beside its value. An
    // enumerator added to the type needs a pair here too, or its name cannot be matched.
    RegisterEnum<TAlign>({{"alNone", alNone}, {"alTop", alTop}, {"alBottom", alBottom}, {"alLeft", alLeft},
                          {"alRight", alRight}, {"alClient", alClient}});
    RegisterEnum<TAlignment>({{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}});
    // The element type is registered here, while the Font.Style setter below asks for the set type
    // TFontStyles.
    RegisterEnum<TFontStyle>({{"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline},
                              {"fsStrikeOut", fsStrikeOut}});
    RegisterEnum<TFormBorderStyle>({{"bsNone", bsNone}, {"bsSingle", bsSingle}, {"bsSizeable", bsSizeable},
                                    {"bsDialog", bsDialog}, {"bsToolWindow", bsToolWindow}, {"bsSizeToolWin", bsSizeToolWin}});
    RegisterEnum<TBorderIcon>({{"biSystemMenu", biSystemMenu}, {"biMinimize", biMinimize}, {"biMaximize", biMaximize},
                               {"biHelp", biHelp}});
    // The prefix does not tell the types apart: fsNormal belongs here and fsBold to TFontStyle,
    // and bs names occur in four of the enumerations. The template argument decides which table a
    // name goes into, so check it when copying a line.
    RegisterEnum<TFormStyle>({{"fsNormal", fsNormal}, {"fsMDIChild", fsMDIChild}, {"fsMDIForm", fsMDIForm},
                              {"fsStayOnTop", fsStayOnTop}});
    RegisterEnum<TPosition>({{"poDesigned", poDesigned}, {"poDefault", poDefault}, {"poDefaultPosOnly", poDefaultPosOnly},
                             {"poDefaultSizeOnly", poDefaultSizeOnly}, {"poScreenCenter", poScreenCenter},
                             {"poDesktopCenter", poDesktopCenter}, {"poMainFormCenter", poMainFormCenter},
                             {"poOwnerFormCenter", poOwnerFormCenter}});
    RegisterEnum<TWindowState>({{"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}});
    RegisterEnum<TBevelCut>({{"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}});
    RegisterEnum<TScrollStyle>({{"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical},
                                {"ssBoth", ssBoth}});
    RegisterEnum<TEditCharCase>({{"ecNormal", ecNormal}, {"ecUpperCase", ecUpperCase}, {"ecLowerCase", ecLowerCase}});
    RegisterEnum<TComboBoxStyle>({{"csDropDown", csDropDown}, {"csSimple", csSimple}, {"csDropDownList", csDropDownList},
                                  {"csOwnerDrawFixed", csOwnerDrawFixed}, {"csOwnerDrawVariable", csOwnerDrawVariable}});
    RegisterEnum<TCheckBoxState>({{"cbUnchecked", cbUnchecked}, {"cbChecked", cbChecked}, {"cbGrayed", cbGrayed}});
    RegisterEnum<TBitBtnKind>({{"bkCustom", bkCustom}, {"bkOK", bkOK}, {"bkCancel", bkCancel}, {"bkHelp", bkHelp},
                               {"bkYes", bkYes}, {"bkNo", bkNo}, {"bkClose", bkClose}, {"bkAbort", bkAbort},
                               {"bkRetry", bkRetry}, {"bkIgnore", bkIgnore}, {"bkAll", bkAll}});
    RegisterEnum<TButtonLayout>({{"blGlyphLeft", blGlyphLeft}, {"blGlyphRight", blGlyphRight},
                                 {"blGlyphTop", blGlyphTop}, {"blGlyphBottom", blGlyphBottom}});
    RegisterEnum<TToolButtonStyle>({{"tbsButton", tbsButton}, {"tbsCheck", tbsCheck}, {"tbsDropDown", tbsDropDown},
                                    {"tbsSeparator", tbsSeparator}, {"tbsDivider", tbsDivider}});
    RegisterEnum<TUDOrientation>({{"udHorizontal", udHorizontal}, {"udVertical", udVertical}});
    RegisterEnum<TUDAlignButton>({{"udLeft", udLeft}, {"udRight", udRight}});
    RegisterEnum<TStatusPanelStyle>({{"psText", psText}, {"psOwnerDraw", psOwnerDraw}});
    RegisterEnum<TBevelShape>({{"bsBox", bsBox}, {"bsFrame", bsFrame}, {"bsTopLine", bsTopLine},
                               {"bsBottomLine", bsBottomLine}, {"bsLeftLine", bsLeftLine}, {"bsRightLine", bsRightLine},
                               {"bsSpacer", bsSpacer}});
    RegisterEnum<TBevelStyle>({{"bsLowered", bsLowered}, {"bsRaised", bsRaised}});
    RegisterEnum<TPenStyle>({{"psSolid", psSolid}, {"psDash", psDash}, {"psDot", psDot}, {"psDashDot", psDashDot},
                             {"psDashDotDot", psDashDotDot}, {"psClear", psClear}, {"psInsideFrame", psInsideFrame}});
    RegisterEnum<TBrushStyle>({{"bsSolid", bsSolid}, {"bsClear", bsClear}, {"bsHorizontal", bsHorizontal},
                               {"bsVertical", bsVertical}, {"bsFDiagonal", bsFDiagonal}, {"bsBDiagonal", bsBDiagonal},
                               {"bsCross", bsCross}, {"bsDiagCross", bsDiagCross}});
    RegisterEnum<TDisplayOption>({{"doColumnTitles", doColumnTitles}, {"doAutoColResize", doAutoColResize},
                                  {"doKeyColFixed", doKeyColFixed}});
    RegisterEnum<TKeyOption>({{"keyEdit", keyEdit}, {"keyAdd", keyAdd}, {"keyDelete", keyDelete}, {"keyUnique", keyUnique}});
    RegisterEnum<TGridOption>({{"goFixedVertLine", goFixedVertLine}, {"goFixedHorzLine", goFixedHorzLine},
                               {"goVertLine", goVertLine}, {"goHorzLine", goHorzLine}, {"goRangeSelect", goRangeSelect},
                               {"goDrawFocusSelected", goDrawFocusSelected}, {"goRowSizing", goRowSizing},
                               {"goColSizing", goColSizing}, {"goRowMoving", goRowMoving}, {"goColMoving", goColMoving},
                               {"goEditing", goEditing}, {"goTabs", goTabs}, {"goRowSelect", goRowSelect},
                               {"goAlwaysShowEditor", goAlwaysShowEditor}, {"goThumbTracking", goThumbTracking}});
    RegisterEnum<TOpenOption>({{"ofReadOnly", ofReadOnly}, {"ofOverwritePrompt", ofOverwritePrompt},
                               {"ofHideReadOnly", ofHideReadOnly}, {"ofNoChangeDir", ofNoChangeDir},
                               {"ofShowHelp", ofShowHelp}, {"ofNoValidate", ofNoValidate},
                               {"ofAllowMultiSelect", ofAllowMultiSelect}, {"ofExtensionDifferent", ofExtensionDifferent},
                               {"ofPathMustExist", ofPathMustExist}, {"ofFileMustExist", ofFileMustExist},
                               {"ofCreatePrompt", ofCreatePrompt}, {"ofShareAware", ofShareAware},
                               {"ofNoReadOnlyReturn", ofNoReadOnlyReturn}, {"ofNoTestFileCreate", ofNoTestFileCreate},
                               {"ofNoNetworkButton", ofNoNetworkButton}, {"ofNoLongNames", ofNoLongNames},
                               {"ofOldStyleDialog", ofOldStyleDialog}, {"ofNoDereferenceLinks", ofNoDereferenceLinks},
                               {"ofEnableIncludeNotify", ofEnableIncludeNotify}, {"ofEnableSizing", ofEnableSizing}});
    std::vector<std::pair<AnsiString, int>> colors = {
        {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive}, {"clNavy", clNavy},
        {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray}, {"clSilver", clSilver}, {"clRed", clRed},
        {"clLime", clLime}, {"clYellow", clYellow}, {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua},
        {"clWhite", clWhite}, {"clNone", clNone}, {"clDefault", clDefault}, {"clScrollBar", clScrollBar},
        {"clBackground", clBackground}, {"clActiveCaption", clActiveCaption}, {"clInactiveCaption", clInactiveCaption},
        {"clMenu", clMenu}, {"clWindow", clWindow}, {"clWindowFrame", clWindowFrame}, {"clMenuText", clMenuText},
        {"clWindowText", clWindowText}, {"clCaptionText", clCaptionText}, {"clActiveBorder", clActiveBorder},
        {"clInactiveBorder", clInactiveBorder}, {"clAppWorkSpace", clAppWorkSpace}, {"clHighlight", clHighlight},
        {"clHighlightText", clHighlightText}, {"clBtnFace", clBtnFace}, {"clBtnShadow", clBtnShadow},
        {"clGrayText", clGrayText}, {"clBtnText", clBtnText}, {"clInactiveCaptionText", clInactiveCaptionText},
        {"clBtnHighlight", clBtnHighlight}, {"cl3DDkShadow", cl3DDkShadow}, {"cl3DLight", cl3DLight},
        {"clInfoText", clInfoText}, {"clInfoBk", clInfoBk}};
    // The colour names are registered under TColor in the same way as an enumeration, with their
    // values held as int. The list is moved from, so colors must not be read after this call.
    RegisterEnum<TColor>(std::move(colors));
}

// Identifier values of integer properties: cursors, character sets, modal results.
int IntOrIdent(const TFormValue& v, const std::vector<std::pair<const char*, int>>& names) {
    // A number is taken as it stands and is not looked up, so a value that has no name in the
    // table is accepted too: a Cursor of 5 gives 5.
    if (v.kind == TFormValue::Integer) return static_cast<int>(v.integer);
    if (v.kind == TFormValue::Ident) {
        for (const auto& [name, value] : names) {
            // SameText ignores case, so CRARROW finds crArrow. The first match wins, which makes a
            // second entry with the same name unreachable.
            if (SameText(v.text, name)) return value;
        }
        // An identifier missing from the table ends the read with its text in the message; there
        // is no fallback to a default value.
        throw Exception("unknown value " + v.text);
    }
    // Strings, lists and other kinds end here. No return follows, so the function relies on
    // BadValue leaving by an exception.
    vcl_detail::BadValue("an integer", v);
}

// The setters read this table when a property value is applied, not when they are registered. Like
// the two tables below, it is filled during static initialisation, so forms must not be read from
// the initialisers of other globals.
const std::vector<std::pair<const char*, int>> kCursors = {
    {"crDefault", crDefault}, {"crNone", crNone}, {"crArrow", crArrow}, {"crCross", crCross}, {"crIBeam", crIBeam},
    {"crSizeNESW", crSizeNESW}, {"crSizeNS", crSizeNS}, {"crSizeNWSE", crSizeNWSE}, {"crSizeWE", crSizeWE},
    {"crUpArrow", crUpArrow}, {"crHourGlass", crHourGlass}, {"crNo", crNo}, {"crHandPoint", crHandPoint}};
// The values are the Windows character set codes written as numbers. A name outside the list, such
// as GREEK_CHARSET, raises the unknown value exception, while its code 161 given as an integer
// passes.
const std::vector<std::pair<const char*, int>> kCharsets = {
    {"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2}, {"SHIFTJIS_CHARSET", 128},
    {"HANGEUL_CHARSET", 129}, {"GB2312_CHARSET", 134}, {"CHINESEBIG5_CHARSET", 136}, {"OEM_CHARSET", 255}};
// Shared by the ModalResult entries of TCustomForm and TButton, so a name added here works for
// both.
const std::vector<std::pair<const char*, int>> kModalResults = {
    {"mrNone", mrNone}, {"mrOk", mrOk}, {"mrCancel", mrCancel}, {"mrAbort", mrAbort}, {"mrRetry", mrRetry},
    {"mrIgnore", mrIgnore}, {"mrYes", mrYes}, {"mrNo", mrNo}, {"mrAll", mrAll}};

// Called first in the setters that read v.bytes, so that none of them looks at the bytes of a
// value of another kind. It returns normally only for binary data and otherwise counts on BadValue
// to throw.
void Binary(const TFormValue& v) {
    if (v.kind != TFormValue::Binary) vcl_detail::BadValue("binary data", v);
}

// Registers the classes the other tables build on. Each parent stands above its children, from
// TComponent through TControl to TWinControl; keep that order when a class is added. An entry
// placed here reaches many classes, so put a property at the lowest class that covers all its
// users.
void RegisterBase() {
    RegisterClassInfo<TComponent>("TComponent", "")
        .Prop("Tag", &TComponent::SetTag)
        .Ignore("Left")  // where the designer shows a non-visual component
        .Ignore("Top")
        .Ignore("DesignSize");

    // Caption and Text are two names for one setter, so a form that gives both ends up with the
    // one applied last. Properties with a setter of their own are bound by member pointer; those
    // that belong to the Font or Constraints object, or need a name table, go through a lambda.
    RegisterClassInfo<TControl>("TControl", "TComponent")
        .Prop("Left", &TControl::SetLeft)
        .Prop("Top", &TControl::SetTop)
        .Prop("Width", &TControl::SetWidth)
        .Prop("Height", &TControl::SetHeight)
        .Prop("ClientWidth", &TControl::SetClientWidth)
        .Prop("ClientHeight", &TControl::SetClientHeight)
        .Prop("Align", &TControl::SetAlign)
        .Prop("Visible", &TControl::SetVisible)
        .Prop("Enabled", &TControl::SetEnabled)
        .Prop("Caption", &TControl::SetText)
        .Prop("Text", &TControl::SetText)
        .Prop("Hint", &TControl::SetHint)
        .Prop("ShowHint", &TControl::SetShowHint)
        .Prop("ParentShowHint", &TControl::SetParentShowHint)
        .Prop("Color", &TControl::SetColor)
        .Prop("ParentColor", &TControl::SetParentColor)
        .Prop("ParentFont", &TControl::SetParentFont)
        .Prop("PopupMenu", &TControl::SetPopupMenu)
        .Custom("Cursor", [](TControl& c, const TFormValue& v, TPropertyContext&) { c.SetCursor(IntOrIdent(v, kCursors)); })
        .Custom("Font.Name", [](TControl& c, const TFormValue& v, TPropertyContext&) { c.Font->SetName(ToText(v)); })
        .Custom("Font.Height", [](TControl& c, const TFormValue& v, TPropertyContext&) {
            // Font is an object of its own, so no member pointer of TControl fits and the lambda
            // steps through c.Font. The dotted name is one plain string in the table, not a path
            // that gets resolved.
            c.Font->SetHeight(static_cast<int>(ToInteger(v)));
        })
        .Custom("Font.Size", [](TControl& c, const TFormValue& v, TPropertyContext&) {
            c.Font->SetSize(static_cast<int>(ToInteger(v)));
        })
        .Custom("Font.Color", [](TControl& c, const TFormValue& v, TPropertyContext&) {
            // Colour names are in none of the three tables above, so ToColor converts this value
            // instead of IntOrIdent.
            c.Font->SetColor(vcl_detail::ToColor(v));
        })
        .Custom("Font.Style", [](TControl& c, const TFormValue& v, TPropertyContext&) {
            // The set is handed over in one call: a value of fsBold and fsItalic together arrives
            // as a single TFontStyles, not as two styles set one after the other.
            c.Font->SetStyle(vcl_detail::Convert<TFontStyles>(v));
        })
        .Custom("Font.Charset", [](TControl& c, const TFormValue& v, TPropertyContext&) {
            // Both spellings lead to the same number: DEFAULT_CHARSET is found in kCharsets and
            // gives 1, and the integer 1 passes straight through.
            c.Font->SetCharset(IntOrIdent(v, kCharsets));
        })
        .Custom("Constraints.MinWidth", [](TControl& c, const TFormValue& v, TPropertyContext&) {
            // No class is registered for the Constraints object, so each of its four limits needs
            // an entry of its own under the full dotted name.
            c.Constraints->MinWidth = static_cast<int>(ToInteger(v));
        })
        .Custom("Constraints.MinHeight", [](TControl& c, const TFormValue& v, TPropertyContext&) {
            c.Constraints->MinHeight = static_cast<int>(ToInteger(v));
        })
        .Custom("Constraints.MaxWidth", [](TControl& c, const TFormValue& v, TPropertyContext&) {
            c.Constraints->MaxWidth = static_cast<int>(ToInteger(v));
        })
        .Custom("Constraints.MaxHeight", [](TControl& c, const TFormValue& v, TPropertyContext&) {
            c.Constraints->MaxHeight = static_cast<int>(ToInteger(v));
        })
        .Event("OnClick", &TControl::OnClick)
        .Event("OnDblClick", &TControl::OnDblClick)
        .Event("OnMouseDown", &TControl::OnMouseDown)
        .Event("OnMouseUp", &TControl::OnMouseUp)
        .Event("OnMouseMove", &TControl::OnMouseMove)
        .Event("OnResize", &TControl::OnResize)
        .Event("OnMouseEnter", &TControl::OnMouseEnter)
        .Event("OnMouseLeave", &TControl::OnMouseLeave)
        // Known to the class library, without effect here.
        .Ignore("Anchors")
        .Ignore("BiDiMode")
        .Ignore("ParentBiDiMode")
        .Ignore("Ctl3D")
        .Ignore("ParentCtl3D")
        .Ignore("DragCursor")
        .Ignore("DragKind")
        .Ignore("DragMode")
        .Ignore("HelpContext")
        .Ignore("ImeMode")
        .Ignore("ImeName");

    // Focus, tab order and keyboard events start at this level. Classes below TGraphicControl,
    // such as TLabel and TImage, branch off at TControl and so do not get these entries.
    RegisterClassInfo<TWinControl>("TWinControl", "TControl")
        .Prop("TabOrder", &TWinControl::SetTabOrder)
        .Prop("TabStop", &TWinControl::SetTabStop)
        .Event("OnEnter", &TWinControl::OnEnter)
        .Event("OnExit", &TWinControl::OnExit)
        .Event("OnKeyDown", &TWinControl::OnKeyDown)
        .Event("OnKeyPress", &TWinControl::OnKeyPress)
        .Event("OnKeyUp", &TWinControl::OnKeyUp);
    // This class and the next add no properties, but they are named as parents further down:
    // TLabel, TBevel, TImage and TToolButton refer to this one, TPanel to the next.
    RegisterClassInfo<TGraphicControl>("TGraphicControl", "TControl");
    RegisterClassInfo<TCustomControl>("TCustomControl", "TWinControl");
}

// Registers the two kinds of top-level object a form file can describe. TCustomForm sits below
// TWinControl and takes over the control properties. TDataModule sits directly below TComponent
// and has to list for itself what its files contain.
void RegisterForms() {
    RegisterClassInfo<TCustomForm>("TCustomForm", "TWinControl")
        .Prop("KeyPreview", &TCustomForm::SetKeyPreview)
        .Prop("Position", &TCustomForm::SetPosition)
        .Prop("BorderStyle", &TCustomForm::SetBorderStyle)
        .Prop("BorderIcons", &TCustomForm::SetBorderIcons)
        .Prop("FormStyle", &TCustomForm::SetFormStyle)
        .Prop("WindowState", &TCustomForm::SetWindowState)
        .Prop("Menu", &TCustomForm::SetMenu)
        .Prop("ActiveControl", &TCustomForm::SetActiveControl)
        .Custom("ModalResult", [](TCustomForm& f, const TFormValue& v, TPropertyContext&) {
            // Takes either form: mrOk is looked up in kModalResults, and a plain integer is used
            // as it is.
            f.SetModalResult(IntOrIdent(v, kModalResults));
        })
        .Custom("Icon.Data", [](TCustomForm& f, const TFormValue& v, TPropertyContext&) {
            // The kind is checked before the next line reads the bytes.
            Binary(v);
            // An empty block leaves the icon as it was. The data is passed from its first byte,
            // without the four-byte step that Glyph.Data needs.
            if (!v.bytes.empty()) f.Icon->LoadFromMemory(v.bytes.data(), v.bytes.size());
        })
        .Event("OnCreate", &TCustomForm::OnCreate)
        .Event("OnDestroy", &TCustomForm::OnDestroy)
        .Event("OnShow", &TCustomForm::OnShow)
        .Event("OnHide", &TCustomForm::OnHide)
        .Event("OnClose", &TCustomForm::OnClose)
        .Event("OnCloseQuery", &TCustomForm::OnCloseQuery)
        .Event("OnActivate", &TCustomForm::OnActivate)
        .Event("OnDeactivate", &TCustomForm::OnDeactivate)
        .Ignore("OldCreateOrder")
        .Ignore("PixelsPerInch")
        .Ignore("TextHeight")
        .Ignore("Scaled")
        .Ignore("AutoScroll")
        .Ignore("DefaultMonitor")
        .Ignore("HorzScrollBar.Visible")
        .Ignore("VertScrollBar.Visible");
    // Has no entries of its own; what a form accepts comes from TCustomForm and the classes above
    // it.
    RegisterClassInfo<TForm>("TForm", "TCustomForm");
    // A data module is no TControl, so Width and Height would be unknown names if they were not
    // listed as ignored; Left and Top are already ignored at TComponent. OldCreateOrder appears
    // again because the entry of TCustomForm lies on another branch.
    RegisterClassInfo<TDataModule>("TDataModule", "TComponent")
        .Event("OnCreate", &TDataModule::OnCreate)
        .Event("OnDestroy", &TDataModule::OnDestroy)
        .Ignore("OldCreateOrder")
        .Ignore("Height")
        .Ignore("Width")
        .Ignore("HorizontalOffset")
        .Ignore("VerticalOffset");
}

// Registers labels, edits, combo boxes and the button family. Shared bases come before the classes
// that name them: TCustomEdit before TEdit and TMemo, TButtonControl before the buttons, and
// TButton before TBitBtn.
void RegisterStandard() {
    // RegisterComponentClass is used in these functions for the concrete components a form is made
    // of. Bases, forms, data modules and collection items go through RegisterClassInfo.
    RegisterComponentClass<TLabel>("TLabel", "TGraphicControl")
        .Prop("AutoSize", &TLabel::SetAutoSize)
        .Prop("WordWrap", &TLabel::SetWordWrap)
        .Prop("Alignment", &TLabel::SetAlignment)
        .Prop("Transparent", &TLabel::SetTransparent)
        .Prop("FocusControl", &TLabel::SetFocusControl)
        .Prop("ShowAccelChar", &TLabel::SetShowAccelChar)
        .Ignore("Layout");
    // Holds what TEdit and TMemo have in common. AutoSelect is assigned directly instead of
    // through a setter pointer, so its lambda has to call ToBool itself.
    RegisterClassInfo<TCustomEdit>("TCustomEdit", "TWinControl")
        .Prop("MaxLength", &TCustomEdit::SetMaxLength)
        .Prop("ReadOnly", &TCustomEdit::SetReadOnly)
        .Prop("CharCase", &TCustomEdit::SetCharCase)
        .Custom("AutoSelect", [](TCustomEdit& e, const TFormValue& v, TPropertyContext&) { e.AutoSelect = vcl_detail::ToBool(v); })
        .Event("OnChange", &TCustomEdit::OnChange)
        .Ignore("BorderStyle")
        .Ignore("AutoSize")
        .Ignore("HideSelection");
    // Only PasswordChar is particular to TEdit; MaxLength, ReadOnly, CharCase and OnChange come
    // from TCustomEdit.
    RegisterComponentClass<TEdit>("TEdit", "TCustomEdit").Prop("PasswordChar", &TEdit::SetPasswordChar);
    // WantReturns and WantTabs are assigned directly, while ScrollBars and WordWrap go through
    // setters. Lines.Strings hands the whole value to ToStrings, which fills the memo's own Lines
    // object.
    RegisterComponentClass<TMemo>("TMemo", "TCustomEdit")
        .Custom("Lines.Strings", [](TMemo& m, const TFormValue& v, TPropertyContext&) { vcl_detail::ToStrings(v, m.Lines); })
        .Prop("ScrollBars", &TMemo::SetScrollBars)
        .Prop("WordWrap", &TMemo::SetWordWrap)
        .Custom("WantReturns", [](TMemo& m, const TFormValue& v, TPropertyContext&) { m.WantReturns = vcl_detail::ToBool(v); })
        .Custom("WantTabs", [](TMemo& m, const TFormValue& v, TPropertyContext&) { m.WantTabs = vcl_detail::ToBool(v); })
        .Ignore("Alignment");
    // The parent is TWinControl and not TCustomEdit, so MaxLength, CharCase and OnChange are
    // listed again with the members of TComboBox. A change to these entries in TCustomEdit does
    // not carry over to here.
    RegisterComponentClass<TComboBox>("TComboBox", "TWinControl")
        .Custom("Items.Strings", [](TComboBox& c, const TFormValue& v, TPropertyContext&) { vcl_detail::ToStrings(v, c.Items); })
        .Prop("ItemIndex", &TComboBox::SetItemIndex)
        .Prop("Style", &TComboBox::SetStyle)
        .Prop("DropDownCount", &TComboBox::SetDropDownCount)
        .Prop("MaxLength", &TComboBox::SetMaxLength)
        .Prop("Sorted", &TComboBox::SetSorted)
        .Prop("CharCase", &TComboBox::SetCharCase)
        .Prop("AutoComplete", &TComboBox::SetAutoComplete)
        .Event("OnChange", &TComboBox::OnChange)
        .Event("OnSelect", &TComboBox::OnSelect)
        .Event("OnDropDown", &TComboBox::OnDropDown)
        .Event("OnCloseUp", &TComboBox::OnCloseUp)
        .Ignore("ItemHeight")
        .Ignore("AutoDropDown");
    // WordWrap is ignored here once for the button, check box and radio button classes below.
    // TLabel and TMemo have working entries of the same name.
    RegisterClassInfo<TButtonControl>("TButtonControl", "TWinControl").Ignore("WordWrap");
    RegisterComponentClass<TButton>("TButton", "TButtonControl")
        .Prop("Default", &TButton::SetDefault)
        .Prop("Cancel", &TButton::SetCancel)
        .Custom("ModalResult", [](TButton& b, const TFormValue& v, TPropertyContext&) {
            // Uses the same table as the form's ModalResult, so a button and its form accept the
            // same names.
            b.SetModalResult(IntOrIdent(v, kModalResults));
        });
    // Default, Cancel and ModalResult come from TButton; only what concerns the kind, the glyph
    // and its placing is added.
    RegisterComponentClass<TBitBtn>("TBitBtn", "TButton")
        .Prop("Kind", &TBitBtn::SetKind)
        .Prop("Spacing", &TBitBtn::SetSpacing)
        .Prop("Margin", &TBitBtn::SetMargin)
        .Prop("Layout", &TBitBtn::SetLayout)
        .Prop("NumGlyphs", &TBitBtn::SetNumGlyphs)
        .Custom("Glyph.Data", [](TBitBtn& b, const TFormValue& v, TPropertyContext&) {
            // After this check, a block of 4 bytes or fewer is skipped, as it holds no picture.
            // That test also keeps the unsigned size() - 4 from wrapping round. A block of 1082
            // bytes passes 1078 bytes, starting at offset 4; the stored length itself is not read.
            Binary(v);
            // A 32-bit length, then the bitmap file, as the class library stores bitmaps.
            if (v.bytes.size() > 4) b.Glyph->LoadFromMemory(v.bytes.data() + 4, v.bytes.size() - 4);
        });
    // Checked and State work on the same field, so their order matters: State = cbGrayed followed
    // by Checked = False leaves cbUnchecked. While csLoading is set, neither of them raises Click.
    RegisterComponentClass<TCheckBox>("TCheckBox", "TButtonControl")
        .Prop("Checked", &TCheckBox::SetChecked)
        .Prop("State", &TCheckBox::SetState)
        .Prop("AllowGrayed", &TCheckBox::SetAllowGrayed)
        .Prop("Alignment", &TCheckBox::SetAlignment);
    // Setting Checked to true clears the other radio buttons of the same parent. If a form sets it
    // on two siblings, the one applied last stays checked. Without a parent the value is stored
    // and no sibling is touched.
    RegisterComponentClass<TRadioButton>("TRadioButton", "TButtonControl")
        .Prop("Checked", &TRadioButton::SetChecked)
        .Prop("Alignment", &TRadioButton::SetAlignment);
    // Needs no entries of its own, since its title is the Caption of TControl.
    RegisterComponentClass<TGroupBox>("TGroupBox", "TWinControl");
}

// Registers panels, bevels, images, radio groups and the timer. Their parents differ: TPanel
// builds on TCustomControl, TBevel and TImage on TGraphicControl, TRadioGroup on TWinControl and
// TTimer on TComponent, and this decides which shared entries each of them has.
void RegisterExtra() {
    // BorderStyle is ignored here as well as in TCustomEdit, because an ignored name covers only
    // the class that lists it and the classes below.
    RegisterComponentClass<TPanel>("TPanel", "TCustomControl")
        .Prop("BevelOuter", &TPanel::SetBevelOuter)
        .Prop("BevelInner", &TPanel::SetBevelInner)
        .Prop("BevelWidth", &TPanel::SetBevelWidth)
        .Prop("BorderWidth", &TPanel::SetBorderWidth)
        .Prop("Alignment", &TPanel::SetAlignment)
        .Ignore("BorderStyle")
        .Ignore("FullRepaint")
        .Ignore("UseDockManager")
        .Ignore("Locked");
    RegisterComponentClass<TBevel>("TBevel", "TGraphicControl").Prop("Shape", &TBevel::SetShape).Prop("Style", &TBevel::SetStyle);
    RegisterComponentClass<TImage>("TImage", "TGraphicControl")
        .Prop("Stretch", &TImage::SetStretch)
        .Prop("Center", &TImage::SetCenter)
        .Prop("Proportional", &TImage::SetProportional)
        .Prop("Transparent", &TImage::SetTransparent)
        .Prop("AutoSize", &TImage::SetAutoSize)
        .Custom("Picture.Data", [](TImage& i, const TFormValue& v, TPropertyContext&) {
            // Only the kind is checked here.
            Binary(v);
            // The block goes over whole, without the test for empty data or the four-byte step of
            // the other picture setters. Making sense of its layout, and of an empty block, is
            // left to LoadFromFormData.
            i.Picture->LoadFromFormData(v.bytes);
        })
        .Ignore("IncrementalDisplay");
    RegisterComponentClass<TRadioGroup>("TRadioGroup", "TWinControl")
        .Custom("Items.Strings", [](TRadioGroup& g, const TFormValue& v, TPropertyContext&) { vcl_detail::ToStrings(v, g.Items); })
        .Prop("ItemIndex", &TRadioGroup::SetItemIndex)
        .Prop("Columns", &TRadioGroup::SetColumns);
    // The timer is no TControl, so Enabled needs an entry with the timer's own setter. Left and
    // Top, which tell where the designer shows it, are ignored through TComponent.
    RegisterComponentClass<TTimer>("TTimer", "TComponent")
        .Prop("Interval", &TTimer::SetInterval)
        .Prop("Enabled", &TTimer::SetEnabled)
        .Event("OnTimer", &TTimer::OnTimer);
}

// Registers tool bars, cool bars, status bars, progress bars, up-down controls and the value list
// editor. TCoolBand and TStatusPanel are collection items. Each stands just before the bar that
// holds it, and ReadCollection needs their tables when the bar's items are read.
void RegisterCommon() {
    // AutoSize, Wrapable and Indent are assigned directly and so convert their values in lambdas;
    // the other active entries call setters.
    RegisterComponentClass<TToolBar>("TToolBar", "TWinControl")
        .Prop("Images", &TToolBar::SetImages)
        .Prop("ShowCaptions", &TToolBar::SetShowCaptions)
        .Prop("ButtonWidth", &TToolBar::SetButtonWidth)
        .Prop("ButtonHeight", &TToolBar::SetButtonHeight)
        .Prop("Flat", &TToolBar::SetFlat)
        .Custom("AutoSize", [](TToolBar& t, const TFormValue& v, TPropertyContext&) { t.AutoSize = vcl_detail::ToBool(v); })
        .Custom("Wrapable", [](TToolBar& t, const TFormValue& v, TPropertyContext&) { t.Wrapable = vcl_detail::ToBool(v); })
        .Custom("Indent", [](TToolBar& t, const TFormValue& v, TPropertyContext&) { t.Indent = static_cast<int>(ToInteger(v)); })
        .Ignore("EdgeBorders")
        .Ignore("EdgeInner")
        .Ignore("EdgeOuter")
        .Ignore("Transparent")
        .Ignore("List")
        .Ignore("DisabledImages")
        .Ignore("HotImages");
    // The same name can work on one class and be ignored on another: AutoSize acts on TToolBar but
    // has no effect on a button in it.
    RegisterComponentClass<TToolButton>("TToolButton", "TGraphicControl")
        .Prop("ImageIndex", &TToolButton::SetImageIndex)
        .Prop("Style", &TToolButton::SetStyle)
        .Prop("Down", &TToolButton::SetDown)
        .Prop("Grouped", &TToolButton::SetGrouped)
        .Ignore("Wrap")
        .Ignore("AutoSize")
        .Ignore("Marked")
        .Ignore("Indeterminate");
    // A band is made by AddItem as a collection item and is not a control. That is why Width,
    // Text, Visible and Color are listed here although TControl has entries for some of the same
    // names. Without this table ReadCollection would refuse the bands as items of an unknown
    // class.
    RegisterClassInfo<TCoolBand>("TCoolBand", "")
        .Prop("Control", &TCoolBand::SetControl)
        .Prop("MinHeight", &TCoolBand::SetMinHeight)
        .Prop("Width", &TCoolBand::SetWidth)
        .Prop("Break", &TCoolBand::SetBreak)
        .Prop("Text", &TCoolBand::SetText)
        .Custom("ImageIndex", [](TCoolBand& b, const TFormValue& v, TPropertyContext&) { b.ImageIndex = static_cast<int>(ToInteger(v)); })
        .Ignore("MinWidth")
        .Ignore("FixedSize")
        .Ignore("HorizontalOnly")
        .Ignore("Visible")
        .Ignore("ParentColor")
        .Ignore("Color");
    RegisterComponentClass<TCoolBar>("TCoolBar", "TWinControl")
        .Prop("AutoSize", &TCoolBar::SetAutoSize)
        .Custom("Bands", [](TCoolBar& c, const TFormValue& v, TPropertyContext& ctx) {
            // Replaces the bands the bar already has. The context is passed on because the setters
            // of each band need one as well; Bands and Panels are the only lambdas here that use
            // it.
            ReadCollection(*c.Bands, v, ctx);
        })
        .Ignore("EdgeBorders")
        .Ignore("EdgeInner")
        .Ignore("EdgeOuter")
        .Ignore("BandBorderStyle")
        .Ignore("FixedSize")
        .Ignore("FixedOrder")
        .Ignore("Vertical");
    // Like TCoolBand, this is looked up from the item object itself. A property that form files
    // give for a panel has to be listed here, since ReadCollection throws on an unknown name.
    RegisterClassInfo<TStatusPanel>("TStatusPanel", "")
        .Prop("Text", &TStatusPanel::SetText)
        .Prop("Width", &TStatusPanel::SetWidth)
        .Prop("Alignment", &TStatusPanel::SetAlignment)
        .Prop("Bevel", &TStatusPanel::SetBevel)
        .Prop("Style", &TStatusPanel::SetStyle);
    // Panels follows the same path as Bands: ReadCollection empties the collection, then adds one
    // panel for each entry of the value.
    RegisterComponentClass<TStatusBar>("TStatusBar", "TWinControl")
        .Prop("SimplePanel", &TStatusBar::SetSimplePanel)
        .Prop("SimpleText", &TStatusBar::SetSimpleText)
        .Prop("SizeGrip", &TStatusBar::SetSizeGrip)
        .Custom("Panels", [](TStatusBar& s, const TFormValue& v, TPropertyContext& ctx) { ReadCollection(*s.Panels, v, ctx); })
        .Ignore("UseSystemFont");
    // Position is a number here and in TUpDown, but one of the po names on a form. The tables
    // belong to their classes, so the shared name causes no clash.
    RegisterComponentClass<TProgressBar>("TProgressBar", "TWinControl")
        .Prop("Min", &TProgressBar::SetMin)
        .Prop("Max", &TProgressBar::SetMax)
        .Prop("Position", &TProgressBar::SetPosition)
        .Prop("Step", &TProgressBar::SetStep)
        .Prop("Smooth", &TProgressBar::SetSmooth)
        .Ignore("Orientation");
    // OnClick is listed again although TControl has it, which binds the name to &TUpDown::OnClick
    // for this class.
    RegisterComponentClass<TUpDown>("TUpDown", "TWinControl")
        .Prop("Min", &TUpDown::SetMin)
        .Prop("Max", &TUpDown::SetMax)
        .Prop("Position", &TUpDown::SetPosition)
        .Prop("Increment", &TUpDown::SetIncrement)
        .Prop("Associate", &TUpDown::SetAssociate)
        .Prop("Orientation", &TUpDown::SetOrientation)
        .Prop("Wrap", &TUpDown::SetWrap)
        .Custom("ArrowKeys", [](TUpDown& u, const TFormValue& v, TPropertyContext&) { u.ArrowKeys = vcl_detail::ToBool(v); })
        .Custom("Thousands", [](TUpDown& u, const TFormValue& v, TPropertyContext&) { u.Thousands = vcl_detail::ToBool(v); })
        .Custom("AlignButton", [](TUpDown& u, const TFormValue& v, TPropertyContext&) {
            // With no setter to take the type from, the lambda names it for Convert. The names
            // udLeft and udRight are those given in RegisterEnums.
            u.AlignButton = vcl_detail::Convert<TUDAlignButton>(v);
        })
        .Event("OnClick", &TUpDown::OnClick)
        .Event("OnChanging", &TUpDown::OnChanging)
        .Event("OnChangingEx", &TUpDown::OnChangingEx);
    // In Strings.Strings the first word is the editor's property and the second the lines inside
    // it, as in Lines.Strings of a memo. The event entries are bound to the editor's own members.
    RegisterComponentClass<TValueListEditor>("TValueListEditor", "TWinControl")
        .Custom("Strings.Strings", [](TValueListEditor& e, const TFormValue& v, TPropertyContext&) {
            vcl_detail::ToStrings(v, e.Strings);
        })
        .Custom("TitleCaptions.Strings", [](TValueListEditor& e, const TFormValue& v, TPropertyContext&) {
            vcl_detail::ToStrings(v, e.TitleCaptions);
        })
        .Custom("ColWidths", [](TValueListEditor& e, const TFormValue& v, TPropertyContext&) {
            // The kind is checked before items is read, so a single number is refused; it has to
            // be a list, even for one width.
            if (v.kind != TFormValue::List) vcl_detail::BadValue("a list of widths", v);
            // Sets columns 0 and 1 and ignores what follows: a list of 100, 150 and 80 gives
            // widths of 100 and 150. With one entry only column 0 changes, and an empty list
            // changes nothing.
            for (std::size_t i = 0; i < v.items.size() && i < 2; ++i) {
                e.SetColWidth(static_cast<int>(i), static_cast<int>(ToInteger(v.items[i])));
            }
        })
        .Custom("DefaultColWidth", [](TValueListEditor& e, const TFormValue& v, TPropertyContext&) {
            // Writes column 0 alone, the same width that the first entry of ColWidths sets, so the
            // later of the two stands.
            e.SetColWidth(0, static_cast<int>(ToInteger(v)));
        })
        .Prop("DisplayOptions", &TValueListEditor::SetDisplayOptions)
        .Prop("Options", &TValueListEditor::SetOptions)
        .Prop("KeyOptions", &TValueListEditor::SetKeyOptions)
        .Prop("DefaultRowHeight", &TValueListEditor::SetDefaultRowHeight)
        .Event("OnSetEditText", &TValueListEditor::OnSetEditText)
        .Event("OnGetEditText", &TValueListEditor::OnGetEditText)
        .Event("OnValidate", &TValueListEditor::OnValidate)
        .Event("OnSelectCell", &TValueListEditor::OnSelectCell)
        .Event("OnStringsChange", &TValueListEditor::OnStringsChange)
        .Ignore("FixedCols")
        .Ignore("ScrollBars");
}

// Registers image lists, menus, menu items and file dialogs. They all descend from TComponent
// without passing through TControl, so even common names such as Caption, Enabled and Visible need
// entries of their own.
void RegisterComponents() {
    RegisterComponentClass<TImageList>("TImageList", "TComponent")
        .Prop("Width", &TImageList::SetWidth)
        .Prop("Height", &TImageList::SetHeight)
        .Custom("Masked", [](TImageList& l, const TFormValue& v, TPropertyContext&) { l.Masked = vcl_detail::ToBool(v); })
        .Custom("BkColor", [](TImageList& l, const TFormValue& v, TPropertyContext&) { l.BkColor = vcl_detail::ToColor(v); })
        .Custom("Bitmap", [](TImageList& l, const TFormValue& v, TPropertyContext&) {
            Binary(v);
            // The block is passed from its first byte, unlike Bitmap.Data of a menu item. Empty
            // data leaves the list as it is.
            if (!v.bytes.empty()) l.LoadStrip(v.bytes.data(), v.bytes.size());
        })
        .Ignore("AllocBy")
        .Ignore("DrawingStyle")
        .Ignore("ImageType")
        .Ignore("ShareImages");
    // Holds what the main menu and the popup menu share; Images set on either of them goes through
    // TMenu::SetImages.
    RegisterClassInfo<TMenu>("TMenu", "TComponent").Prop("Images", &TMenu::SetImages).Ignore("AutoHotkeys").Ignore("AutoLineReduction");
    RegisterComponentClass<TMainMenu>("TMainMenu", "TMenu");
    RegisterComponentClass<TPopupMenu>("TPopupMenu", "TMenu").Event("OnPopup", &TPopupMenu::OnPopup).Ignore("AutoPopup");
    // The setters registered for TControl cannot act on a menu item, which is a plain component,
    // so Caption, Hint, Enabled, Visible and OnClick are bound to the members of TMenuItem.
    RegisterComponentClass<TMenuItem>("TMenuItem", "TComponent")
        .Prop("Caption", &TMenuItem::SetCaption)
        .Prop("Checked", &TMenuItem::SetChecked)
        .Prop("Enabled", &TMenuItem::SetEnabled)
        .Prop("Visible", &TMenuItem::SetVisible)
        .Prop("RadioItem", &TMenuItem::SetRadioItem)
        .Prop("AutoCheck", &TMenuItem::SetAutoCheck)
        .Prop("GroupIndex", &TMenuItem::SetGroupIndex)
        .Prop("ShortCut", &TMenuItem::SetShortCut)
        .Prop("Hint", &TMenuItem::SetHint)
        .Prop("ImageIndex", &TMenuItem::SetImageIndex)
        .Event("OnClick", &TMenuItem::OnClick)
        .Custom("Bitmap.Data", [](TMenuItem& m, const TFormValue& v, TPropertyContext&) {
            // Same layout as Glyph.Data of TBitBtn: with 4 bytes or fewer there is no bitmap and
            // the item keeps what it has, otherwise loading starts at offset 4. Keep the two
            // setters in step.
            Binary(v);
            // A 32-bit length, then the bitmap file.
            if (v.bytes.size() > 4) m.Bitmap->LoadFromMemory(v.bytes.data() + 4, v.bytes.size() - 4);
        })
        .Ignore("Break")
        .Ignore("HelpContext");
    RegisterComponentClass<TOpenDialog>("TOpenDialog", "TComponent")
        .Prop("FileName", &TOpenDialog::SetFileName)
        .Prop("Filter", &TOpenDialog::SetFilter)
        .Prop("FilterIndex", &TOpenDialog::SetFilterIndex)
        .Prop("DefaultExt", &TOpenDialog::SetDefaultExt)
        .Prop("InitialDir", &TOpenDialog::SetInitialDir)
        .Prop("Title", &TOpenDialog::SetTitle)
        .Prop("Options", &TOpenDialog::SetOptions);
    // Adds nothing to the parent, so an entry added to TOpenDialog applies to the save dialog too.
    RegisterComponentClass<TSaveDialog>("TSaveDialog", "TOpenDialog");
}

}  // namespace

// Rebuilds a collection from the property lists in a form value. The old items go, then each list
// gets a new item whose properties are set in the order they appear, through the table of the
// item's class. Two lists in the value leave exactly two items, and an empty value leaves none. On
// a failure the exception passes on to the caller, and the items made so far remain, the last one
// perhaps only partly set.
void ReadCollection(TCollection& collection, const TFormValue& value, TPropertyContext& context) {
    // Stands before BeginUpdate and Clear, so a value of the wrong kind leaves the collection
    // untouched and no update open.
    if (value.kind != TFormValue::Collection) vcl_detail::BadValue("a collection", value);
    collection.BeginUpdate();
    // Drops the items already present, so reading the same value twice does not double them.
    collection.Clear();
    try {
        for (const auto& properties : value.collection) {
            // The collection decides the class of the new item. The pointer is only borrowed here
            // and is not deleted, not even when a property fails.
            TCollectionItem* item = collection.AddItem();
            // The value holds property lists without class names, so the table is found from the
            // object itself.
            const TClassInfo* info = TClassRegistry::Instance().ClassOf(item);
            if (!info) throw Exception("collection items of an unknown class");
            for (const TFormValue::Property& p : properties) {
                // A property without effect still needs its Ignore entry, as FixedSize has in
                // TCoolBand; a name with no entry at all gives null here and ends the read.
                const TPropertySetter* setter = info->FindProperty(p.name);
                if (!setter) throw Exception("unknown property " + p.name + " of class " + info->name);
                (*setter)(item, *p.value(), context);
            }
        }
    } catch (...) {
        // Closes the update opened above before the exception leaves; otherwise the collection
        // would stay in its update state.
        collection.EndUpdate();
        // A bare throw passes on the same exception, with its type and message unchanged.
        throw;
    }
    // Kept outside the try block, so an exception thrown by this call cannot lead to a second
    // EndUpdate in the handler.
    collection.EndUpdate();
}

// The order follows the dependencies: names of enumerations first, then the base classes, then the
// classes that name them as parents. TPanel in RegisterExtra, for example, refers to
// TCustomControl from RegisterBase. A new group of classes belongs after the groups that hold its
// parents.
void RegisterLibraryClasses() {
    RegisterEnums();
    RegisterBase();
    RegisterForms();
    RegisterStandard();
    RegisterExtra();
    RegisterCommon();
    RegisterComponents();
}
