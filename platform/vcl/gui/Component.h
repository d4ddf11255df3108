#pragma once
// TObject, TPersistent and TComponent: ownership, names, tags, and the published handler and
// field tables that form files bind to. Nothing here touches Qt.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "vcl/core/AnsiString.h"
#include "vcl/core/Exceptions.h"
#include "vcl/gui/Events.h"
#include "vcl/gui/Properties.h"

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
    // The class name as registered with the form loader (e.g. "TEdit"), else the C++ name.
    virtual AnsiString ClassName() const;
};

class TPersistent : public TObject {
public:
    // Copies another object's state; the default raises EConvertError "Cannot assign a %s to a %s".
    virtual void Assign(const TPersistent& source);
};

enum TOperation { opInsert, opRemove };
enum TComponentStateFlag { csLoading, csReading, csDestroying, csDesigning };
using TComponentState = TSet<TComponentStateFlag>;

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* GetOwner() const { return owner_; }
    AnsiString GetName() const { return name_; }
    void SetName(const AnsiString& name);
    int GetTag() const { return tag_; }
    void SetTag(const int& tag) { tag_ = tag; }
    int GetComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* GetComponent(int index) const;  // EListError-like Exception when out of range
    TComponentState GetComponentState() const { return state_; }

    VCL_READONLY(TComponent, TComponent*, Owner);
    VCL_PROPERTY(TComponent, AnsiString, Name);
    VCL_PROPERTY(TComponent, int, Tag);
    VCL_READONLY(TComponent, int, ComponentCount);
    IndexedReadOnlyProperty<TComponent, int, TComponent*, &TComponent::GetComponent> Components{this};
    VCL_READONLY(TComponent, TComponentState, ComponentState);

    // The owned component of that name (case-insensitive), or nullptr.
    TComponent* FindComponent(const AnsiString& name) const;
    template <class T>
    T* FindComponent(const AnsiString& name) const { return dynamic_cast<T*>(FindComponent(name)); }

    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    void DestroyComponents();  // deletes every owned component, last first
    // Asks to be told (Notification opRemove) when `component` is destroyed.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // Called once the form file that created this component has been read entirely.
    virtual void Loaded();
    // Form files: the object this one is nested in (a control's parent, a menu item's menu).
    virtual void SetParentComponent(TComponent* parent);
    virtual bool HasParent() const { return false; }

    // ---- Published handlers and fields of a root (a form or a data module) ----------------
    // A handler of this root by name, as the form loader looks it up for "OnX = Name".
    const std::any* FindPublishedHandler(const AnsiString& name) const;
    bool HasPublishedHandlers() const { return published_ && !published_->handlers.empty(); }

    // Form files load with the csLoading state set; the loader marks the start and end.
    void SetLoadingState(bool loading);

protected:
    virtual void Notification(TComponent* component, TOperation operation);

    // Registers member `method` under `name`, bound to this object; the loader checks that its
    // type is the event's closure type. Use the PUBLISH macro in the root's constructor.
    template <class Class, class R, class... Args>
    void PublishHandler(const char* name, R (Class::*method)(Args...)) {
        Class* self = static_cast<Class*>(this);
        StoreHandler(name, std::any(std::function<R(Args...)>(
                               [self, method](Args... args) -> R { return (self->*method)(std::forward<Args>(args)...); })));
    }
    // Registers a field that the loader sets to the owned component of the same name after
    // loading (an error when missing or of another class). Use PUBLISH_FIELD.
    template <class T>
    void PublishField(const char* name, T*& field) {
        static_assert(std::is_base_of_v<TComponent, T>, "published fields are components");
        StoreField(name, [&field](TComponent* c) -> bool {
            field = dynamic_cast<T*>(c);
            return field != nullptr;
        });
    }

public:
    // library side: what PUBLISH and PUBLISH_FIELD registered
    struct Published {
        std::map<std::string, std::any> handlers;  // key: upper-case name
        std::vector<std::pair<std::string, std::function<bool(TComponent*)>>> fields;
    };
    const Published* PublishedTable() const { return published_.get(); }

private:
    void StoreHandler(const char* name, std::any handler);
    void StoreField(const char* name, std::function<bool(TComponent*)> binder);

    TComponent* owner_ = nullptr;
    AnsiString name_;
    int tag_ = 0;
    TComponentState state_;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
    std::unique_ptr<Published> published_;
};

// In a form's or data module's constructor, before loading its form file:
//   PUBLISH(FormCreate);  PUBLISH_FIELD(Edit1);
#define PUBLISH(method) PublishHandler(#method, &std::remove_reference_t<decltype(*this)>::method)
#define PUBLISH_FIELD(field) PublishField(#field, field)
