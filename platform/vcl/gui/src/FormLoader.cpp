// Reading form files into components: classes by name, properties by name through each
// class's table, handlers of the root by name, references between components (also of
// other roots, resolved when those load), then Loaded() and the published fields.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <list>

#include "vcl/core/SysUtils.h"
#include "vcl/core/Strings.h"
#include "vcl/gui/FormLoader.h"
#include "vcl/gui/Forms.h"
#include "win32/Paths.h"

// Builds a component tree from form text and keeps the registries of classes, enumerations and
// embedded forms that this needs. LoadFormFile and LoadFormResource fetch text and pass it to
// LoadFormText, which parses it and has a Reader apply properties, create children, settle
// references and call Loaded(). Property setters get the parsed value and a context, through which
// they hand component references back to the Reader. Loaded roots and references to roots still to
// come sit in two process-wide lists without locking, so loads must stay on one thread.
// FormLoaderForget has to run for a component that goes away, because both lists hold plain
// pointers.
void RegisterLibraryClasses();  // ClassRegistrations.cpp

// ---- registries -----------------------------------------------------------------------------

const TPropertySetter* TClassInfo::FindProperty(const AnsiString& name) const {
    // Keys are looked up in upper case, so the property tables must hold upper-case names. The
    // walk goes from the class itself up to its ancestors, which lets a class replace an inherited
    // setter by entering the same name.
    const std::string key = name.UpperCase().str();
    for (const TClassInfo* c = this; c; c = c->parent) {
        auto it = c->properties.find(key);
        if (it != c->properties.end()) return &it->second;
    }
    return nullptr;
}

// Compares entries by address. A class counts as inheriting from itself, and a null `other` gives
// false.
bool TClassInfo::InheritsFrom(const TClassInfo* other) const {
    for (const TClassInfo* c = this; c; c = c->parent) {
        if (c == other) return true;
    }
    return false;
}

TClassRegistry& TClassRegistry::Instance() {
    // Set before the library's classes register, as they register through it (GUI thread).
    static TClassRegistry* registry = nullptr;
    if (!registry) {
        registry = new TClassRegistry();
        RegisterLibraryClasses();
    }
    return *registry;
}

TClassRegistry::TClassRegistry() = default;

// The first registration of a name wins: a repeated call returns the existing entry and ignores
// the new type and functions. Parents must be registered before their descendants, and a missing
// parent throws before either map is changed.
TClassInfo& TClassRegistry::Register(const AnsiString& name, std::type_index type, const AnsiString& parentName,
                                     std::function<TComponent*(TComponent*)> create,
                                     std::function<bool(const TObject*)> isInstance) {
    const std::string key = name.UpperCase().str();
    auto it = byName_.find(key);
    if (it != byName_.end()) return *it->second;
    auto info = std::make_unique<TClassInfo>();
    info->name = name;
    info->create = std::move(create);
    info->isInstance = std::move(isInstance);
    if (!parentName.IsEmpty()) {
        info->parent = Find(parentName);
        if (!info->parent) throw Exception("Class " + name + " registered before its parent " + parentName);
    }
    TClassInfo& result = *info;
    // The plain pointer has to be taken before the next line moves the ownership into byName_.
    // byType_ owns nothing and relies on the entries of byName_ staying in place.
    byType_[type] = info.get();
    byName_[key] = std::move(info);
    return result;
}

const TClassInfo* TClassRegistry::Find(const AnsiString& name) const {
    auto it = byName_.find(name.UpperCase().str());
    return it == byName_.end() ? nullptr : it->second.get();
}

