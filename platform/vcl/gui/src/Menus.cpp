// Menus: the items keep the class library's state; a form's menu bar is built from them
// (again, on the next turn of the event loop, after a change of the item tree) and its
// actions follow changes of captions, check marks, enabled and visible states at once.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>

#include "Internal.h"
#include "vcl/core/SysUtils.h"
#include "vcl/gui/Forms.h"
#include "vcl/gui/Menus.h"

// The pointer turns null when Qt deletes the action with its menu, so a later ShowState on the
// item simply returns.
struct TMenuItemPrivate {
    QPointer<QAction> action;
};

AnsiString StripHotkey(const AnsiString& caption) { return vclqt::FromQ(vclqt::PlainCaption(caption)); }

namespace {
QString ActionText(const TMenuItem* item) {
    QString text = vclqt::ToQ(item->GetCaption());
    const AnsiString shortCut = ShortCutToText(item->GetShortCut());
    // Qt shows the text after a tab in the shortcut column. The action gets no shortcut of its
    // own; keys are matched by TMenu::FindShortCut.
    if (!shortCut.IsEmpty()) text += "\t" + vclqt::ToQ(shortCut);
    return text;
}

void ShowState(TMenuItem* item) {
    QAction* action = item->Private()->action;
    if (!action) return;
    if (item->IsLine()) {  // a separator: its "-" is no text to show
        action->setVisible(item->GetVisible());
        return;
    }
    action->setText(ActionText(item));
    // Checkable comes before checked, since Qt ignores setChecked on an action that is not
    // checkable.
    action->setCheckable(item->GetChecked() || item->GetRadioItem() || item->GetAutoCheck());
    action->setChecked(item->GetChecked());
    action->setEnabled(item->GetEnabled());
    action->setVisible(item->GetVisible());
    const TBitmap* bitmap = item->Bitmap;
    action->setIcon(bitmap->GetEmpty() ? QIcon() : vclqt::IconOf(bitmap));
}

void Fill(QWidget* container, TMenuItem* parent);

// Makes the action for one item: a separator, a submenu filled recursively through Fill, or a
// plain action that clicks the item. `container` becomes the Qt parent and so owns what is made.
// The item remembers only the action made last.
QAction* MakeAction(QWidget* container, TMenuItem* item) {
    QAction* action = nullptr;
    if (item->IsLine()) {
        action = new QAction(container);
        action->setSeparator(true);
    } else if (item->GetCount() > 0) {
        auto* menu = new QMenu(vclqt::ToQ(item->GetCaption()), container);
        Fill(menu, item);
        action = menu->menuAction();
    } else {
        action = new QAction(container);
        QObject::connect(action, &QAction::triggered, [item] {
            vclqt::Guarded([item] {
                item->Click();
                ShowState(item);  // Qt toggled a checkable action itself; the item decides
            });
        });
    }
    item->Private()->action = action;
    ShowState(item);
    return action;
}

void Fill(QWidget* container, TMenuItem* parent) {
    for (int i = 0; i < parent->GetCount(); ++i) container->addAction(MakeAction(container, parent->GetItem(i)));
}
}  // namespace

namespace vclqt {
void BuildMenuBar(TMenu* menu, QMenuBar* bar) {
    bar->clear();
    // clear() takes the actions off the bar but does not delete the submenus and actions that are
    // its children. They go by deleteLater, so that one still running a handler outlives it.
    for (QObject* child : bar->children()) {
        if (qobject_cast<QMenu*>(child) || qobject_cast<QAction*>(child)) child->deleteLater();
    }
    Fill(bar, menu->Items);
}

// Opens the first visible, enabled submenu whose title has the mnemonic: key F gives Alt+F, which
// matches "&File". Returns false when no title claims the key.
bool OpenMenuOfAccessKey(QMenuBar* bar, int qtKey) {
    const QKeySequence accessKey(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(qtKey)));
    for (QAction* action : bar->actions()) {
        if (!action->menu() || !action->isVisible() || !action->isEnabled()) continue;
        if (QKeySequence::mnemonic(action->text()) != accessKey) continue;
        bar->setActiveAction(action);
        return true;
    }
    return false;
}
}  // namespace vclqt

