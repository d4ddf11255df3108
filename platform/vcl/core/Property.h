#pragma once
// The class library's properties (obj->Count, obj->Text = "..."): a member that reads
// through its owner's getter and writes through its setter. Owners are not copyable,
// so a property never outlives or changes its owner.

template <class Owner, class T, T (Owner::*Get)() const>
class ReadOnlyProperty {
public:
    explicit ReadOnlyProperty(const Owner* owner) : owner_(owner) {}
    ReadOnlyProperty(const ReadOnlyProperty&) = delete;
    ReadOnlyProperty& operator=(const ReadOnlyProperty&) = delete;
    operator T() const { return (owner_->*Get)(); }
    T operator()() const { return (owner_->*Get)(); }

private:
    const Owner* owner_;
};

template <class Owner, class T, T (Owner::*Get)() const, void (Owner::*Set)(const T&)>
class Property {
public:
    explicit Property(Owner* owner) : owner_(owner) {}
    Property(const Property&) = delete;
    operator T() const { return (owner_->*Get)(); }
    T operator()() const { return (owner_->*Get)(); }
    Property& operator=(const T& value) {
        (owner_->*Set)(value);
        return *this;
    }
    Property& operator=(const Property& other) { return *this = other(); }

private:
    Owner* owner_;
};