const TClassInfo* TClassRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// Finds the closest registered class for an object whose own class may not be registered. An exact
// type match is tried first; otherwise every entry's isInstance is asked and the match with the
// longest parent chain wins.
const TClassInfo* TClassRegistry::ClassOf(const TObject* object) const {
    if (!object) return nullptr;
    if (const TClassInfo* exact = Find(typeid(*object))) return exact;
    const TClassInfo* best = nullptr;
    int bestDepth = -1;
    for (const auto& [key, info] : byName_) {
        if (!info->isInstance || !info->isInstance(object)) continue;
        int depth = 0;
        // Depth counts the class itself, so a class with two ancestors has depth 3 and beats a
        // matching one with a single ancestor, which has depth 2. On equal depth the first one met
        // stays.
        for (const TClassInfo* c = info.get(); c; c = c->parent) ++depth;
        if (depth > bestDepth) {
            best = info.get();
            bestDepth = depth;
        }
    }
    return best;
}

TEnumRegistry& TEnumRegistry::Instance() {
    static TEnumRegistry registry;
    return registry;
}

void TEnumRegistry::Register(std::type_index type, std::vector<std::pair<AnsiString, int>> values) {
    // A second registration for the same type replaces the whole list of names.
    enums_[type] = std::move(values);
}

// Ignores case and takes the first matching name. `value` is written only on success, so callers
// must look at the result before using it.
bool TEnumRegistry::Find(std::type_index type, const AnsiString& ident, int& value) const {
    TClassRegistry::Instance();  // the library's enumerations are registered with its classes
    auto it = enums_.find(type);
    if (it == enums_.end()) return false;
    for (const auto& [name, v] : it->second) {
        if (SameText(name, ident)) {
            value = v;
            return true;
        }
    }
    return false;
}

TFormResources& TFormResources::Instance() {
    static TFormResources resources;
    return resources;
}

void TFormResources::Register(const AnsiString& unit, const AnsiString& fileName, const char* text, std::size_t size) {
    // Copies exactly `size` bytes, so the text needs no terminating zero and the caller's buffer
    // may go afterwards.
    embedded_[unit.UpperCase().str()] = {std::string(text, size), fileName};
}

void TFormResources::SetDirectory(const AnsiString& dir) { dir_ = dir; }

// An embedded form takes precedence over a file of the same unit in the directory. The second part
// of the result is the name that later appears in error messages: the registered file name, or the
// path that was opened.
std::pair<std::string, AnsiString> TFormResources::Find(const AnsiString& unit) const {
    auto it = embedded_.find(unit.UpperCase().str());
    if (it != embedded_.end()) return it->second;
    if (!dir_.IsEmpty()) {
        const AnsiString path = dir_ + "/" + unit + ".dfm";
        std::ifstream in(win32::ResolvePath(path.str()), std::ios::binary);
        if (in) return {std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), path};
    }
    throw EFormLoadError("No form file for unit " + unit);
}

// ---- value conversions ----------------------------------------------------------------------