// ---- TMenuItem --------------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), d_(std::make_unique<TMenuItemPrivate>()) {
    // A change inside the bitmap refreshes the action's icon through Changed.
    bitmap_->OnChange = [this](TObject*) { Changed(); };
}

// An item owns its children and deletes them from the last. Each child's destructor calls Remove
// on its parent; the check after the delete keeps the loop moving even if a child is still listed.
TMenuItem::~TMenuItem() {
    while (!items_.empty()) {
        TMenuItem* last = items_.back();
        delete last;  // takes itself out of items_
        if (!items_.empty() && items_.back() == last) items_.pop_back();
    }
    if (parent_) parent_->Remove(this);
}

void TMenuItem::SetCaption(const AnsiString& v) {
    const bool wasLine = IsLine();
    caption_ = v;
    // A separator and a normal item need different actions, so going from "-" to "Open" rebuilds
    // the menu, while "Open" to "Close" only updates the existing action.
    if (IsLine() != wasLine) {
        TreeChanged();  // becomes a separator, or stops being one
    } else {
        Changed();
    }
}

void TMenuItem::SetChecked(const bool& v) {
    if (v == checked_) return;
    checked_ = v;
    // Checking a radio item unchecks the checked radio siblings of the same group. Their field is
    // set directly, which keeps this from running again for each of them.
    if (v && radioItem_ && parent_) {
        for (TMenuItem* sibling : parent_->items_) {
            if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_ && sibling->checked_) {
                sibling->checked_ = false;
                ShowState(sibling);
            }
        }
    }
    Changed();
}

void TMenuItem::SetEnabled(const bool& v) {
    enabled_ = v;
    Changed();
}

void TMenuItem::SetVisible(const bool& v) {
    visible_ = v;
    Changed();
}

void TMenuItem::SetRadioItem(const bool& v) {
    radioItem_ = v;
    Changed();
}

void TMenuItem::SetGroupIndex(const int& v) {
    groupIndex_ = v;
    Changed();
}

void TMenuItem::SetShortCut(const TShortCut& v) {
    shortCut_ = v;
    Changed();
}

void TMenuItem::SetImageIndex(const int& v) {
    imageIndex_ = v;
    Changed();
}

TMenuItem* TMenuItem::GetItem(int index) const {
    if (index < 0 || index >= GetCount()) throw Exception(Format("List index out of bounds (%d)", index));
    return items_[index];
}

int TMenuItem::GetMenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::Add(TMenuItem* item) { Insert(GetCount(), item); }

// An item has at most one parent, so it must be removed from its old one first. An index equal to
// the count appends; a null item is ignored.
void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item) return;
    if (item->parent_) throw Exception("Menu inserted twice");
    if (index < 0 || index > GetCount()) throw Exception(Format("List index out of bounds (%d)", index));
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    TreeChanged();
}

// The deleted item's destructor takes it out of items_; GetItem throws for an index out of range.
void TMenuItem::Delete(int index) {
    TMenuItem* item = GetItem(index);
    delete item;
}

// Detaches the item without deleting it. Clearing parent_ lets it be inserted again.
void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    items_.erase(it);
    item->parent_ = nullptr;
    TreeChanged();
}

// The loop ends because each deleted child removes itself from items_.
void TMenuItem::Clear() {
    while (!items_.empty()) delete items_.back();
}

// Searches the direct children only, comparing captions without hotkey marks or letter case, so
// "open" finds "&Open".
TMenuItem* TMenuItem::Find(const AnsiString& caption) const {
    for (TMenuItem* item : items_) {
        if (SameText(StripHotkey(item->caption_), StripHotkey(caption))) return item;
    }
    return nullptr;
}

