#pragma once
// TCollection: an owned list of items of one class (status panels, cool bar bands), read from
// form files as "Panels = < item ... end item ... end >".
#include <memory>
#include <vector>

#include "vcl/gui/Component.h"

class TCollection;

class TCollectionItem : public TPersistent {
public:
    explicit TCollectionItem(TCollection* collection) : collection_(collection) {}
    TCollection* GetCollection() const { return collection_; }
    int GetIndex() const;
    VCL_READONLY(TCollectionItem, int, Index);

protected:
    void Changed();  // tells the collection's owner

private:
    TCollection* collection_;
};

class TCollection : public TPersistent {
public:
    TCollection() = default;
    ~TCollection() override = default;
    int GetCount() const { return static_cast<int>(items_.size()); }
    VCL_READONLY(TCollection, int, Count);
    TCollectionItem* AddItem();  // a new item of the collection's class at the end
    void Delete(int index);
    void Clear();
    TCollectionItem* GetItem(int index) const;  // EListError-like Exception when out of range
    int IndexOf(const TCollectionItem* item) const;
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    // The owner's reaction to any change (repaint, relayout).
    std::function<void()> OnChanged;
    void Changed();

protected:
    virtual std::unique_ptr<TCollectionItem> NewItem() = 0;

private:
    std::vector<std::unique_ptr<TCollectionItem>> items_;
    int updateCount_ = 0;
};

// A collection of items of class Item, with typed access: Panels->Items[0]->Text = "Ready."
template <class Item>
class TOwnedCollection : public TCollection {
    Item* GetTyped(int index) const { return static_cast<Item*>(GetItem(index)); }

public:
    IndexedReadOnlyProperty<TOwnedCollection, int, Item*, &TOwnedCollection::GetTyped> Items{this};
    Item* Add() { return static_cast<Item*>(AddItem()); }
    Item* operator[](int index) const { return GetTyped(index); }

protected:
    std::unique_ptr<TCollectionItem> NewItem() override { return std::make_unique<Item>(this); }
};