namespace vcl_detail {

namespace {
const char* KindName(TFormValue::Kind kind) {
    switch (kind) {
        case TFormValue::Integer: return "an integer";
        case TFormValue::Float: return "a number";
        case TFormValue::String: return "a string";
        case TFormValue::Ident: return "a name";
        case TFormValue::Set: return "a set";
        case TFormValue::List: return "a list";
        case TFormValue::Collection: return "a collection";
        case TFormValue::Binary: return "binary data";
    }
    return "a value";
}
}  // namespace

// Always throws. ToBool, ToChar and ToColor end with this call and have no return after it, so it
// must never come back. For a name the text is added, as in "an integer was expected, not a name
// (Foo)".
void BadValue(const char* expected, const TFormValue& value) {
    throw Exception(AnsiString(expected) + " was expected, not " + KindName(value.kind) +
                    (value.kind == TFormValue::Ident ? " (" + value.text + ")" : AnsiString()));
}

// Strict about the kind: 5.0 is parsed as Float and is refused here, although its value is whole.
long long ToInteger(const TFormValue& value) {
    if (value.kind != TFormValue::Integer) BadValue("an integer", value);
    return value.integer;
}

double ToDouble(const TFormValue& value) {
    // The parser makes an Integer of a number without point or exponent, so a floating-point
    // property written as 5 arrives here as an integer.
    if (value.kind == TFormValue::Integer) return static_cast<double>(value.integer);
    if (value.kind != TFormValue::Float) BadValue("a number", value);
    return value.number;
}

bool ToBool(const TFormValue& value) {
    if (value.kind == TFormValue::Ident) {
        if (SameText(value.text, "True")) return true;
        if (SameText(value.text, "False")) return false;
    }
    BadValue("True or False", value);
}

// Also accepts a bare name, so a text property may be written without quotes if its value is an
// identifier.
AnsiString ToText(const TFormValue& value) {
    if (value.kind != TFormValue::String && value.kind != TFormValue::Ident) BadValue("a string", value);
    return value.text;
}

char ToChar(const TFormValue& value) {
    if (value.kind == TFormValue::Integer) return static_cast<char>(value.integer);
    // AnsiString counts from 1, so [1] is the first character. An empty string gives the zero
    // character, and a longer one falls through to the error.
    if (value.kind == TFormValue::String && value.text.Length() <= 1) return value.text.IsEmpty() ? '\0' : value.text[1];
    BadValue("a character", value);
}

int ToEnum(std::type_index type, const TFormValue& value) {
    // A number is taken as the ordinal without a check against the registered names.
    if (value.kind == TFormValue::Integer) return static_cast<int>(value.integer);
    if (value.kind != TFormValue::Ident) BadValue("a name", value);
    int result = 0;
    if (!TEnumRegistry::Instance().Find(type, value.text, result)) throw Exception("unknown value " + value.text);
    return result;
}

// Element n of the enumeration becomes bit n: names with the values 0 and 2 give 1 | 4 = 5. An
// empty set gives 0, and a repeated name changes nothing.
std::uint32_t ToSetBits(std::type_index type, const TFormValue& value) {
    if (value.kind != TFormValue::Set) BadValue("a set", value);
    std::uint32_t bits = 0;
    for (const AnsiString& ident : value.identifiers) {
        int element = 0;
        if (!TEnumRegistry::Instance().Find(type, ident, element)) throw Exception("unknown value " + ident);
        bits |= 1u << element;
    }
    return bits;
}

TColor ToColor(const TFormValue& value) {
    // The cast to 32 bits keeps the bit pattern of large hexadecimal values: $80000005 is parsed
    // as 2147483653 and becomes -2147483643.
    if (value.kind == TFormValue::Integer) return TColor(static_cast<std::int32_t>(value.integer));
    if (value.kind == TFormValue::Ident) {
        int color = 0;
        if (TEnumRegistry::Instance().Find(typeid(TColor), value.text, color)) return TColor(color);
        throw Exception("unknown colour " + value.text);
    }
    BadValue("a colour", value);
}

// Replaces the previous contents. BeginUpdate and EndUpdate must stay paired, hence the EndUpdate
// in the catch block too. If an item is not text, the items before it have already been added.
void ToStrings(const TFormValue& value, TStrings* strings) {
    if (value.kind != TFormValue::List) BadValue("a list of strings", value);
    strings->BeginUpdate();
    try {
        strings->Clear();
        for (const TFormValue& item : value.items) strings->Add(ToText(item));
    } catch (...) {
        strings->EndUpdate();
        throw;
    }
    strings->EndUpdate();
}

std::any HandlerFor(const TFormValue& value, TPropertyContext& context) {
    if (value.kind != TFormValue::Ident) BadValue("a handler name", value);
    // Tested before the lookup, so with binding switched off even handler names that the root does
    // not have are accepted. A context without options binds.
    if (context.options && !context.options->bindHandlers) return {};
    const std::any* handler = context.root ? context.root->FindPublishedHandler(value.text) : nullptr;
    if (!handler) throw Exception("unknown handler " + value.text);
    return *handler;
}

}  // namespace vcl_detail

// ---- references between roots -------------------------------------------------------------

