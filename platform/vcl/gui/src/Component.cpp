/*
 * Keeps the ownership tree of components: an owner holds pointers to its components and deletes
 * them when it is destroyed itself. Insertions and removals are announced through Notification,
 * which passes them down the tree, and components linked by FreeNotification hear of each other's
 * end. Published handlers and fields are stored per component, in a block created on first use.
 */
#include "vcl/gui/Component.h"

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

#include "vcl/core/SysUtils.h"
#include "vcl/gui/FormLoader.h"

AnsiString TObject::ClassName() const {
    if (const TClassInfo* info = TClassRegistry::Instance().Find(typeid(*this))) return info->name;
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    AnsiString result = status == 0 && name ? AnsiString(name) : AnsiString(typeid(*this).name());
    // The demangler allocates its result with malloc, so it is released with free; a null result
    // is harmless there.
    std::free(name);
    return result;
}

void TPersistent::Assign(const TPersistent& source) {
    // Reached when no derived class accepts the source: an override that does not know the type
    // passes it on to here.
    throw EConvertError("Cannot assign a " + source.ClassName() + " to a " + ClassName());
}

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    state_ << csDestroying;
    FormLoaderForget(this);
    // Tell everyone who asked, then forget them (they forget us in turn).
    std::vector<TComponent*> notifies;
    // Swapped out first, so a Notification that adds or removes links does not change the list
    // being walked.
    notifies.swap(freeNotifies_);
    for (TComponent* c : notifies) {
        auto& theirs = c->freeNotifies_;
        theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
        c->Notification(this, opRemove);
    }
    DestroyComponents();
    // The owner is told last, after our own components are gone.
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::SetName(const AnsiString& name) {
    if (name == name_) return;
    if (!name.IsEmpty() && owner_) {
        TComponent* other = owner_->FindComponent(name);
        // Finding itself is fine: names compare without case, so renaming "Edit1" to "EDIT1" finds
        // this same component.
        if (other && other != this) throw Exception("A component named " + name + " already exists");
    }
    name_ = name;
}

TComponent* TComponent::GetComponent(int index) const {
    if (index < 0 || index >= GetComponentCount()) throw Exception(Format("List index out of bounds (%d)", index));
    return components_[index];
}

TComponent* TComponent::FindComponent(const AnsiString& name) const {
    if (name.IsEmpty()) return nullptr;
    for (TComponent* c : components_) {
        if (SameText(c->name_, name)) return c;
    }
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->owner_ == this) return;
    // A component has one owner at most, so the old one lets go, and notifies its side, before the
    // new one takes over.
    if (component->owner_) component->owner_->RemoveComponent(component);
    components_.push_back(component);
    component->owner_ = this;
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it == components_.end()) return;
    components_.erase(it);
    // Cleared before the notification, so handlers already see the component without an owner.
    component->owner_ = nullptr;
    Notification(component, opRemove);
}

void TComponent::DestroyComponents() {
    // The newest goes first. The list is read afresh each turn, because a destructor may take
    // other components with it.
    while (!components_.empty()) {
        TComponent* last = components_.back();
        delete last;  // removes itself from components_
        if (!components_.empty() && components_.back() == last) components_.pop_back();
    }
}

// The link is kept on both sides, so whichever component dies first can take itself off the
// other's list and leaves no dangling pointer. Repeated calls add nothing.
void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end()) {
        freeNotifies_.push_back(component);
    }
    if (std::find(component->freeNotifies_.begin(), component->freeNotifies_.end(), this) ==
        component->freeNotifies_.end()) {
        component->freeNotifies_.push_back(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    freeNotifies_.erase(std::remove(freeNotifies_.begin(), freeNotifies_.end(), component), freeNotifies_.end());
    auto& theirs = component->freeNotifies_;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

void TComponent::Loaded() {}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::Notification(TComponent* component, TOperation operation) {
    // Our components hear of it too, as with the class library.
    const std::vector<TComponent*> children = components_;
    // The walk uses a copy, since a handler may insert or remove components.
    for (TComponent* c : children) {
        if (c != component) c->Notification(component, operation);
    }
}

void TComponent::SetLoadingState(bool loading) {
    if (loading) {
        state_ << csLoading;
    } else {
        state_ >> csLoading;
    }
}

const std::any* TComponent::FindPublishedHandler(const AnsiString& name) const {
    if (!published_) return nullptr;
    // StoreHandler keeps its keys in upper case too, so the lookup ignores case. The result points
    // into the map and must not outlive the component.
    auto it = published_->handlers.find(name.UpperCase().str());
    return it == published_->handlers.end() ? nullptr : &it->second;
}

void TComponent::StoreHandler(const char* name, std::any handler) {
    if (!published_) published_ = std::make_unique<Published>();
    published_->handlers[AnsiString(name).UpperCase().str()] = std::move(handler);
}

void TComponent::StoreField(const char* name, std::function<bool(TComponent*)> binder) {
    if (!published_) published_ = std::make_unique<Published>();
    published_->fields.emplace_back(name, std::move(binder));
}
