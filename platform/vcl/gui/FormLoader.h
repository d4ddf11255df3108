#pragma once
// Form files: the class library's textual form format, read into components.
//
//   object frmAbout: TfrmAbout
//     Left = 192
//     Caption = 'About'#13#10'box'         quoted strings, #nnn character codes, + continues
//     Font.Name = #23435#20307              nested properties with dots
//     BorderIcons = []                      sets
//     OnKeyPress = FormKeyPress             handlers of the root (published with PUBLISH)
//     Items.Strings = ( 'one' 'two' )       string lists
//     Panels = < item Width = 150 end >     collections
//     Picture.Data = { 0A544A504547... }    binary data (pictures, glyphs, image strips)
//     Menu = DataModule1.eMainMenu          components, also of another root (resolved when it loads)
//     object Label1: TLabel ... end         nested components (their parent is the enclosing one)
//   end
//
// Classes are made by name through the class registry, properties are set by name through
// each class's property table. An unknown class, property, value or handler is an
// EFormLoadError "<file>(<line>): <what>".
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "vcl/core/Exceptions.h"
#include "vcl/gui/Component.h"

class EFormLoadError : public Exception {
public:
    using Exception::Exception;
};

// A value as the form file writes it.
struct TFormValue {
    enum Kind { Integer, Float, String, Ident, Set, List, Collection, Binary } kind = Integer;
    long long integer = 0;
    double number = 0;
    AnsiString text;                       // String; Ident (also True/False, clXXX, Module.Name)
    std::vector<AnsiString> identifiers;   // Set
    std::vector<TFormValue> items;         // List
    struct Property {
        AnsiString name;
        TFormValue* value() { return valuePtr.get(); }
        const TFormValue* value() const { return valuePtr.get(); }
        std::shared_ptr<TFormValue> valuePtr;
        int line = 0;
    };
    std::vector<std::vector<Property>> collection;  // Collection: the items' properties
    std::vector<std::uint8_t> bytes;       // Binary
    int line = 0;
};

// How a property is set from a form value. Throws EFormLoadError-free Exceptions with the
// reason ("expected an integer"); the loader adds file and line.
struct TPropertyContext;
using TPropertySetter = std::function<void(TObject* object, const TFormValue& value, TPropertyContext& context)>;

struct TClassInfo {
    AnsiString name;
    const TClassInfo* parent = nullptr;
    std::function<TComponent*(TComponent* owner)> create;  // null for abstract and non-components
    std::function<bool(const TObject*)> isInstance;        // whether an object is of this class
    std::map<std::string, TPropertySetter> properties;     // key: upper-case name
    const TPropertySetter* FindProperty(const AnsiString& name) const;  // also in the parents
    bool InheritsFrom(const TClassInfo* other) const;
};

// The classes the loader knows. Every class of this library is registered; app code adds
// its own components (RegisterComponentClass) and form classes (RegisterFormClass).
class TClassRegistry {
public:
    static TClassRegistry& Instance();
    // Registering a class again keeps its table (and adds to it).
    TClassInfo& Register(const AnsiString& name, std::type_index type, const AnsiString& parentName,
                         std::function<TComponent*(TComponent*)> create,
                         std::function<bool(const TObject*)> isInstance);
    const TClassInfo* Find(const AnsiString& name) const;
    const TClassInfo* Find(std::type_index type) const;
    // The most derived registered class of this object.
    const TClassInfo* ClassOf(const TObject* object) const;

private:
    TClassRegistry();
    std::map<std::string, std::unique_ptr<TClassInfo>> byName_;
    std::map<std::type_index, TClassInfo*> byType_;
};

// Building a class's property table: converts the form value to the setter's type.
//   RegisterComponentClass<TComm>("TComm", "TComponent")
//       .Prop("NoNeedThread", &TComm::SetNoNeedThread)
//       .Event("OnReceive", &TComm::OnReceive);
// Value conversions: int/short/unsigned/long long from integers; bool from True/False;
// double from numbers; AnsiString from strings (and identifiers); char from a one-character
// string or #n; enumerations and sets through RegisterEnum; TColor from integers or clXXX;
// component pointers from a component name; TStrings from lists.
template <class C>
class TClassBuilder {
public:
    explicit TClassBuilder(TClassInfo& info) : info_(info) {}

    template <class T, class Base>
    TClassBuilder& Prop(const char* name, void (Base::*setter)(const T&));
    template <class T, class Base>
    TClassBuilder& Prop(const char* name, void (Base::*setter)(T));
    // A property that a lambda sets: [](C& c, const TFormValue& v, TPropertyContext& ctx) { ... }
    TClassBuilder& Custom(const char* name, std::function<void(C&, const TFormValue&, TPropertyContext&)> set);
    // A property that is known and has no effect here (design-time values).
    TClassBuilder& Ignore(const char* name);
    // OnX = Handler: the handler's closure type must be the event's.
    template <class E, class Base>
    TClassBuilder& Event(const char* name, E Base::*member);
    TClassInfo& Info() { return info_; }

private:
    TClassInfo& info_;
};