namespace {
// A reference to a component of a root that is not loaded yet. `root` is matched by name once such
// a root finishes loading; `target` is only compared by address, to drop the entry when that
// object goes.
struct PendingReference {
    AnsiString root;
    AnsiString component;
    std::function<void(TComponent*)> assign;
    TObject* target;
    AnsiString where;  // file(line) for the error
};

// Never destroyed: components may go during the process's own end.
std::list<PendingReference>& Pending() {
    static auto* pending = new std::list<PendingReference>();
    return *pending;
}

std::vector<TComponent*>& Roots() {
    static auto* roots = new std::vector<TComponent*>();
    return *roots;
}

// Ignores case. Roots are kept in the order they were loaded, so among equal names the earliest is
// found.
TComponent* FindRoot(const AnsiString& name) {
    for (TComponent* root : Roots()) {
        if (SameText(root->GetName(), name)) return root;
    }
    return nullptr;
}

// Resolves what waited for `root`.
void ResolvePendingFor(TComponent* root) {
    auto& pending = Pending();
    for (auto it = pending.begin(); it != pending.end();) {
        if (!SameText(it->root, root->GetName())) {
            ++it;
            continue;
        }
        // The entry is moved out and erased before its callback runs, so a callback that adds new
        // references does not disturb it, and a failed one is not tried again.
        PendingReference reference = std::move(*it);
        it = pending.erase(it);
        TComponent* component = root->FindComponent(reference.component);
        if (!component) {
            throw EFormLoadError(reference.where + ": unknown component " + reference.root + "." + reference.component);
        }
        reference.assign(component);
    }
}

// Carries out one load into one root. The created components, the open local references and the
// current line gather in the members, so each load needs a Reader of its own.
class Reader {
public:
    Reader(TComponent* root, const AnsiString& fileName, const TFormLoadOptions& options)
        : root_(root), fileName_(fileName), options_(options) {
        // The context points at the options_ member and its resolve function captures `this`. A
        // Reader must therefore not be copied or moved, and the context is valid only as long as
        // the Reader lives.
        context_.root = root;
        context_.fileName = fileName;
        context_.options = &options_;
        context_.resolve = [this](const AnsiString& reference, std::function<void(TComponent*)> assign, TObject* target) {
            Resolve(reference, std::move(assign), target);
        };
    }

    // Fills the root from the parsed tree in a fixed order: name, properties, children, local
    // references, Loaded(), published fields, and finally the references of other roots that
    // waited for this one.
    void Read(const TFormObject& top) {
        const TClassInfo* rootClass = TClassRegistry::Instance().Find(top.className);
        const TClassInfo* actual = TClassRegistry::Instance().ClassOf(root_);
        // Read leniently, a form file of any form class goes into a plain form.
        if (options_.skipUnknownClasses && rootClass && !(rootClass->isInstance && rootClass->isInstance(root_))) {
            rootClass = nullptr;
        }
        if (rootClass && !(rootClass->isInstance && rootClass->isInstance(root_))) {
            Fail(top.line, "the form file is of class " + top.className + ", not " + (actual ? actual->name : "?"));
        }
        // A form class that is not registered itself is read with the table of its closest
        // registered ancestor, as found by ClassOf, so only properties known there are accepted.
        if (!rootClass) rootClass = actual;
        if (!rootClass) Fail(top.line, "unknown class " + top.className);
        // The root goes in first, so the loops over created_ that reset the loading state cover it
        // as well.
        created_.push_back(root_);
        root_->SetLoadingState(true);
        try {
            if (!top.name.IsEmpty()) NameRoot(top.name);
            Apply(root_, top.properties, rootClass);
            for (const TFormObject& child : top.children) Create(child, root_);
            // Done only after the whole tree exists, so a property may name a component that comes
            // later in the file. The components are still in loading state when these references
            // are assigned.
            for (auto& local : locals_) ResolveLocal(local);
        } catch (...) {
            for (TComponent* c : created_) c->SetLoadingState(false);
            throw;
        }
        // The loading state is cleared on all components before the first Loaded() call, so no
        // component finds another one still loading from there. The root's Loaded() comes last,
        // when its components have had theirs.
        for (TComponent* c : created_) c->SetLoadingState(false);
        for (TComponent* c : created_) {
            if (c != root_) c->Loaded();
        }
        root_->Loaded();
        if (options_.bindFields) BindFields(top.line);
        // The root may be loaded more than once and must be listed only once. It is entered only
        // here, after everything before has succeeded, so other forms cannot find a root whose
        // first load failed.
        if (std::find(Roots().begin(), Roots().end(), root_) == Roots().end()) Roots().push_back(root_);
        ResolvePendingFor(root_);
    }

private:
    struct LocalReference {
        AnsiString name;
        std::function<void(TComponent*)> assign;
        int line;
    };

