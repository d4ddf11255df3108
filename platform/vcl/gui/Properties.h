#pragma once
// Property kinds of the visual class library beyond vcl/core/Property.h:
//  - ObjectProperty: an owned sub-object (Font, Items, Lines, Picture): obj->Font->Color = clRed;
//    assigning an object of the same kind copies it, as the class library's Assign does.
//  - IndexedProperty: obj->Cells[c][r], obj->Values["key"], obj->Panels->Items[i].
#include <type_traits>

#include "vcl/core/Property.h"

template <class T>
class ObjectProperty {
public:
    explicit ObjectProperty(T* object) : object_(object) {}
    ObjectProperty(const ObjectProperty&) = delete;
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    operator T*() const { return object_; }
    T* operator()() const { return object_; }
    ObjectProperty& operator=(const T& other) {
        object_->Assign(other);
        return *this;
    }
    ObjectProperty& operator=(const ObjectProperty& other) { return *this = *other.object_; }

private:
    T* object_;
};

namespace vcl_detail {
// The element an indexed property hands out: a copy of the value that writes back when
// assigned. For class types it derives from the value, so its members work on it.
template <class Owner, class Index, class T, T (Owner::*Get)(Index) const, void (Owner::*Set)(Index, const T&),
          bool IsClass = std::is_class_v<T>>
class IndexedElement;

template <class Owner, class Index, class T, T (Owner::*Get)(Index) const, void (Owner::*Set)(Index, const T&)>
class IndexedElement<Owner, Index, T, Get, Set, true> : public T {
public:
    IndexedElement(Owner* owner, Index index) : T((owner->*Get)(index)), owner_(owner), index_(index) {}
    IndexedElement& operator=(const T& value) {
        (owner_->*Set)(index_, value);
        T::operator=(value);
        return *this;
    }
    IndexedElement& operator=(const IndexedElement& other) { return *this = static_cast<const T&>(other); }
    template <class V, class = std::enable_if_t<std::is_constructible_v<T, V>>>
    IndexedElement& operator=(const V& value) { return *this = T(value); }

private:
    Owner* owner_;
    Index index_;
};

template <class Owner, class Index, class T, T (Owner::*Get)(Index) const, void (Owner::*Set)(Index, const T&)>
class IndexedElement<Owner, Index, T, Get, Set, false> {
public:
    IndexedElement(Owner* owner, Index index) : owner_(owner), index_(index) {}
    operator T() const { return (owner_->*Get)(index_); }
    IndexedElement& operator=(const T& value) {
        (owner_->*Set)(index_, value);
        return *this;
    }
    IndexedElement& operator=(const IndexedElement& other) { return *this = static_cast<T>(other); }

private:
    Owner* owner_;
    Index index_;
};
}  // namespace vcl_detail

template <class Owner, class Index, class T, T (Owner::*Get)(Index) const, void (Owner::*Set)(Index, const T&)>
class IndexedProperty {
public:
    using Element = vcl_detail::IndexedElement<Owner, Index, T, Get, Set>;
    explicit IndexedProperty(Owner* owner) : owner_(owner) {}
    IndexedProperty(const IndexedProperty&) = delete;
    IndexedProperty& operator=(const IndexedProperty&) = delete;
    Element operator[](Index index) const { return Element(owner_, index); }

private:
    Owner* owner_;
};

template <class Owner, class Index, class T, T (Owner::*Get)(Index) const>
class IndexedReadOnlyProperty {
public:
    explicit IndexedReadOnlyProperty(const Owner* owner) : owner_(owner) {}
    IndexedReadOnlyProperty(const IndexedReadOnlyProperty&) = delete;
    IndexedReadOnlyProperty& operator=(const IndexedReadOnlyProperty&) = delete;
    T operator[](Index index) const { return (owner_->*Get)(index); }

private:
    const Owner* owner_;
};

// Declares the property Name of class Owner over Owner::GetName / Owner::SetName.
#define VCL_PROPERTY(Owner, Type, Name) Property<Owner, Type, &Owner::Get##Name, &Owner::Set##Name> Name{this}
#define VCL_READONLY(Owner, Type, Name) ReadOnlyProperty<Owner, Type, &Owner::Get##Name> Name{this}
