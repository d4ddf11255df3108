#pragma once
// Main menus and menu items: captions with '&' accelerators, check marks (radio items
// exclusive within their GroupIndex), enabled and visible states, short cuts.
#include <memory>
#include <vector>

#include "vcl/gui/Component.h"
#include "vcl/gui/Graphics.h"
#include "vcl/gui/ImgList.h"

class TMenu;
class TCustomForm;
struct TMenuItemPrivate;

class TMenuItem : public TComponent {
    std::unique_ptr<TBitmap> bitmap_ = std::make_unique<TBitmap>();

public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    AnsiString GetCaption() const { return caption_; }
    void SetCaption(const AnsiString& v);  // "-" makes a separator
    bool GetChecked() const { return checked_; }
    void SetChecked(const bool& v);  // a radio item unchecks the others of its group; no OnClick
    bool GetEnabled() const { return enabled_; }
    void SetEnabled(const bool& v);
    bool GetVisible() const { return visible_; }
    void SetVisible(const bool& v);
    bool GetRadioItem() const { return radioItem_; }
    void SetRadioItem(const bool& v);
    bool GetAutoCheck() const { return autoCheck_; }
    void SetAutoCheck(const bool& v) { autoCheck_ = v; }
    int GetGroupIndex() const { return groupIndex_; }
    void SetGroupIndex(const int& v);
    TShortCut GetShortCut() const { return shortCut_; }
    void SetShortCut(const TShortCut& v);
    AnsiString GetHint() const { return hint_; }
    void SetHint(const AnsiString& v) { hint_ = v; }
    int GetImageIndex() const { return imageIndex_; }
    void SetImageIndex(const int& v);
    int GetCount() const { return static_cast<int>(items_.size()); }
    TMenuItem* GetItem(int index) const;
    TMenuItem* GetParent() const { return parent_; }
    int GetMenuIndex() const;
    bool IsLine() const { return caption_ == "-"; }

    VCL_PROPERTY(TMenuItem, AnsiString, Caption);
    VCL_PROPERTY(TMenuItem, bool, Checked);
    VCL_PROPERTY(TMenuItem, bool, Enabled);
    VCL_PROPERTY(TMenuItem, bool, Visible);
    VCL_PROPERTY(TMenuItem, bool, RadioItem);
    VCL_PROPERTY(TMenuItem, bool, AutoCheck);
    VCL_PROPERTY(TMenuItem, int, GroupIndex);
    VCL_PROPERTY(TMenuItem, TShortCut, ShortCut);
    VCL_PROPERTY(TMenuItem, AnsiString, Hint);
    VCL_PROPERTY(TMenuItem, int, ImageIndex);
    VCL_READONLY(TMenuItem, int, Count);
    IndexedReadOnlyProperty<TMenuItem, int, TMenuItem*, &TMenuItem::GetItem> Items{this};
    VCL_READONLY(TMenuItem, TMenuItem*, Parent);
    VCL_READONLY(TMenuItem, int, MenuIndex);
    // The item's picture (shown before its caption).
    ObjectProperty<TBitmap> Bitmap{bitmap_.get()};

    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Delete(int index);    // removes and frees
    void Remove(TMenuItem* item);  // removes, does not free
    void Clear();              // frees every sub item
    int IndexOf(const TMenuItem* item) const;
    TMenuItem* Find(const AnsiString& caption) const;  // by caption without '&'
    // Raises OnClick as the user's choice does (AutoCheck toggles first).
    virtual void Click();
    TNotifyEvent OnClick;

    void SetParentComponent(TComponent* parent) override;
    bool HasParent() const override { return true; }
    // library side
    TMenu* GetMenu() const;
    void Changed();      // state of this item: shown at once
    void TreeChanged();  // items added or removed: the menu bars are rebuilt
    TMenuItemPrivate* Private() const { return d_.get(); }

private:
    std::unique_ptr<TMenuItemPrivate> d_;
    AnsiString caption_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    bool radioItem_ = false;
    bool autoCheck_ = false;
    int groupIndex_ = 0;
    TShortCut shortCut_ = 0;
    AnsiString hint_;
    int imageIndex_ = -1;
    TMenuItem* parent_ = nullptr;
    TMenu* menu_ = nullptr;
    std::vector<TMenuItem*> items_;
    friend class TMenu;
};

class TMenu : public TComponent {
    std::unique_ptr<TMenuItem> items_;

public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;
    // The root item: Menu->Items->Items[0] is the first top-level item.
    ObjectProperty<TMenuItem> Items{items_.get()};
    TImageList* GetImages() const { return images_; }
    void SetImages(TImageList* const& v) { images_ = v; Changed(); }
    VCL_PROPERTY(TMenu, TImageList*, Images);
    // The enabled, visible item with that short cut, or nullptr.
    TMenuItem* FindShortCut(TShortCut shortCut) const;
    bool IsShortCut(TShortCut shortCut);  // clicks the item when there is one
    // library side
    void Changed();
    void RebuildNow();
    std::vector<TCustomForm*> forms;  // forms showing this menu

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TImageList* images_ = nullptr;
    bool rebuildPending_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class TMainMenu : public TMenu {
public:
    using TMenu::TMenu;
};

class TPopupMenu : public TMenu {
public:
    using TMenu::TMenu;
    void Popup(int x, int y);
    TNotifyEvent OnPopup;
};

// A menu caption without its accelerator marks ("E&xit" -> "Exit", "&&" -> "&").
AnsiString StripHotkey(const AnsiString& caption);