    [[noreturn]] void Fail(int line, const AnsiString& what) const {
        throw EFormLoadError(fileName_ + "(" + IntToStr(line) + "): " + what);
    }

    // A second instance of a form alive at the same time gets "_1", "_2", ... after its name,
    // as the class library names it.
    void NameRoot(const AnsiString& name) {
        // Tries "Form1", then "Form1_1", "Form1_2" and so on until the owner has no other
        // component of that name. The root itself does not count as a clash, so loading again
        // keeps its name. Without an owner the name is taken as it is.
        for (int n = 0;; ++n) {
            const AnsiString candidate = n == 0 ? name : name + "_" + IntToStr(n);
            TComponent* owner = root_->GetOwner();
            TComponent* other = owner ? owner->FindComponent(candidate) : nullptr;
            if (!other || other == root_) {
                root_->SetName(candidate);
                return;
            }
        }
    }

    // Makes one component, applies its properties and then recurses into its children. Every
    // component is created with the root and named uniquely within it, however deep it is nested;
    // `parent` only sets the place in the tree.
    void Create(const TFormObject& object, TComponent* parent) {
        const TClassInfo* info = TClassRegistry::Instance().Find(object.className);
        if (!info) {
            // Returns before the children are looked at, so the whole subtree below an unknown
            // class is left out.
            if (options_.skipUnknownClasses) return;
            Fail(object.line, "unknown class " + object.className);
        }
        if (!info->create) Fail(object.line, "class " + object.className + " is not made from form files");
        if (object.name.IsEmpty()) Fail(object.line, "an object of class " + object.className + " without a name");
        if (root_->FindComponent(object.name)) Fail(object.line, "a second component named " + object.name);
        TComponent* component = nullptr;
        try {
            component = info->create(root_);
            component->SetLoadingState(true);
            // Entered before naming and parenting, which may throw, so that Read also resets the
            // loading state of a half-prepared component.
            created_.push_back(component);
            component->SetName(object.name);
            // A direct child of the root gets a parent only if it reports having one. A nested
            // object is always attached to the object around it.
            if (parent != root_ || component->HasParent()) component->SetParentComponent(parent);
        } catch (const EFormLoadError&) {
            // Such an error already carries file and line from Fail, so it passes unchanged. Other
            // exceptions get the position and the component's name added below.
            throw;
        } catch (const Exception& e) {
            Fail(object.line, object.name + ": " + e.Message);
        }
        Apply(component, object.properties, info);
        for (const TFormObject& child : object.children) Create(child, component);
    }

    void Apply(TObject* target, const std::vector<TFormValue::Property>& properties, const TClassInfo* info) {
        for (const TFormValue::Property& p : properties) {
            const TPropertySetter* setter = info->FindProperty(p.name);
            if (!setter) Fail(p.line, "unknown property " + p.name + " of class " + info->name);
            // The resolve callback receives no line, so it is kept here for Resolve to use in its
            // messages and stored references.
            line_ = p.line;
            try {
                (*setter)(target, *p.value(), context_);
            } catch (const EFormLoadError&) {
                throw;
            } catch (const Exception& e) {
                Fail(p.line, "property " + p.name + ": " + e.Message);
            }
        }
    }

