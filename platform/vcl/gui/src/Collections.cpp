/*
 * Keeps an owned list of items and reports edits through OnChanged, which Changed holds back while
 * updateCount_ is above zero. An item reports its own changes through the collection it belongs
 * to.
 */
#include "vcl/gui/Collections.h"

#include "vcl/core/SysUtils.h"

int TCollectionItem::GetIndex() const { return collection_ ? collection_->IndexOf(this) : -1; }

void TCollectionItem::Changed() {
    if (collection_) collection_->Changed();
}

TCollectionItem* TCollection::AddItem() {
    items_.push_back(NewItem());
    Changed();
    return items_.back().get();
}

void TCollection::Delete(int index) {
    // Called for its range check alone, which throws before erase can be given a bad position.
    GetItem(index);
    items_.erase(items_.begin() + index);
    Changed();
}

void TCollection::Clear() {
    items_.clear();
    Changed();
}

TCollectionItem* TCollection::GetItem(int index) const {
    if (index < 0 || index >= GetCount()) throw Exception(Format("List index out of bounds (%d)", index));
    return items_[index].get();
}

int TCollection::IndexOf(const TCollectionItem* item) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].get() == item) return static_cast<int>(i);
    }
    return -1;
}

void TCollection::EndUpdate() {
    // From a count of 2, the first call only lowers it to 1 and the second reports.
    if (updateCount_ > 0 && --updateCount_ == 0) Changed();
}

void TCollection::Changed() {
    if (updateCount_ == 0 && OnChanged) OnChanged();
}
