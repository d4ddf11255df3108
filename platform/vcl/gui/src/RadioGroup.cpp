// TRadioGroup: a group box with one radio button per item, laid out in columns as the class
// library lays them out. ItemIndex from code checks a button, which raises OnClick.
#include <QFontMetrics>
#include <QGroupBox>

#include "Internal.h"
#include "vcl/gui/ExtCtrls.h"

namespace {
// Keeps one radio button per item string and lays the buttons out in columns below the title. Each
// edit of the string list goes through Change and ends in ItemsChanged, which brings buttons,
// captions, checks and layout in line with the list; inside an update block that call waits until
// the block ends. Clicks and selections from code meet in ButtonClicked, which records the index
// and calls Click. While updating_ is set, ButtonClicked ignores the check changes the group makes
// for its own bookkeeping.
class GroupItems : public TStrings {
public:
    explicit GroupItems(TRadioGroup* group) : group_(group) {}
    void Clear() override { Change([this] { items_.clear(); }); }
    void Delete(int index) override {
        if (index < 0 || index >= GetCount()) IndexError(index);
        Change([this, index] { items_.erase(items_.begin() + index); });
    }
    void Insert(int index, const AnsiString& s) override {
        if (index < 0 || index > GetCount()) IndexError(index);
        Change([this, index, s] { items_.insert(items_.begin() + index, s); });
    }
    AnsiString Get(int index) const override {
        if (index < 0 || index >= GetCount()) IndexError(index);
        return items_[index];
    }
    void Put(int index, const AnsiString& s) override {
        if (index < 0 || index >= GetCount()) IndexError(index);
        Change([this, index, s] { items_[index] = s; });
    }
    int GetCount() const override { return static_cast<int>(items_.size()); }

protected:
    void SetUpdateState(bool updating) override {
        if (!updating) group_->ItemsChanged();
    }

private:
    template <class F>
    void Change(F f) {
        f();
        if (GetUpdateCount() == 0) group_->ItemsChanged();
    }
    TRadioGroup* group_;
    std::vector<AnsiString> items_;
};
}  // namespace

TRadioGroup::TRadioGroup(TComponent* AOwner) : TWinControl(AOwner), items_(std::make_unique<GroupItems>(this)) {
    width_ = 185;
    height_ = 105;
    auto* box = new QGroupBox();
    box->setFocusPolicy(Qt::NoFocus);
    SetWidget(box);
}

TRadioGroup::~TRadioGroup() {
    // The buttons are created without an owner, so the group has to delete them itself.
    for (TRadioButton* b : buttons_) delete b;
    buttons_.clear();
}

void TRadioGroup::ApplyText() {
    if (auto* box = static_cast<QGroupBox*>(Widget())) box->setTitle(vclqt::ToQ(text_));
}

int TRadioGroup::GetClientHeight() const { return height_; }

void TRadioGroup::ItemsChanged() {
    const int count = items_->Count;
    while (static_cast<int>(buttons_.size()) > count) {
        delete buttons_.back();
        buttons_.pop_back();
    }
    while (static_cast<int>(buttons_.size()) < count) {
        auto* button = new TRadioButton(nullptr);
        // Buttons are added and removed only at the end of the vector, so the index captured by
        // the handler stays the button's position for its whole life.
        const int index = static_cast<int>(buttons_.size());
        button->SetParent(this);
        button->OnClick = [this, index](TObject*) { ButtonClicked(index); };
        buttons_.push_back(button);
    }
    for (int i = 0; i < count; ++i) buttons_[i]->SetText(items_->Get(i));
    if (itemIndex_ >= count) itemIndex_ = -1;
    for (int i = 0; i < count; ++i) {
        updating_ = true;
        buttons_[i]->SetChecked(i == itemIndex_);
        updating_ = false;
    }
    ArrangeButtons();
}

void TRadioGroup::ButtonClicked(int index) {
    if (updating_) return;
    itemIndex_ = index;
    Click();
}

void TRadioGroup::SetItemIndex(const int& v) {
    int value = std::clamp(v, -1, static_cast<int>(buttons_.size()) - 1);
    // While loading, the buttons may not exist yet, so the unclamped value is kept. ItemsChanged,
    // which Loaded runs, checks that button or falls back to -1.
    if (GetComponentState().Contains(csLoading)) {
        itemIndex_ = v;
        return;
    }
    if (value == itemIndex_) return;
    if (itemIndex_ >= 0 && itemIndex_ < static_cast<int>(buttons_.size())) {
        updating_ = true;
        buttons_[itemIndex_]->SetChecked(false);
        updating_ = false;
    }
    itemIndex_ = value;
    if (itemIndex_ >= 0) buttons_[itemIndex_]->SetChecked(true);  // raises OnClick
}

void TRadioGroup::SetColumns(const int& v) {
    // At least one column keeps ArrangeButtons from dividing by zero.
    columns_ = std::clamp(v, 1, 16);
    ArrangeButtons();
}

void TRadioGroup::BoundsChanged() {
    TWinControl::BoundsChanged();
    ArrangeButtons();
}

void TRadioGroup::Loaded() {
    TWinControl::Loaded();
    ItemsChanged();
}

void TRadioGroup::ArrangeButtons() {
    if (buttons_.empty()) return;
    const int count = static_cast<int>(buttons_.size());
    // Rounded up: 5 buttons in 2 columns give (5 + 1) / 2 = 3, so buttons 0 to 2 fill the first
    // column and 3 and 4 the second.
    const int perColumn = (count + columns_ - 1) / columns_;
    const int buttonWidth = (width_ - 10) / columns_;
    const int textHeight = QFontMetrics(vclqt::ToQFont(*Font)).height();
    const int space = height_ - textHeight - 5;
    const int buttonHeight = std::max(1, space / perColumn);
    // Half of the pixels left over by the rows goes above the first one. Height 105 and text
    // height 13 leave 87; 4 rows get 21 each, 3 remain, and the first row starts at 13 + 1 + 1 =
    // 15.
    const int topMargin = textHeight + 1 + (space % perColumn) / 2;
    for (int i = 0; i < count; ++i) {
        buttons_[i]->SetBounds((i / perColumn) * buttonWidth + 8, (i % perColumn) * buttonHeight + topMargin,
                               buttonWidth, buttonHeight);
    }
}