    // Called by setters through the context. An empty reference or nil is assigned at once, a
    // component of this root waits in locals_, one of a loaded root is assigned at once, and the
    // rest waits in Pending().
    void Resolve(const AnsiString& reference, std::function<void(TComponent*)> assign, TObject* target) {
        if (reference == "nil" || reference.IsEmpty()) {
            assign(nullptr);
            return;
        }
        const int dot = reference.Pos(".");
        if (dot == 0) {
            locals_.push_back(LocalReference{reference, std::move(assign), line_});
            return;
        }
        // Positions count from 1, and Pos gives 0 if there is no dot. For "Form2.Edit1" the dot is
        // at 6, so the root name is 5 characters from 1 and the component name 11 - 6 = 5
        // characters from 7.
        const AnsiString rootName = reference.SubString(1, dot - 1);
        const AnsiString name = reference.SubString(dot + 1, reference.Length() - dot);
        // A reference qualified with the root's own name has to wait like a plain one, as the
        // component may not have been created yet.
        if (SameText(rootName, root_->GetName())) {
            locals_.push_back(LocalReference{name, std::move(assign), line_});
            return;
        }
        if (TComponent* other = FindRoot(rootName)) {
            TComponent* component = other->FindComponent(name);
            if (!component) Fail(line_, "unknown component " + reference);
            assign(component);
            return;
        }
        // The stored callback outlives this Reader, so it must not use the context or anything
        // else that belongs to the Reader. The position is turned into text now, for the same
        // reason.
        Pending().push_back(PendingReference{rootName, name, std::move(assign), target,
                                             fileName_ + "(" + IntToStr(line_) + ")"});
    }

    // The root's own name stands for the root and takes precedence over a component of that name.
    void ResolveLocal(LocalReference& reference) {
        TComponent* component =
            SameText(reference.name, root_->GetName()) ? root_ : root_->FindComponent(reference.name);
        if (!component) Fail(reference.line, "unknown component " + reference.name);
        try {
            reference.assign(component);
        } catch (const Exception& e) {
            Fail(reference.line, e.Message);
        }
    }

    // Every published field needs a component of its name and class, otherwise the load fails. A
    // root without a table has nothing to bind. The errors give the line of the top object, since
    // no single property is to blame.
    void BindFields(int line) {
        const auto* table = root_->PublishedTable();
        if (!table) return;
        for (const auto& [name, bind] : table->fields) {
            TComponent* component = root_->FindComponent(name);
            if (!component) Fail(line, "no component " + AnsiString(name) + " for the published field");
            if (!bind(component)) Fail(line, "component " + AnsiString(name) + " is not of the field's class");
        }
    }

    TComponent* root_;
    AnsiString fileName_;
    TFormLoadOptions options_;
    TPropertyContext context_;
    std::vector<TComponent*> created_;
    std::vector<LocalReference> locals_;
    int line_ = 0;
};
}  // namespace

void LoadFormText(TComponent* root, const std::string& text, const AnsiString& fileName,
                  const TFormLoadOptions& options) {
    TClassRegistry::Instance();
    // The whole text is parsed before the root is touched, so a syntax error leaves the root
    // unchanged.
    const TFormObject top = ParseFormText(text, fileName);
    Reader(root, fileName, options).Read(top);
}

void LoadFormFile(TComponent* root, const AnsiString& path, const TFormLoadOptions& options) {
    // The resolved path is used only for opening; messages show the path as the caller gave it.
    std::ifstream in(win32::ResolvePath(path.str()), std::ios::binary);
    if (!in) throw EFormLoadError("Cannot open form file " + path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LoadFormText(root, text, path, options);
}

void LoadFormResource(TComponent* root, const AnsiString& unit, const TFormLoadOptions& options) {
    const auto [text, fileName] = TFormResources::Instance().Find(unit);
    LoadFormText(root, text, fileName, options);
}

// Compares addresses only and does not use the component. It drops what waited to be assigned into
// this component, while references that wait for a root by name stay and can be met by a later
// one.
void FormLoaderForget(TComponent* component) {
    auto& roots = Roots();
    roots.erase(std::remove(roots.begin(), roots.end(), component), roots.end());
    Pending().remove_if([component](const PendingReference& r) { return r.target == component; });
}

// Counts over all roots. Anything above zero means that some reference names a root that has not
// finished loading.
std::size_t PendingFormReferences() { return Pending().size(); }