template <class C>
bool IsInstanceOf(const TObject* object) {
    return dynamic_cast<const C*>(object) != nullptr;
}
template <class C>
TClassBuilder<C> RegisterComponentClass(const AnsiString& name, const AnsiString& parentName) {
    return TClassBuilder<C>(TClassRegistry::Instance().Register(
        name, typeid(C), parentName, [](TComponent* owner) -> TComponent* { return new C(owner); }, &IsInstanceOf<C>));
}
// Classes made by the program's code, not by the loader (forms, data modules, collection items).
template <class C>
TClassBuilder<C> RegisterClassInfo(const AnsiString& name, const AnsiString& parentName) {
    return TClassBuilder<C>(
        TClassRegistry::Instance().Register(name, typeid(C), parentName, nullptr, &IsInstanceOf<C>));
}
// A form class: object blocks naming it (object frmMain: TfrmMain) are read into the form
// itself; it inherits TForm's properties.
template <class C>
void RegisterFormClass(const AnsiString& name) { RegisterClassInfo<C>(name, "TForm"); }
template <class C>
void RegisterDataModuleClass(const AnsiString& name) { RegisterClassInfo<C>(name, "TDataModule"); }

// Enumerations and sets by identifier: RegisterEnum<TAlign>({{"alNone", alNone}, ...}).
class TEnumRegistry {
public:
    static TEnumRegistry& Instance();
    void Register(std::type_index type, std::vector<std::pair<AnsiString, int>> values);
    bool Find(std::type_index type, const AnsiString& ident, int& value) const;

private:
    std::map<std::type_index, std::vector<std::pair<AnsiString, int>>> enums_;
};
template <class E>
void RegisterEnum(std::vector<std::pair<AnsiString, int>> values) {
    TEnumRegistry::Instance().Register(typeid(E), std::move(values));
}

// Form files by unit name: embedded into the program at build time (vcl_embed_forms in
// CMake), or read from a folder.
class TFormResources {
public:
    static TFormResources& Instance();
    void Register(const AnsiString& unit, const AnsiString& fileName, const char* text, std::size_t size);
    void SetDirectory(const AnsiString& dir);  // searched when no embedded text has the unit
    AnsiString Directory() const { return dir_; }
    // The text and the file name for messages; EFormLoadError when there is none.
    std::pair<std::string, AnsiString> Find(const AnsiString& unit) const;

private:
    std::map<std::string, std::pair<std::string, AnsiString>> embedded_;
    AnsiString dir_;
};

struct TFormLoadOptions {
    // false: "OnX = Name" is accepted without a published handler and nothing is bound
    // (rendering a form file without its program, formshot).
    bool bindHandlers = true;
    // false: published fields without a component are not an error.
    bool bindFields = true;
    // true: objects of unknown classes are left out with everything inside them (rendering a
    // form file without the program's own component classes).
    bool skipUnknownClasses = false;
};

// Reads "Name = < item ... end >" into a collection, each item's properties through its
// class's table.
class TCollection;
void ReadCollection(TCollection& collection, const TFormValue& value, TPropertyContext& context);

// A component is going away: the loader forgets it as a root and as the target of a
// reference still waiting for its root to load.
void FormLoaderForget(TComponent* component);
// References to components of roots that have not been loaded yet ("DataModule1.eMainMenu").
std::size_t PendingFormReferences();

// Reads a form file into `root` (a form or data module made by the caller): the root's
// own properties and every nested object, then Loaded() of each, then the published fields.
void LoadFormText(TComponent* root, const std::string& text, const AnsiString& fileName,
                  const TFormLoadOptions& options = {});
void LoadFormFile(TComponent* root, const AnsiString& path, const TFormLoadOptions& options = {});
void LoadFormResource(TComponent* root, const AnsiString& unit, const TFormLoadOptions& options = {});
// The class named in the first line of a form file ("object frmMain: TfrmMain" -> "TfrmMain").
AnsiString FormFileClassName(const std::string& text);

// Parsed form file (used by the loader; public for tests).
struct TFormObject {
    AnsiString name;
    AnsiString className;
    bool inherited = false;
    std::vector<TFormValue::Property> properties;
    std::vector<TFormObject> children;
    int line = 0;
};
TFormObject ParseFormText(const std::string& text, const AnsiString& fileName);

// ---- implementation of the builder templates ------------------------------------------------
struct TPropertyContext {
    TComponent* root = nullptr;
    AnsiString fileName;
    const TFormLoadOptions* options = nullptr;
    // Resolves a component reference now or when its root loads; `assign` gets the component.
    std::function<void(const AnsiString& reference, std::function<void(TComponent*)> assign, TObject* target)>
        resolve;
};