void TMenuItem::Click() {
    if (!enabled_) return;
    // The check mark changes before OnClick, so the handler sees the new state.
    if (autoCheck_) SetChecked(!checked_);
    if (OnClick) OnClick(this);
}

void TMenuItem::SetParentComponent(TComponent* parent) {
    if (auto* item = dynamic_cast<TMenuItem*>(parent)) {
        item->Add(this);
    } else if (auto* menu = dynamic_cast<TMenu*>(parent)) {
        menu->Items->Add(this);
    } else {
        throw Exception("Menu item " + GetName() + " lies outside a menu");
    }
}

// Climbs to the root item, the only one whose menu_ is set (by TMenu's constructor). A tree not
// attached to a menu gives null, and TreeChanged then does nothing.
TMenu* TMenuItem::GetMenu() const {
    const TMenuItem* item = this;
    while (item->parent_) item = item->parent_;
    return item->menu_;
}

void TMenuItem::Changed() { ShowState(this); }

void TMenuItem::TreeChanged() {
    if (TMenu* menu = GetMenu()) menu->Changed();
}

// ---- TMenu ----------------------------------------------------------------------------------

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), items_(std::make_unique<TMenuItem>(nullptr)) {
    items_->menu_ = this;
}

TMenu::~TMenu() {
    // Loops over a copy, as SetMenu may change `forms` while the loop runs.
    for (TCustomForm* form : std::vector<TCustomForm*>(forms)) {
        if (form->GetMenu() == this) form->SetMenu(nullptr);
    }
    *alive_ = false;
}

// Searches the tree with an explicit stack. A disabled or hidden item is passed over with
// everything under it, an item with children is never the match, and shortcut 0 stands for none.
TMenuItem* TMenu::FindShortCut(TShortCut shortCut) const {
    if (shortCut == 0) return nullptr;
    std::vector<const TMenuItem*> stack{items_.get()};
    while (!stack.empty()) {
        const TMenuItem* item = stack.back();
        stack.pop_back();
        for (int i = item->GetCount() - 1; i >= 0; --i) {
            TMenuItem* child = item->GetItem(i);
            if (!child->GetEnabled() || !child->GetVisible()) continue;
            if (child->GetShortCut() == shortCut && child->GetCount() == 0) return child;
            stack.push_back(child);
        }
    }
    return nullptr;
}

// More than a test: a matching item is clicked at once, and true means the key was used.
bool TMenu::IsShortCut(TShortCut shortCut) {
    TMenuItem* item = FindShortCut(shortCut);
    if (!item) return false;
    item->Click();
    return true;
}

void TMenu::Changed() {
    // Rebuilt on the next turn: a change from inside a menu's own handler must not delete the
    // menu that is running it.
    if (rebuildPending_) return;
    // The flag joins many changes into one rebuild: ten inserts in one handler start a single
    // timer.
    rebuildPending_ = true;
    vclqt::EnsureApplication();
    // The timer may fire after this menu is gone. The lambda holds its own share of the flag,
    // which the destructor sets to false, and checks it before using `this`.
    std::shared_ptr<bool> alive = alive_;
    QTimer::singleShot(0, qApp, [this, alive] {
        if (!*alive) return;
        RebuildNow();
    });
}

void TMenu::RebuildNow() {
    // Cleared before the forms are told, so that a change made meanwhile schedules another
    // rebuild.
    rebuildPending_ = false;
    for (TCustomForm* form : forms) form->MenuChanged();
}

void TMenu::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Drops the pointer to an image list that is being destroyed.
    if (operation == opRemove && component == images_) images_ = nullptr;
}

void TPopupMenu::Popup(int x, int y) {
    // OnPopup runs before the menu is built, so items it changes appear in this showing.
    if (OnPopup) OnPopup(this);
    QMenu menu;
    Fill(&menu, Items);
    // Blocks until the menu closes. The actions then die with the local QMenu, and the items'
    // pointers to them become null.
    menu.exec(QPoint(x, y));
}