namespace vcl_detail {
[[noreturn]] void BadValue(const char* expected, const TFormValue& value);
long long ToInteger(const TFormValue& value);
double ToDouble(const TFormValue& value);
bool ToBool(const TFormValue& value);
AnsiString ToText(const TFormValue& value);
char ToChar(const TFormValue& value);
int ToEnum(std::type_index type, const TFormValue& value);
std::uint32_t ToSetBits(std::type_index type, const TFormValue& value);
TColor ToColor(const TFormValue& value);
void ToStrings(const TFormValue& value, class TStrings* strings);
std::any HandlerFor(const TFormValue& value, TPropertyContext& context);

// OnX = Handler into one event: the handler's closure type must be the event's; `what` names
// the event in the error.
template <class E>
void BindHandler(E& event, const TFormValue& value, TPropertyContext& context, const AnsiString& what) {
    std::any handler = HandlerFor(value, context);
    if (!handler.has_value()) return;  // handlers not bound (options)
    const E* closure = std::any_cast<E>(&handler);
    if (!closure) throw Exception("handler " + value.text + " does not fit " + what);
    event = *closure;
}

template <class T>
struct IsSet : std::false_type {};
template <class E>
struct IsSet<TSet<E>> : std::true_type {
    using Element = E;
};

template <class T>
T Convert(const TFormValue& value) {
    using V = std::remove_cv_t<std::remove_reference_t<T>>;
    if constexpr (std::is_same_v<V, bool>) {
        return ToBool(value);
    } else if constexpr (std::is_same_v<V, char>) {
        return ToChar(value);
    } else if constexpr (std::is_same_v<V, TColor>) {
        return ToColor(value);
    } else if constexpr (std::is_enum_v<V>) {
        return static_cast<V>(ToEnum(typeid(V), value));
    } else if constexpr (std::is_integral_v<V>) {
        return static_cast<V>(ToInteger(value));
    } else if constexpr (std::is_floating_point_v<V>) {
        return static_cast<V>(ToDouble(value));
    } else if constexpr (std::is_same_v<V, AnsiString>) {
        return ToText(value);
    } else if constexpr (IsSet<V>::value) {
        return V::FromBits(ToSetBits(typeid(typename IsSet<V>::Element), value));
    } else {
        static_assert(sizeof(V) == 0, "no form value conversion for this property type");
    }
}

template <class C, class T, class Base, class Setter>
TPropertySetter MakeSetter(Setter setter) {
    using V = std::remove_cv_t<std::remove_reference_t<T>>;
    return [setter](TObject* object, const TFormValue& value, TPropertyContext& context) {
        C* target = dynamic_cast<C*>(object);
        if (!target) throw Exception("property of another class");
        if constexpr (std::is_pointer_v<V>) {
            using Pointee = std::remove_pointer_t<V>;
            static_assert(std::is_base_of_v<TComponent, Pointee>, "pointer properties refer to components");
            if (value.kind != TFormValue::Ident) BadValue("a component name", value);
            context.resolve(value.text, [target, setter](TComponent* c) {
                auto* typed = dynamic_cast<Pointee*>(c);
                if (c && !typed) throw Exception("component " + c->GetName() + " is of another class");
                (static_cast<Base*>(target)->*setter)(typed);
            }, target);
        } else {
            (static_cast<Base*>(target)->*setter)(Convert<V>(value));
        }
    };
}
}  // namespace vcl_detail

template <class C>
template <class T, class Base>
TClassBuilder<C>& TClassBuilder<C>::Prop(const char* name, void (Base::*setter)(const T&)) {
    info_.properties[AnsiString(name).UpperCase().str()] = vcl_detail::MakeSetter<C, T, Base>(setter);
    return *this;
}

template <class C>
template <class T, class Base>
TClassBuilder<C>& TClassBuilder<C>::Prop(const char* name, void (Base::*setter)(T)) {
    info_.properties[AnsiString(name).UpperCase().str()] = vcl_detail::MakeSetter<C, T, Base>(setter);
    return *this;
}

template <class C>
TClassBuilder<C>& TClassBuilder<C>::Custom(const char* name,
                                           std::function<void(C&, const TFormValue&, TPropertyContext&)> set) {
    info_.properties[AnsiString(name).UpperCase().str()] =
        [set](TObject* object, const TFormValue& value, TPropertyContext& context) {
            C* target = dynamic_cast<C*>(object);
            if (!target) throw Exception("property of another class");
            set(*target, value, context);
        };
    return *this;
}

template <class C>
TClassBuilder<C>& TClassBuilder<C>::Ignore(const char* name) {
    info_.properties[AnsiString(name).UpperCase().str()] = [](TObject*, const TFormValue&, TPropertyContext&) {};
    return *this;
}

template <class C>
template <class E, class Base>
TClassBuilder<C>& TClassBuilder<C>::Event(const char* name, E Base::*member) {
    info_.properties[AnsiString(name).UpperCase().str()] =
        [member, name](TObject* object, const TFormValue& value, TPropertyContext& context) {
            C* target = dynamic_cast<C*>(object);
            if (!target) throw Exception("property of another class");
            vcl_detail::BindHandler(static_cast<Base*>(target)->*member, value, context, name);
        };
    return *this;
}
